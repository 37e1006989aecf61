// The ten sound effects: synthesised from noise, sweeps and envelopes, written as
// 16-bit PCM mono WAV files at 22050 Hz. Every effect is scaled so its loudest sample
// sits at -3 dBFS; the noise comes from our own generator so the bytes never change.
#include "audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {
namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

using Samples = std::vector<double>;

// xorshift32: a small generator of our own, seeded per effect.
struct Noise {
  uint32_t state;
  explicit Noise(uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
  double next() {  // uniform in [-1, 1)
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state / 2147483648.0 - 1.0;
  }
};

// One-pole low-pass filter with a cutoff that may change every sample.
struct LowPass {
  double y = 0;
  double operator()(double x, double cutoffHz) {
    double a = 1 - std::exp(-kTwoPi * cutoffHz / kRate);
    y += a * (x - y);
    return y;
  }
};

// State-variable filter (Chamberlin): band-pass output, damping 1/q.
struct BandPass {
  double low = 0, band = 0;
  double operator()(double x, double centreHz, double q) {
    double f = 2 * std::sin(kPi * std::min(centreHz, kRate / 6.0) / kRate);
    low += f * band;
    double high = x - low - band / q;
    band += f * high;
    return band;
  }
};

// A sine oscillator whose frequency may sweep; returns the phase before advancing.
struct Phase {
  double phase = 0;
  double operator()(double hz) {
    double p = phase;
    phase = std::fmod(phase + kTwoPi * hz / kRate, kTwoPi);
    return p;
  }
};

int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
double timeOf(int i) { return static_cast<double>(i) / kRate; }
double decay(double t, double tau) { return std::exp(-t / tau); }
double rise(double t, double attack) { return t >= attack ? 1.0 : t / attack; }
// Exponential glide from a to b: at t = 0 it is a, it approaches b with time constant tau.
double glide(double a, double b, double t, double tau) { return b + (a - b) * std::exp(-t / tau); }

// Band-limited square: odd harmonics, faded out between 7.5 and 9 kHz so that a sweep
// never clicks as a harmonic comes or goes; amplitude about 1.
double square(double phase, double hz) {
  double s = 0;
  for (int k = 1; k * hz < 9000; k += 2) s += std::min(1.0, (9000 - k * hz) / 1500) * std::sin(k * phase) / k;
  return s * 4 / kPi;
}

// An explosion layer: low-passed noise whose cutoff falls, over a falling sub thump.
void addBlast(Samples& out, double start, double seconds, double level, double tau, double cutHi,
              double cutLo, double thumpHz, uint32_t seed) {
  Noise noise(seed);
  LowPass lp1, lp2;
  Phase thump;
  int first = samplesFor(start);
  int n = samplesFor(seconds);
  for (int i = 0; i < n && first + i < static_cast<int>(out.size()); ++i) {
    double t = timeOf(i);
    double cut = glide(cutHi, cutLo, t, tau * 0.8);
    double body = lp2(lp1(noise.next(), cut), cut) * 2.2;
    double env = rise(t, 0.003) * decay(t, tau);
    double sub = std::sin(thump(glide(thumpHz * 2.2, thumpHz * 0.6, t, 0.07))) * decay(t, tau * 0.7);
    out[first + i] += level * env * (body + 0.7 * sub);
  }
}

// A struck metal body: inharmonic partials, each with its own decay.
void addRing(Samples& out, double start, const std::vector<double>& hz, const std::vector<double>& amp,
             const std::vector<double>& tau, double bend) {
  int first = samplesFor(start);
  std::vector<Phase> phases(hz.size());
  for (int i = first; i < static_cast<int>(out.size()); ++i) {
    double t = timeOf(i - first);
    double s = 0;
    for (size_t k = 0; k < hz.size(); ++k)
      s += amp[k] * decay(t, tau[k]) * std::sin(phases[k](hz[k] * (1 - bend * (1 - decay(t, 0.05)))));
    out[i] += s * rise(t, 0.001);
  }
}

// A short bright click at the start of a hit.
void addClick(Samples& out, double seconds, double level, double centreHz, uint32_t seed) {
  Noise noise(seed);
  BandPass bp;
  for (int i = 0; i < samplesFor(seconds); ++i)
    out[i] += level * bp(noise.next(), centreHz, 1.2) * decay(timeOf(i), seconds / 4);
}

Samples enemyBlast() {  // crash1: a crisp, mid-sized blast
  Samples s(samplesFor(0.55));
  addBlast(s, 0, 0.55, 1.0, 0.11, 7000, 400, 70, 0x1234567u);
  addBlast(s, 0.06, 0.3, 0.35, 0.05, 5000, 900, 0, 0x2345678u);
  return s;
}

Samples groundBlast() {  // crash2: deeper and longer, with a second burst of debris
  Samples s(samplesFor(0.95));
  addBlast(s, 0, 0.95, 1.0, 0.24, 3000, 150, 45, 0x3456789u);
  addBlast(s, 0.14, 0.6, 0.45, 0.09, 6000, 600, 0, 0x456789au);
  addBlast(s, 0.33, 0.4, 0.25, 0.06, 4000, 500, 0, 0x56789abu);
  return s;
}

Samples glancingPing() {  // crash3: a light ping off armour
  Samples s(samplesFor(0.25));
  addRing(s, 0, {1870, 3420, 5154}, {1.0, 0.45, 0.3}, {0.07, 0.035, 0.05}, 0.03);
  addClick(s, 0.012, 0.8, 4000, 0x6789abcu);
  return s;
}

Samples missileLaunch() {  // missile: a rising whoosh with a short puff at the start
  Samples s(samplesFor(0.42));
  Noise noise(0x789abcdu);
  BandPass bp;
  LowPass puff;
  Phase tone;
  int n = static_cast<int>(s.size());
  for (int i = 0; i < n; ++i) {
    double t = timeOf(i);
    double u = t / 0.42;
    double centre = 700 * std::pow(5.0, u);
    double x = noise.next();
    double whoosh = bp(x, centre, 4) * std::sin(kPi * std::min(1.0, u * 1.15));
    double pop = puff(x, 900) * decay(t, 0.025) * 2.0;
    double hiss = std::sin(tone(glide(300, 900, t, 0.15))) * 0.12 * decay(t, 0.15);
    s[i] = whoosh + pop + hiss;
  }
  return s;
}

Samples shipThud() {  // don: a heavy, dull thud
  Samples s(samplesFor(0.42));
  Phase body;
  Noise noise(0x89abcdeu);
  LowPass lp;
  for (int i = 0; i < static_cast<int>(s.size()); ++i) {
    double t = timeOf(i);
    double tone = std::sin(body(glide(150, 42, t, 0.06))) * decay(t, 0.13) * rise(t, 0.002);
    double knock = lp(noise.next(), 1400) * decay(t, 0.018) * 2.5;
    s[i] = std::tanh(2.2 * (tone + knock));
  }
  return s;
}

Samples pickupChime() {  // get: four rising bell notes (E, G#, B, E)
  Samples s(samplesFor(0.6));
  const double notes[] = {1318.51, 1661.22, 1975.53, 2637.02};
  for (int k = 0; k < 4; ++k) {
    int first = samplesFor(0.065 * k);
    Phase p;
    for (int i = first; i < static_cast<int>(s.size()); ++i) {
      double t = timeOf(i - first);
      double ph = p(notes[k]);
      double v = std::sin(ph) + 0.3 * std::sin(2 * ph) + 0.08 * std::sin(3 * ph);
      s[i] += v * rise(t, 0.002) * decay(t, k == 3 ? 0.16 : 0.09);
    }
  }
  return s;
}

Samples weaponLost() {  // pdown: a wobbling square tone falling three octaves
  Samples s(samplesFor(0.8));
  Phase p;
  int n = static_cast<int>(s.size());
  for (int i = 0; i < n; ++i) {
    double t = timeOf(i);
    double hz = 880 * std::pow(0.125, t / 0.8) * (1 + 0.03 * std::sin(kTwoPi * 11 * t));
    double env = rise(t, 0.005) * std::min(1.0, (0.8 - t) / 0.12);
    s[i] = 0.6 * square(p(hz), hz) * env;
  }
  return s;
}

Samples warningSiren() {  // warning: three rising-and-falling sweeps over 1.5 s
  Samples s(samplesFor(1.5));
  Phase p;
  int n = static_cast<int>(s.size());
  for (int i = 0; i < n; ++i) {
    double t = timeOf(i);
    double hz = 720 - 230 * std::cos(kTwoPi * 2 * t);
    double ph = p(hz);
    double v = 0.55 * square(ph, hz) + 0.45 * std::sin(ph);
    double env = rise(t, 0.01) * std::min(1.0, (1.5 - t) / 0.08);
    s[i] = v * env;
  }
  return s;
}

Samples bossClank() {  // crash4: a metallic clank on heavy armour
  Samples s(samplesFor(0.5));
  addRing(s, 0, {312, 745, 1189, 1627, 2341, 3173}, {0.6, 0.8, 0.55, 0.4, 0.3, 0.2},
          {0.22, 0.16, 0.11, 0.08, 0.05, 0.035}, 0.015);
  addClick(s, 0.03, 1.2, 2600, 0x9abcdefu);
  addBlast(s, 0, 0.12, 0.4, 0.03, 2000, 300, 60, 0xabcdef1u);
  return s;
}

Samples shipCrash() {  // crash5: the big crash of the falling ship, several bursts and a long rumble
  Samples s(samplesFor(1.8));
  addBlast(s, 0, 1.8, 1.0, 0.5, 2200, 90, 40, 0xbcdef12u);
  addBlast(s, 0.0, 0.5, 0.6, 0.08, 8000, 800, 0, 0xcdef123u);
  addBlast(s, 0.2, 0.9, 0.6, 0.16, 4500, 250, 55, 0xdef1234u);
  addBlast(s, 0.48, 0.8, 0.45, 0.14, 5000, 300, 50, 0xef12345u);
  addBlast(s, 0.85, 0.8, 0.3, 0.12, 3500, 250, 0, 0xf123456u);
  for (double& v : s) v = std::tanh(1.6 * v);
  return s;
}

double peakOf(const Samples& s) {
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::fabs(v));
  return peak;
}

// The band an effect keeps. The mixer plays every effect resampled to 44100 Hz, and an attack
// that is sharp right up to the top of the 11 kHz band makes a resampler ring up to about 2 dB
// above the file's peak; such an effect keeps nothing above 9 kHz.
enum class Band { Full, Below9kHz };

// Linear-phase low-pass: a windowed sinc (Blackman window, 63 taps) centred on each sample.
Samples lowPassed(const Samples& s, double cutoffHz) {
  constexpr int kTaps = 63, kHalf = kTaps / 2;
  double h[kTaps], sum = 0;
  for (int n = 0; n < kTaps; ++n) {
    const int x = n - kHalf;
    const double sinc = x == 0 ? 2 * cutoffHz / kRate : std::sin(kTwoPi * cutoffHz / kRate * x) / (kPi * x);
    const double t = static_cast<double>(n) / (kTaps - 1);
    const double window = 0.42 - 0.5 * std::cos(kTwoPi * t) + 0.08 * std::cos(2 * kTwoPi * t);
    h[n] = sinc * window;
    sum += h[n];
  }
  const int size = static_cast<int>(s.size());
  Samples out(s.size(), 0.0);
  for (int i = 0; i < size; ++i)
    for (int n = 0; n < kTaps; ++n) {
      const int j = i + kHalf - n;
      if (j >= 0 && j < size) out[i] += h[n] / sum * s[j];
    }
  return out;
}

// Writes a 16-bit mono WAV with its peak at -3 dBFS. `drive` > 1 squeezes the peaks first
// (a soft limiter), so a blast with one sharp crack still sounds full next to a steady tone;
// the edges the limiter adds are smoothed away, else the player's resampler rings above the peak.
void writeWav(const std::filesystem::path& file, Samples s, double drive = 1, Band band = Band::Full) {
  double peak = peakOf(s);
  if (peak <= 0) throw std::runtime_error("silent effect: " + file.string());
  if (drive > 1) {
    LowPass a, b;
    for (double& v : s) v = b(a(std::tanh(drive * v / peak), 7000), 7000);
  }
  if (band == Band::Below9kHz) s = lowPassed(s, 9000);
  int fade = std::min<int>(samplesFor(0.005), static_cast<int>(s.size()));
  for (int i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / fade;
  double gain = std::pow(10.0, -3.0 / 20) * 32767 / peakOf(s);

  std::vector<unsigned char> bytes;
  auto put16 = [&](uint32_t v) {
    bytes.push_back(v & 0xff);
    bytes.push_back((v >> 8) & 0xff);
  };
  auto put32 = [&](uint32_t v) {
    put16(v & 0xffff);
    put16(v >> 16);
  };
  auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
  uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
  tag("RIFF");
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kRate);
  put32(kRate * 2);
  put16(2);
  put16(16);
  tag("data");
  put32(dataBytes);
  for (double v : s) put16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * gain))));

  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void writeSounds(const std::filesystem::path& root) {
  const std::filesystem::path dir = root / "wave";
  std::filesystem::create_directories(dir);
  writeWav(dir / "crash1.wav", enemyBlast(), 3, Band::Below9kHz);
  writeWav(dir / "crash2.wav", groundBlast(), 3);
  writeWav(dir / "crash3.wav", glancingPing(), 1.5);
  writeWav(dir / "missile.wav", missileLaunch(), 2);
  writeWav(dir / "don.wav", shipThud(), 1, Band::Below9kHz);
  writeWav(dir / "get.wav", pickupChime());
  writeWav(dir / "pdown.wav", weaponLost());
  writeWav(dir / "warning.wav", warningSiren());
  writeWav(dir / "crash4.wav", bossClank(), 2);
  writeWav(dir / "crash5.wav", shipCrash(), 2, Band::Below9kHz);
}

}  // namespace assetgen
