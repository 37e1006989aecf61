#include "platform/limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velkaron {

MixLimiter::MixLimiter(int sampleRate, int channels)
    : channels_(std::max(channels, 1)),
      release_(std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(sampleRate)))) {}

void MixLimiter::process(int16_t* samples, size_t frames) {
  const float ceiling = kCeiling * 32768.0f;
  for (size_t f = 0; f < frames; ++f) {
    int16_t* s = samples + static_cast<size_t>(channels_) * f;
    // The envelope rises with the peak at once (so nothing passes the ceiling) and falls back
    // over the release time.
    int largest = 0;
    for (int c = 0; c < channels_; ++c) largest = std::max(largest, std::abs(int{s[c]}));
    const float peak = static_cast<float>(largest) * kMakeUp;
    envelope_ = std::max(peak, envelope_ * release_);
    gain_ = envelope_ > ceiling ? kMakeUp * ceiling / envelope_ : kMakeUp;
    for (int c = 0; c < channels_; ++c)
      s[c] = static_cast<int16_t>(std::lrint(std::clamp(s[c] * gain_, -32768.0f, 32767.0f)));
  }
}

}  // namespace velkaron
