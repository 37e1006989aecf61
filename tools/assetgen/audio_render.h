// The tracks rendered once through the synthesiser the game plays them with, as Ogg Vorbis
// beside their MIDI files, and the list that ties each rendering to its MIDI bytes
// (src/platform/renderings.h).
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

struct MidiBytes {
  std::string name;  // e.g. "music1.mid"
  std::vector<unsigned char> bytes;
};

// The soundfont the game finds on this machine; throws when there is none.
std::string renderingSoundFont();
// One pass of the track as the live synthesiser plays it in a loop, interleaved stereo floats
// at 44100 Hz and full music volume; throws when the synthesiser cannot play it.
std::vector<float> renderTrack(const std::string& name, const std::vector<unsigned char>& midi,
                               const std::string& soundFont);
// Writes NAME.ogg for every track and the list renderings.txt into dir.
void writeRenderings(const std::filesystem::path& dir, const std::vector<MidiBytes>& tracks);

}  // namespace assetgen
