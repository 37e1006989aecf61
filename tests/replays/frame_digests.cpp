// frame-digests DATADIR REPLAY...: plays each replay in the simulator and prints, for every
// frame, a digest of the pictures the window shows (the play field and the life strip) as they
// stand when the frame begins. Two builds that print the same lines paint the same frames,
// pixel for pixel (scripts/frame-digests.sh compares a build with main).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "replay/replay.h"
#include "sim.h"

using namespace velkaron;

namespace {

uint64_t digest(const Surface& s, uint64_t h) {
  for (uint32_t p : s.pixels()) h = (h ^ p) * 1099511628211ull;
  return h ^ (static_cast<uint64_t>(s.width()) << 32 | static_cast<uint32_t>(s.height()));
}

class DigestingPlayer : public replay::Player {
 public:
  DigestingPlayer(const replay::Recording& r, std::ostream& out) : Player(r), out_(out) {}
  void beginEvents(Game& g) override {
    const uint64_t h = digest(g.Picture21, digest(g.Picture1, 14695981039346656037ull));
    char line[40];
    std::snprintf(line, sizeof line, "%lld %016llx\n", frame(), static_cast<unsigned long long>(h));
    out_ << line;
    Player::beginEvents(g);
  }

 private:
  std::ostream& out_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: frame-digests DATADIR REPLAY...\n";
    return 2;
  }
  int status = 0;
  for (int k = 2; k < argc; ++k) {
    std::ifstream in(argv[k], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    replay::Recording r;
    std::string refused;
    if (!replay::fromText(text.str(), r, refused)) {
      std::cerr << argv[k] << ": " << refused << "\n";
      return 1;
    }
    std::cout << "== " << argv[k] << "\n";
    DigestingPlayer player(r, std::cout);
    Simulator sim(argv[1]);
    sim.game().replay = &player;
    const replay::Player::Outcome o = player.play(sim.game());
    std::cout << "outcome " << o.message << "\n";
    if (o.kind != replay::Player::Outcome::Kind::Verified) status = 1;
  }
  return status;
}
