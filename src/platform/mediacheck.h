// The checks of effect and music files that every backend makes before it takes them: a file
// that fails here is refused as the player's own device would refuse it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace velkaron {

// Checks that bytes are a WAV file SDL can decode; false with the reason.
bool checkWav(const uint8_t* data, size_t size, std::string& error);
// Checks that a file is a standard MIDI file whose every track chunk holds well-formed events
// up to its end-of-track; false with the reason. `digest`, when given, receives the digest of
// its bytes (platform/renderings.h).
bool checkMidiFile(const std::string& hostPath, std::string& error, std::string* digest = nullptr);

}  // namespace velkaron
