// Small sound and music files for tests: a short WAV tone and a short MIDI tune, written into a
// data folder under the game's names.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace velkaron::fixture {

// A mono 16-bit PCM WAV of `ms` milliseconds of a square tone.
std::vector<uint8_t> tinyWav(int ms);
// A type-0 MIDI file: two quarter notes at 120 bpm and the end of the track one bar later.
std::vector<uint8_t> tinyMidi();
void writeBytes(const std::string& hostFile, const std::vector<uint8_t>& bytes);

// Writes the ten effects "wave\..." of the game into `dir`.
void addEffects(const std::string& dir);
// Writes every track "midi\..." of the game into `dir`, except the one named `leaveOut`.
void addTracks(const std::string& dir, const std::string& leaveOut = "");

// Removes a test's data folder when the test ends (a data folder takes about 60 MB).
struct RemoveAtEnd {
  std::string dir;
  explicit RemoveAtEnd(std::string d) : dir(std::move(d)) {}
  ~RemoveAtEnd();
  RemoveAtEnd(const RemoveAtEnd&) = delete;
  RemoveAtEnd& operator=(const RemoveAtEnd&) = delete;
};

extern const char* const kEffectFiles[10];  // "wave\crash1.wav", ... by effect number
extern const char* const kTrackFiles[10];   // "midi\music1.mid", ...

}  // namespace velkaron::fixture
