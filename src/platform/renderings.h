// The renderings of the music tracks: the media generator plays every track of the game once
// through the synthesiser and writes what it heard as Ogg Vorbis beside the MIDI file
// (midi/music1.mid -> midi/music1.ogg). The list midi/renderings.txt ties each rendering to the
// MIDI bytes it was made from:
//
//   VELKARON renderings 1
//   music1.mid 3f0c6a9d2b7e1154 music1.ogg
//
// one line per track: the MIDI file's name, the 64-bit FNV-1a digest of its bytes (16 lowercase
// hex digits) and the rendering's name, both plain names in the list's folder. A MIDI file whose
// bytes differ from the listed digest (a player's own track in its place) has no rendering.
// The list's format is header-only: the generator writes it with the code the device reads it with.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace velkaron {

constexpr const char* kRenderingsList = "renderings.txt";
constexpr const char* kRenderingsHeader = "VELKARON renderings 1";

// 64-bit FNV-1a over the bytes, as 16 lowercase hex digits.
inline std::string trackDigest(const uint8_t* bytes, size_t size) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (size_t k = 0; k < size; ++k) h = (h ^ bytes[k]) * 0x100000001b3ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

struct RenderingEntry {
  std::string midi;       // e.g. music1.mid
  std::string digest;     // of the MIDI bytes
  std::string rendering;  // e.g. music1.ogg
};

// A plain file name: letters, digits, '.', '_' and '-', not starting with a dot. The list never
// leads outside its own folder.
inline bool plainFileName(const std::string& s) {
  if (s.empty() || s.size() > 64 || s[0] == '.') return false;
  for (char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                    c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

inline std::string renderingsText(const std::vector<RenderingEntry>& entries) {
  std::string text = std::string(kRenderingsHeader) + "\n";
  for (const RenderingEntry& e : entries) text += e.midi + " " + e.digest + " " + e.rendering + "\n";
  return text;
}

// The rendering listed for a MIDI file of this name and digest, or "" when the list has none
// (or is not a list of renderings: then nothing in it is believed).
inline std::string findRendering(const std::string& listText, const std::string& midiName, const std::string& digest) {
  size_t pos = 0;
  bool first = true;
  while (pos < listText.size()) {
    size_t end = listText.find('\n', pos);
    if (end == std::string::npos) end = listText.size();
    std::string line = listText.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      if (line != kRenderingsHeader) return {};
      first = false;
      continue;
    }
    const size_t a = line.find(' ');
    const size_t b = a == std::string::npos ? a : line.find(' ', a + 1);
    if (b == std::string::npos || line.find(' ', b + 1) != std::string::npos) continue;
    const std::string rendering = line.substr(b + 1);
    if (line.compare(0, a, midiName) == 0 && a == midiName.size() && line.substr(a + 1, b - a - 1) == digest &&
        plainFileName(rendering))
      return rendering;
  }
  return {};
}

// The rendering of the MIDI file at `midiHostPath` whose bytes have `digest`: the host path of
// the rendering the list in its folder names for them, or "" when there is none.
std::string renderingOf(const std::string& midiHostPath, const std::string& digest);

}  // namespace velkaron
