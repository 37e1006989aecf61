// Small sound and music files for tests: a short WAV tone and a short MIDI tune, written into a
// data folder under the game's names.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velkaron::fixture {

// The one WAV writer of the tests: a mono 16-bit PCM WAV of 22050 Hz holding `samples`. Its data
// chunk's header claims `claimedBytes` when given (a damaged file), else the samples' own size.
std::string wavFile(const std::vector<int16_t>& samples, std::optional<uint32_t> claimedBytes = std::nullopt);
// A mono 16-bit PCM WAV of `ms` milliseconds of a square tone.
std::vector<uint8_t> tinyWav(int ms);
// The shortest sound every effect slot takes: 8 samples of silence.
std::string silentWav();
// A type-0 MIDI file: two quarter notes at 120 bpm and the end of the track one bar later.
std::vector<uint8_t> tinyMidi();
void writeBytes(const std::string& hostFile, const std::vector<uint8_t>& bytes);

// Writes the ten effects "wave\..." of the game into `dir`: `wav`, or a 120 ms tone.
void addEffects(const std::string& dir);
void addEffects(const std::string& dir, const std::string& wav);
// Writes every track "midi\..." of the game into `dir`, except the one named `leaveOut`.
void addTracks(const std::string& dir, const std::string& leaveOut = "");

extern const char* const kEffectFiles[10];  // "wave\crash1.wav", ... by effect number
extern const char* const kTrackFiles[10];   // "midi\music1.mid", ...

}  // namespace velkaron::fixture
