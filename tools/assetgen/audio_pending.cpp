// Placeholder until the synthesiser lands; the audio work replaces this file.
#include "audio.h"
namespace assetgen {
void writeSounds(const std::filesystem::path&) {}
void writeMusic(const std::filesystem::path&) {}
}  // namespace assetgen
