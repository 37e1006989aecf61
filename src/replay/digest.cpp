// The digests a replay carries: of the game record, and of the data that decides play.
#include "replay/digest.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/paths.h"
#include "platform/posixio.h"
#include "shell/game.h"
#include "shell/names.h"

namespace velkaron::replay {

void Digest::bytes(const void* p, size_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  for (size_t k = 0; k < n; ++k) byte(b[k]);
}

void Digest::u32(uint32_t v) {
  for (int k = 0; k < 4; ++k) byte(static_cast<uint8_t>(v >> (8 * k)));
}

void Digest::u64(uint64_t v) {
  for (int k = 0; k < 8; ++k) byte(static_cast<uint8_t>(v >> (8 * k)));
}

void Digest::number(double v) {
  uint64_t bits;
  static_assert(sizeof bits == sizeof v, "doubles are 64 bits");
  std::memcpy(&bits, &v, sizeof bits);
  u64(bits);
}

void Digest::text(const std::string& s) {
  u32(static_cast<uint32_t>(s.size()));
  bytes(s.data(), s.size());
}

uint64_t recordDigest(Game& g) {
  // The machine's answers: the tick count of the frame's start, the sound device and its
  // buffers, and whether music could be played (a failing music device switches it off).
  static const char* const kLeftOut[] = {"fstart", "dsobj", "sebuf", "bgmok"};
  Digest d;
  const auto& vars = recordVariables();
  for (size_t e = 0; e < vars.size(); ++e) {
    bool skip = false;
    for (const char* name : kLeftOut) skip = skip || std::strcmp(name, vars[e].name) == 0;
    if (skip) continue;
    const int n1 = vars[e].dims >= 1 ? vars[e].size1 : 1, n2 = vars[e].dims == 2 ? vars[e].size2 : 1;
    for (int p = 0; p < n1; ++p) {
      for (int r = 0; r < n2; ++r) {
        const VarRef v = variableAt(g, e, p, r);
        if (v.number) d.number(*v.number);
        else if (v.integer) d.u32(static_cast<uint32_t>(static_cast<int32_t>(*v.integer)));
        else d.text(*v.text);
      }
    }
  }
  for (uint64_t w : g.random.s) d.u64(w);
  return d.h;
}

uint64_t dataDigest(const std::string& dataDir, const double rankscore[10], const int32_t rankname[10][10]) {
  static const char* const kFiles[] = {"stage1\\stage.txt", "stage2\\stage.txt", "stage3\\stage.txt",
                                       "stage4\\stage.txt", "stage5\\stage.txt", "stage6\\stage.txt",
                                       "boss\\ending.txt"};
  Digest d;
  for (const char* f : kFiles) {
    d.text(f);
    std::ifstream in(hostName(hostPath(dataDir, f)).c_str(), std::ios::binary);
    std::string bytes;
    bool ok = static_cast<bool>(in);
    if (ok) {
      try {  // a folder of that name opens but fails the first read
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      } catch (const std::ios_base::failure&) {
        ok = false;
      }
    }
    d.byte(ok ? 1 : 0);
    if (ok) d.text(bytes);
  }
  for (int r = 0; r < 10; ++r) {
    d.number(rankscore[r]);
    for (int p = 0; p < 10; ++p) d.u32(static_cast<uint32_t>(rankname[p][r]));
  }
  return d.h;
}

}  // namespace velkaron::replay
