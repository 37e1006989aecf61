// Sound effects and music tracks of the game, synthesised and written from note data.
#pragma once
#include <filesystem>

namespace assetgen {
// Writes the ten effects into root/wave.
void writeSounds(const std::filesystem::path& root);
// Writes every music track into root/midi.
void writeMusic(const std::filesystem::path& root);
// Renders every track of root/midi as Ogg Vorbis beside it, with the list renderings.txt.
void writeMusicRenderings(const std::filesystem::path& root);
}  // namespace assetgen
