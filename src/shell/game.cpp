/*
 * Seeds and steps the game's random source, and maps the game's backslash paths to host paths
 * under the data folder. seed spreads one 64-bit value over all four state words through
 * successive splitmix steps.
 */
#include "shell/game.h"

#include "platform/paths.h"

namespace velkaron {

static uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void Random::seed(uint64_t v) {
  for (auto& w : s) w = splitmix(v);
}

double Random::next() {
  auto rotl = [](uint64_t x, int k) { return (x << k) | (x >> (64 - k)); };
  const uint64_t result = rotl(s[1] * 5, 7) * 9;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 45);
  // The top 53 bits times 2^-53 give a multiple of 2^-53 in [0, 1).
  return static_cast<double>(result >> 11) * 0x1.0p-53;
}

std::string gamePath(const Game& g, const std::string& path) { return hostPath(g.dataDir, path); }

std::string fileNote(const Game& g, const std::string& path) { return "; file: " + shownPath(gamePath(g, path)); }

}  // namespace velkaron
