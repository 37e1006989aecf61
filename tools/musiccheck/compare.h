// How alike two recordings of the same music sound: the loudness over time and the spectrum in
// octave bands. Recordings are interleaved 16-bit stereo, as SDL's disk audio driver writes them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velkaron {

struct OctaveBand {
  double centreHz;
  double levelA, levelB;  // dB, relative to full scale
};

struct SoundComparison {
  long offset = 0;             // frames by which b starts later than a once both are lined up
  size_t frames = 0;           // frames compared
  double loudnessCorrelation;  // of the level in windows of 50 ms, in dB
  std::vector<OctaveBand> bands;
  double worstBandDifference() const;  // the largest |levelA - levelB|, dB
};

// Lines both recordings up at their first sound (to the frame, within 1024 frames of where
// their first sounds begin) and compares at most `seconds` from there; rate in frames per second.
SoundComparison compareSound(const std::vector<int16_t>& a, const std::vector<int16_t>& b, int rate,
                             double seconds);

}  // namespace velkaron
