// The last step of the sound mix: the effects and the music are summed at a quarter of their
// level (so that their sum never clips), then brought back up by kMakeUp; where that would go
// past the ceiling, a peak limiter takes the gain down at once and gives it back smoothly.
// All channels of a frame always get the same gain, so the stereo picture stays as it is.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velkaron {

class MixLimiter {
 public:
  static constexpr int kVoiceLevel = 32;         // every channel and the music, of 128
  static constexpr float kMakeUp = 2.0f;         // the sum back up: 6 dB under the voices' own level
  static constexpr float kCeiling = 0.891f;      // -1 dBFS
  static constexpr float kReleaseSeconds = 0.15f;

  MixLimiter(int sampleRate, int channels);
  // Processes interleaved 16-bit samples in place, `frames` frames of every channel.
  void process(int16_t* samples, size_t frames);
  int channels() const { return channels_; }
  // The gain the last frame got (kMakeUp when the limiter is at rest).
  float gain() const { return gain_; }

 private:
  int channels_;
  float release_;      // the envelope's fall per frame
  float envelope_ = 0; // the held peak of the made-up signal, as a fraction of full scale
  float gain_ = kMakeUp;
};

}  // namespace velkaron
