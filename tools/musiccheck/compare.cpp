/*
 * Compares two interleaved stereo captures by mixing each to mono, finding its first sample of
 * magnitude 1e-3 or more, and sliding b within ±1024 frames to the shift whose dot product with a
 * is largest. From those aligned starts, at most `seconds` of frames are compared two ways: the
 * correlation of 50 ms levels in dB, and spectra averaged over half-overlapping 8192-frame Hann
 * windows and summed into octave bands. If either capture has no sound, a default result with
 * frames 0 is returned.
 */
#include "compare.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace velkaron {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<double> mono(const std::vector<int16_t>& s) {
  std::vector<double> m(s.size() / 2);
  // Averages the two channels and scales so a full-scale int16 gives about 1.0; an odd trailing
  // sample is dropped.
  for (size_t k = 0; k < m.size(); ++k) m[k] = (s[2 * k] + s[2 * k + 1]) / 65536.0;
  return m;
}

size_t firstSound(const std::vector<double>& m) {
  for (size_t k = 0; k < m.size(); ++k)
    if (std::fabs(m[k]) >= 1e-3) return k;
  return m.size();
}

// The shift of b against a (within +-range frames) that matches their first two seconds best.
long bestShift(const std::vector<double>& a, size_t a0, const std::vector<double>& b, size_t b0, long range, int rate) {
  // The overlap is cut by `range` so that b0 + s + k stays inside b for shifts up to +range, then
  // capped at two seconds (88200 frames at 44100 Hz). When the overlap is not above `range`, span
  // is 0, every dot is 0 and the first allowed shift wins.
  const size_t span = std::min<size_t>(2 * rate, std::min(a.size() - a0, b.size() - b0) > static_cast<size_t>(range)
                                                     ? std::min(a.size() - a0, b.size() - b0) - range
                                                     : 0);
  long best = 0;
  double bestDot = -1e300;
  for (long s = -range; s <= range; ++s) {
    // Skips shifts that would read before the start of b.
    if (static_cast<long>(b0) + s < 0) continue;
    double dot = 0;
    for (size_t k = 0; k < span; ++k) dot += a[a0 + k] * b[b0 + s + k];
    if (dot > bestDot) {
      bestDot = dot;
      best = s;
    }
  }
  return best;
}

double correlation(const std::vector<double>& x, const std::vector<double>& y) {
  const size_t n = std::min(x.size(), y.size());
  if (n < 2) return 0;
  double mx = 0, my = 0;
  for (size_t k = 0; k < n; ++k) mx += x[k], my += y[k];
  mx /= n;
  my /= n;
  double sxy = 0, sxx = 0, syy = 0;
  for (size_t k = 0; k < n; ++k) {
    sxy += (x[k] - mx) * (y[k] - my);
    sxx += (x[k] - mx) * (x[k] - mx);
    syy += (y[k] - my) * (y[k] - my);
  }
  // Pearson correlation; a constant series gives 0 rather than dividing by zero.
  return sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0;
}

// Level in dB of each window of 50 ms, floored at -90 dB.
std::vector<double> loudness(const double* m, size_t n, int rate) {
  // At 44100 Hz each window is 2205 frames; a trailing partial window is dropped, and the 1e-30
  // keeps silence from taking log10(0).
  const size_t w = static_cast<size_t>(rate) / 20;
  std::vector<double> out;
  for (size_t at = 0; at + w <= n; at += w) {
    double e = 0;
    for (size_t k = 0; k < w; ++k) e += m[at + k] * m[at + k];
    out.push_back(std::max(-90.0, 10 * std::log10(e / w + 1e-30)));
  }
  return out;
}

void fft(std::vector<std::complex<double>>& x) {
  const size_t n = x.size();
  // Bit-reversal reordering for an in-place radix-2 transform, so n must be a power of two;
  // spectrum always passes 8192.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(x[i], x[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * kPi / len);
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1;
      for (size_t k = 0; k < len / 2; ++k, wk *= w) {
        const std::complex<double> u = x[i + k], v = x[i + k + len / 2] * wk;
        x[i + k] = u + v;
        x[i + k + len / 2] = u - v;
      }
    }
  }
}

// Mean power spectrum over Hann windows of 8192 frames, half overlapping.
std::vector<double> spectrum(const double* m, size_t n) {
  constexpr size_t kWindow = 8192;
  std::vector<double> power(kWindow / 2 + 1, 0.0);
  std::vector<std::complex<double>> x(kWindow);
  // With fewer than 8192 frames no window fits and the power stays all zero.
  for (size_t at = 0; at + kWindow <= n; at += kWindow / 2) {
    for (size_t k = 0; k < kWindow; ++k) x[k] = m[at + k] * (0.5 - 0.5 * std::cos(2 * kPi * k / kWindow));
    fft(x);
    for (size_t k = 0; k < power.size(); ++k) power[k] += std::norm(x[k]);
  }
  return power;
}

}  // namespace

double SoundComparison::worstBandDifference() const {
  double worst = 0;
  for (const OctaveBand& b : bands) worst = std::max(worst, std::fabs(b.levelA - b.levelB));
  return worst;
}

SoundComparison compareSound(const std::vector<int16_t>& a, const std::vector<int16_t>& b, int rate, double seconds) {
  const std::vector<double> ma = mono(a), mb = mono(b);
  const size_t a0 = firstSound(ma), b0 = firstSound(mb);
  SoundComparison c{};
  if (a0 >= ma.size() || b0 >= mb.size()) return c;
  const long shift = bestShift(ma, a0, mb, b0, 1024, rate);
  const size_t bStart = static_cast<size_t>(static_cast<long>(b0) + shift);
  c.offset = static_cast<long>(bStart) - static_cast<long>(a0);
  // Limited by what remains of a, what remains of b from its shifted start, and the requested
  // seconds.
  c.frames = std::min({ma.size() - a0, mb.size() - bStart, static_cast<size_t>(seconds * rate)});
  c.loudnessCorrelation = correlation(loudness(&ma[a0], c.frames, rate), loudness(&mb[bStart], c.frames, rate));
  const std::vector<double> pa = spectrum(&ma[a0], c.frames), pb = spectrum(&mb[bStart], c.frames);
  const double binHz = static_cast<double>(rate) / 8192;
  // Each band spans centre/√2 to centre·√2, with centres 31.25, 62.5 and so on; at 44100 Hz the
  // last is 16000, whose lower edge 11314 is still below 22050. Bin 0 is skipped, and an empty
  // band reads -300 dB.
  for (double centre = 31.25; centre / std::sqrt(2.0) < rate / 2.0; centre *= 2) {
    double ea = 1e-30, eb = 1e-30;
    for (size_t k = 1; k < pa.size(); ++k) {
      const double f = k * binHz;
      if (f >= centre / std::sqrt(2.0) && f < centre * std::sqrt(2.0)) ea += pa[k], eb += pb[k];
    }
    c.bands.push_back({centre, 10 * std::log10(ea), 10 * std::log10(eb)});
  }
  return c;
}

}  // namespace velkaron
