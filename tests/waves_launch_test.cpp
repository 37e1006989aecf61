// The launch table of stages 1 to 3: start place, depth, row, hit points, no-fire flag, registers
// and timer changes of every wave kind, with the random draws in their order.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "enemies/enemies.h"
#include "support/squads.h"

using namespace velkaron;
using fixture::Squads;

namespace {
// Expected state of slot 9 after one launch. Only the keys listed in regs are compared; an
// unlisted w5 must still read 99 and an unlisted squadtime 3.
struct Start {
  double x, y, z, row, hp, noFire;
  std::map<std::string, double> regs;  // registers and squad values that the launch sets
};
// Expected start of slot 9 (squad 2), given the draws `r` and the wave's side; anchor (-120, 80),
// ship x 0.
using Expect = std::function<Start(Random& r, int side)>;
// Takes one draw, scales it by span, rounds down and subtracts shift. With span 400 and shift 200
// this gives whole numbers from -200 to 199, the range the coverage test below expects. A negative
// shift moves the range up: draw(r, 50, -25) gives 25 to 74.
double draw(Random& r, double span, double shift) { return std::floor(r.next() * span) - shift; }
// Mirrors the strict sixty-each-side bounds of aim against a ship at x 0. For example, x -61 with
// v 10 gives 10, x -60 gives 0 and x 61 gives -10.
double aim0(double x, double v) { return x < -60 ? v : (x > 60 ? -v : 0); }

// One table entry: the stage dispatcher, the wave kind it launches and the expectation built from
// the same draws.
struct Row {
  const char* name;
  Squads::Dispatcher cara;
  int kind;
  Expect expect;
};

// Each lambda must take its draws from the replay generator in the launch's own order. Stage 1
// kind 2 draws x before y, so swapping them would fail every seed.
const Row kRows[] = {
    {"stage1 kind0", stage1cara, 0,
     [](Random&, int side) {
       // Side 1 mirrors the weave: flag set and a starting step of -20 instead of 20.
       return Start{-120, 80, 50, 0, 2, 0, {{"w1", side == 1 ? 1.0 : 0.0}, {"w2", side == 1 ? -20.0 : 20.0}}};
     }},
    {"stage1 kind1", stage1cara, 1,
     [](Random&, int) { return Start{-120, 165, 50, 1, 1, 0, {{"w1", 0}, {"w2", 0}, {"w3", 0}}}; }},
    {"stage1 kind2", stage1cara, 2,
     [](Random& r, int) {
       const double x = draw(r, 400, 200), y = draw(r, 300, 150);
       return Start{x, y, 50, 2, 2, 0, {}};
     }},
    {"stage1 kind3", stage1cara, 3,
     [](Random& r, int) { return Start{draw(r, 400, 200), 165, 50, 3, 2, 0, {{"w1", -20}}}; }},
    {"stage2 kind0", stage2cara, 0,
     [](Random&, int) { return Start{-120, 80, 50, 0, 2, 0, {{"w1", 0}, {"w2", -20}, {"w3", 1}, {"w4", 0}}}; }},
    {"stage2 kind1", stage2cara, 1,
     [](Random&, int side) { return Start{side == 1 ? 360.0 : -360.0, -225, 150, 1, 1, 0, {{"w1", 0}}}; }},
    {"stage2 kind2", stage2cara, 2,
     [](Random& r, int) {
       const double x = draw(r, 600, 300), y = draw(r, 400, 200);
       return Start{x, y, 50, 2, 2, 0, {{"w1", 0}, {"w2", -1}, {"w3", 0}}};
     }},
    {"stage2 kind3 head", stage2cara, 3,
     [](Random&, int) { return Start{-60, 40, 50, 4, 8, 0, {{"w1", 0}, {"w2", 0}, {"squadtime", 7}}}; }},
    {"stage3 kind0", stage3cara, 0,
     [](Random& r, int) {
       const double x = draw(r, 800, 400);
       // Drawn after x; a shift of -25 makes this rise 25 to 74.
       const double rise = draw(r, 50, -25);
       return Start{x, 165, 51, 0, 1, 1, {{"w1", 0}, {"w2", rise}}};
     }},
    {"stage3 kind1", stage3cara, 1,
     [](Random&, int) {
       return Start{-120, 80, 50, 1, 2, 0,
                    {{"w1", 0}, {"w2", 0}, {"w3", -20}, {"w4", 0}, {"w5", 0}, {"squadtime", -1}}};
     }},
    {"stage3 kind2", stage3cara, 2,
     [](Random& r, int) {
       const double x = draw(r, 600, 300);
       // w4 depends on the drawn x, so it is computed after the draw rather than fixed.
       return Start{x, 165, 50, 2, 1, 0, {{"w1", 0}, {"w2", 0}, {"w3", -40}, {"w4", aim0(x, 10)}}};
     }},
    {"stage3 kind3", stage3cara, 3,
     [](Random& r, int) {
       const double x = draw(r, 800, 400);
       return Start{x, 165, 51, 3, 3, 0, {{"w1", 0}, {"w3", -20}, {"w4", 0}, {"w2", aim0(x, 5)}}};
     }},
};
}  // namespace

// Covers every row on both sides with eight seeds each, so random starts are checked against
// several draw sequences.
TEST(LaunchTable, StagesOneToThree) {
  for (const Row& row : kRows) {
    for (int side : {0, 1}) {
      for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        Squads s(row.cara, 0, 0);
        Game& g = s.g;
        s.newWave(2, row.kind, -120, 80, side);
        // Sentinel values: a launch that wrongly writes w5 or squadtime shows up as a change from
        // 99 or 3.
        for (int n = 9; n <= 12; ++n) g.tekiw5[n] = 99;  // registers not listed keep their value
        g.squadtime[2] = 3;
        g.random.seed(seed);
        // Copies the generator after seeding, so the expectation replays exactly the draws the
        // launch is about to make.
        Random replay = g.random;
        const Start want = row.expect(replay, side);
        // One permit for squad 2. Exactly slot 9 should go out, the permit should be used up and
        // slot 10 should stay free.
        s.permitPass(2);
        const std::string what = std::string(row.name) + " side " + std::to_string(side);
        ASSERT_EQ(g.tekistate[9], Teki::Active) << what;
        EXPECT_EQ(g.tekistate[10], Teki::Free) << what << ": one member per permit";
        EXPECT_EQ(g.squadgo[2], 0) << what;
        EXPECT_EQ(g.tekiout[9], 1) << what;
        EXPECT_EQ(g.tekisheet[9], 1) << what;
        EXPECT_EQ(g.tekix[9], want.x) << what;
        EXPECT_EQ(g.tekiy[9], want.y) << what;
        EXPECT_EQ(g.tekiz[9], want.z) << what;
        EXPECT_EQ(g.tekiframe[9], want.row) << what;
        EXPECT_EQ(g.tekihp[9], want.hp) << what;
        EXPECT_EQ(g.tekiboss[9], want.noFire) << what;
        const std::map<std::string, double> actual = {
            {"w1", g.tekiw1[9]}, {"w2", g.tekiw2[9]}, {"w3", g.tekiw3[9]}, {"w4", g.tekiw4[9]},
            {"w5", g.tekiw5[9]}, {"squadtime", g.squadtime[2]}};
        // at() is used, so a table key outside the six names in actual would throw rather than be
        // skipped.
        for (const auto& [reg, value] : want.regs) EXPECT_EQ(actual.at(reg), value) << what << " " << reg;
        if (!want.regs.count("w5")) { EXPECT_EQ(g.tekiw5[9], 99) << what; }
        if (!want.regs.count("squadtime")) { EXPECT_EQ(g.squadtime[2], 3) << what; }
        // the draws made are exactly those of the table, in their order
        EXPECT_EQ(g.random.next(), replay.next()) << what;
      }
    }
  }
}

TEST(LaunchTable, RandomStartsCoverTheirRanges) {
  // kind 2 of stage 1: x -200..199, y -150..149, whole numbers
  Squads s(stage1cara, 0, 0);
  Game& g = s.g;
  double lo = 1e9, hi = -1e9, loY = 1e9, hiY = -1e9;
  // Relies on 2000 launches of squad 1 (slot 5) reaching both ends of each 400- and 300-value
  // range.
  for (int k = 0; k < 2000; ++k) {
    s.newWave(1, 2, 0, 0, 0);
    s.permitPass(1);
    lo = std::min(lo, g.tekix[5]);
    hi = std::max(hi, g.tekix[5]);
    loY = std::min(loY, g.tekiy[5]);
    hiY = std::max(hiY, g.tekiy[5]);
    // Only x is checked for whole numbers here.
    EXPECT_EQ(g.tekix[5], std::floor(g.tekix[5]));
  }
  EXPECT_EQ(lo, -200);
  EXPECT_EQ(hi, 199);
  EXPECT_EQ(loY, -150);
  EXPECT_EQ(hiY, 149);
}
