/*
 * Finds the rendering of a MIDI file by reading the renderings list in the file's own folder, at
 * most 64 KB of it. A path with no slash or backslash looks in the current folder. An unreadable
 * list means no rendering.
 */
#include "platform/renderings.h"

#include "platform/readfile.h"

namespace velkaron {

std::string renderingOf(const std::string& midiHostPath, const std::string& digest) {
  const size_t slash = midiHostPath.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? std::string() : midiHostPath.substr(0, slash + 1);
  std::vector<uint8_t> bytes;
  std::string why;
  if (readWholeFile(folder + kRenderingsList, size_t(64) << 10, bytes, why) != ReadStatus::Ok) return {};
  const std::string rendering = findRendering(std::string(bytes.begin(), bytes.end()),
                                              midiHostPath.substr(slash == std::string::npos ? 0 : slash + 1), digest);
  return rendering.empty() ? std::string() : folder + rendering;
}

}  // namespace velkaron
