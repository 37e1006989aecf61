// The digests a replay carries: 64-bit FNV-1a over bytes in a fixed order, the same on every
// compiler and platform, of the game record at a frame and of the data that decides play.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace velkaron {

struct Game;

namespace replay {

// 64-bit FNV-1a over bytes given in a fixed order: the same on every compiler and platform.
struct Digest {
  uint64_t h = 0xcbf29ce484222325ull;
  void byte(uint8_t b) { h = (h ^ b) * 0x100000001b3ull; }
  void bytes(const void* p, size_t n);
  void u32(uint32_t v);
  void u64(uint64_t v);
  void number(double v);  // the exact bit pattern, low byte first
  void text(const std::string& s);  // the length, then the bytes
};

// Digest of the game record: every variable of the name table (the tick count of the frame and
// the sound devices' answers left out: they belong to the machine, not to the play) and the
// state of the random generator.
uint64_t recordDigest(Game& g);
// Digest of the data that decides play: every stage file, the ending text (their bytes as read
// from `dataDir`) and the high-score table.
uint64_t dataDigest(const std::string& dataDir, const double rankscore[10], const int32_t rankname[10][10]);

}  // namespace replay
}  // namespace velkaron
