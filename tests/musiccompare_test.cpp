// The comparison of two captures of a track (tools/musiccheck): lined up at their first sound,
// the loudness over time correlated and the spectrum compared in octave bands.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "compare.h"

using namespace velkaron;

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Eight seconds of "music": a tone in bursts that swell and fall (a beat of 0.5 s) over a quiet
// noise bed, after `lead` frames of silence; interleaved stereo.
std::vector<int16_t> tune(int lead, double gain = 1.0, bool muffled = false, uint32_t seed = 7) {
  std::vector<int16_t> s(2 * static_cast<size_t>(lead), 0);
  uint32_t v = seed;
  double low = 0;
  for (int k = 0; k < 8 * kRate; ++k) {
    v = v * 1664525u + 1013904223u;
    const double t = static_cast<double>(k) / kRate;
    const double beat = std::fmod(t + seed * 0.13, 0.5) / 0.5;
    double x = 0.3 * std::exp(-6 * beat) * std::sin(2 * kPi * 440 * t) + 0.02 * ((v >> 8) / 8388608.0 - 1);
    if (muffled) x = low += 0.05 * (x - low);  // a one-pole low-pass near 360 Hz
    const auto q = static_cast<int16_t>(std::lround(gain * x * 32767));
    s.push_back(q);
    s.push_back(q);
  }
  return s;
}

}  // namespace

TEST(MusicCompare, TheSameMusicLaterOrQuieterIsAlikeInTimeAndShowsItsLevelInTheBands) {
  const std::vector<int16_t> a = tune(1000);
  struct Case {
    const char* what;
    std::vector<int16_t> b;
    long offset;
    double bandDifference;  // of every band, dB
  };
  const Case cases[] = {
      {"the same capture", tune(1000), 0, 0},
      {"the same, 700 frames later", tune(1700), 700, 0},
      {"the same, 6 dB quieter", tune(1000, 0.5), 0, 6.02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SoundComparison r = compareSound(a, c.b, kRate, 60);
    EXPECT_EQ(r.offset, c.offset);
    EXPECT_GT(r.frames, 7u * kRate);
    EXPECT_GT(r.loudnessCorrelation, 0.999);
    ASSERT_EQ(r.bands.size(), 10u) << "octaves from 31.25 Hz to 16 kHz";
    for (const OctaveBand& band : r.bands) EXPECT_NEAR(band.levelA - band.levelB, c.bandDifference, 0.05) << band.centreHz;
  }
}

TEST(MusicCompare, OtherTimingOrAnotherToneShowsAsDifferent) {
  const std::vector<int16_t> a = tune(1000);
  // The beat shifted by a quarter of a second: the level rises where the other falls.
  const SoundComparison shifted = compareSound(a, tune(1000, 1.0, false, 9), kRate, 60);
  EXPECT_LT(shifted.loudnessCorrelation, 0.5);
  // Muffled: the same beat, its top octaves far quieter.
  const SoundComparison muffled = compareSound(a, tune(1000, 1.0, true), kRate, 60);
  EXPECT_GT(muffled.worstBandDifference(), 10);
  EXPECT_NEAR(muffled.bands[3].levelA - muffled.bands[3].levelB, 0, 3) << "250 Hz passes";
}

TEST(MusicCompare, ASilentCaptureComparesNothing) {
  const SoundComparison c = compareSound(tune(1000), std::vector<int16_t>(2 * kRate, 0), kRate, 60);
  EXPECT_EQ(c.frames, 0u);
}
