// The limiter on the mixed sound: quiet passages only made up, loud ones held under the ceiling
// with every channel of a frame at the same gain, and the gain given back smoothly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/limiter.h"

using velkaron::MixLimiter;

namespace {

constexpr int kRate = 44100;
const int kCeiling = static_cast<int>(MixLimiter::kCeiling * 32768.0f);

// `frames` frames of a sine of `level` (of full scale) on every one of `channels` channels.
std::vector<int16_t> sine(size_t frames, int channels, double level, double hz = 440) {
  std::vector<int16_t> s;
  for (size_t f = 0; f < frames; ++f)
    for (int c = 0; c < channels; ++c)
      s.push_back(static_cast<int16_t>(std::lrint(level * 32767 * std::sin(2 * M_PI * hz * f / kRate))));
  return s;
}

int peakOf(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(int{v}));
  return p;
}

}  // namespace

TEST(MixLimiter, QuietSoundIsOnlyMadeUpSampleForSample) {
  for (int channels : {1, 2, 4}) {
    MixLimiter l(kRate, channels);
    const std::vector<int16_t> in = sine(kRate / 10, channels, 0.4);  // peaks at 0.8 once made up
    std::vector<int16_t> out = in;
    l.process(out.data(), out.size() / channels);
    for (size_t i = 0; i < in.size(); ++i)
      ASSERT_EQ(out[i], in[i] * 2) << "sample " << i << " of " << channels << " channels";
    EXPECT_EQ(l.gain(), MixLimiter::kMakeUp);
  }
}

TEST(MixLimiter, LoudSumsStayUnderTheCeilingAndNothingClips) {
  struct Case {
    const char* what;
    double level;
  } cases[] = {{"just over the ceiling once made up", 0.46}, {"a full-scale sum", 1.0}};
  for (const Case& c : cases) {
    MixLimiter l(kRate, 2);
    std::vector<int16_t> out = sine(kRate, 2, c.level, 97);
    // A full-scale step in the middle: the limiter has no time to see it coming.
    for (size_t i = out.size() / 2; i < out.size() / 2 + 64; ++i) out[i] = (i % 4 < 2) ? 32767 : -32768;
    l.process(out.data(), out.size() / 2);
    EXPECT_LE(peakOf(out), kCeiling) << c.what;
    EXPECT_LT(l.gain(), MixLimiter::kMakeUp) << c.what;
  }
}

TEST(MixLimiter, EveryChannelOfAFrameGetsTheSameGain) {
  MixLimiter l(kRate, 2);
  std::vector<int16_t> in;
  for (int f = 0; f < 2000; ++f) {
    in.push_back(f % 2 ? 30000 : -30000);  // loud left
    in.push_back(f % 2 ? 3000 : -3000);    // quiet right
  }
  std::vector<int16_t> out = in;
  l.process(out.data(), out.size() / 2);
  for (size_t f = 0; f < out.size(); f += 2) {
    ASSERT_LE(std::abs(int{out[f]}), kCeiling);
    // the quiet channel is turned down with the loud one: the ratio between them stays 10
    ASSERT_NEAR(out[f] / 10.0, out[f + 1], 1.0) << "frame " << f / 2;
  }
}

TEST(MixLimiter, TheGainComesBackSmoothlyAfterALoudMoment) {
  MixLimiter l(kRate, 2);
  std::vector<int16_t> loud = sine(kRate / 20, 2, 0.9);
  l.process(loud.data(), loud.size() / 2);
  const float held = l.gain();
  ASSERT_LT(held, 0.6f * MixLimiter::kMakeUp);

  std::vector<int16_t> quiet(2 * kRate / 100, 0);  // 10 ms of silence
  l.process(quiet.data(), quiet.size() / 2);
  EXPECT_GT(l.gain(), held) << "it rises again";
  EXPECT_LT(l.gain(), 0.9f * MixLimiter::kMakeUp) << "but not at once";

  std::vector<int16_t> rest(2 * kRate, 0);  // a second later it is at rest
  l.process(rest.data(), rest.size() / 2);
  EXPECT_EQ(l.gain(), MixLimiter::kMakeUp);
}
