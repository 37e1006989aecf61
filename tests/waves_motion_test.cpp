// The shared motion rules, the common launch, the dispatcher shape, tsugi, hamidashi and the
// chain steps, on a bare record.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemies/enemies.h"
#include "enemies/motion.h"

using namespace velkaron;

namespace {
Game bareGame() {
  Game g;
  g.slotend[0] = 5;
  g.slotend[1] = 9;
  g.slotend[2] = 13;
  g.slotend[3] = 15;
  g.bosstime = 5000;
  return g;
}
}  // namespace

struct SwingCase {
  bool upFirst;
  double flag, value, step, limit;
  double afterOne;      // value after the first frame
  double flipFrame;     // frame in which the flag first changes
  double lowPos, highPos;  // range of the running sum of the value (the path it draws)
};

class Swing : public ::testing::TestWithParam<SwingCase> {};

TEST_P(Swing, TriangleWaveWithOneStepPerFrame) {
  const SwingCase c = GetParam();
  Game g = bareGame();
  g.n = 6;
  g.tekiw1[6] = c.flag;
  g.tekiw2[6] = c.value;
  const int period = static_cast<int>(4 * c.limit / c.step);
  double pos = 0, lo = 0, hi = 0;
  int flipAt = -1;
  for (int f = 1; f <= 2 * period; ++f) {
    const double before = g.tekiw2[6];
    const double flagBefore = g.tekiw1[6];
    if (c.upFirst) {
      swingUpFirst(g, g.tekiw1, g.tekiw2, c.step, c.limit);
    } else {
      swingDownFirst(g, g.tekiw1, g.tekiw2, c.step, c.limit);
    }
    EXPECT_EQ(std::abs(g.tekiw2[6] - before), c.step) << "frame " << f;  // exactly one step a frame
    EXPECT_LE(std::abs(g.tekiw2[6]), c.limit);
    if (f == 1) { EXPECT_EQ(g.tekiw2[6], c.afterOne); }
    if (flipAt < 0 && g.tekiw1[6] != flagBefore) {
      flipAt = f;
      EXPECT_EQ(std::abs(g.tekiw2[6]), c.limit);  // the flag changes in the frame of the limit
    }
    pos += g.tekiw2[6];
    lo = std::min(lo, pos);
    hi = std::max(hi, pos);
    if (f == period) {
      EXPECT_EQ(g.tekiw2[6], c.value);  // back to the start after one period
      EXPECT_EQ(g.tekiw1[6], c.flag);
    }
  }
  EXPECT_EQ(flipAt, c.flipFrame);
  EXPECT_EQ(lo, c.lowPos);
  EXPECT_EQ(hi, c.highPos);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Swing,
    ::testing::Values(
        // weave of stage 1 kind 0, side 0: drifts right first, 90 right and 110 left of its start
        SwingCase{false, 0, 20, 2, 20, 18, 20, -110, 90},
        // side 1: the mirror
        SwingCase{false, 1, -20, 2, 20, -18, 20, -90, 110},
        // x of stage 2 kind 0: 90 left to 110 right
        SwingCase{true, 0, -20, 2, 20, -18, 20, -90, 110},
        // y of stage 2 kind 0, from 0 rising first with the flag set: up to 200 above
        SwingCase{true, 1, 0, 2, 20, -2, 10, -200, 0},
        // x of a chain link: 190 left to 210 right
        SwingCase{true, 0, -20, 1, 20, -19, 40, -190, 210},
        // small loops of stage 6: step 4
        SwingCase{true, 1, 20, 4, 20, 16, 10, -60, 40}));

TEST(Swing, MarksTheFlipInScratchA) {
  Game g = bareGame();
  g.n = 5;
  g.tekiw1[5] = 0;
  g.tekiw2[5] = 18;
  swingUpFirst(g, g.tekiw1, g.tekiw2, 2, 20);
  EXPECT_EQ(g.a, 1);
  EXPECT_EQ(g.tekiw2[5], 20);
  swingUpFirst(g, g.tekiw1, g.tekiw2, 2, 20);
  EXPECT_EQ(g.a, 0);
  EXPECT_EQ(g.tekiw2[5], 18);
}

TEST(Aim, StrictBoundsSixtyEachSide) {
  struct Case { double own, ship, want; };
  const Case cases[] = {{-61, 0, 5}, {-60, 0, 0}, {0, 0, 0}, {60, 0, 0}, {61, 0, -5},
                        {100, 200, 5}, {300, 200, -5}, {139.5, 200, 5}};
  for (const Case& c : cases) {
    Game g = bareGame();
    g.n = 7;
    g.tekix[7] = c.own;
    g.jikix = c.ship;
    g.tekiy[7] = c.own;
    g.jikiy = c.ship;
    EXPECT_EQ(aim(g, 5), c.want) << c.own << " vs " << c.ship;
    EXPECT_EQ(aimY(g, 5), c.want) << c.own << " vs " << c.ship;
    g.jikiy = c.ship + 1000;  // aim-y reads the heights only
    EXPECT_EQ(aimY(g, 5), 5);
  }
}

TEST(Chase, StepsTowardsTheShipOutsideTheReach) {
  struct Case { double own, ship, step, reach, want; };
  const Case cases[] = {{0, 100, 2, 10, 2}, {95, 100, 2, 10, 95}, {89, 100, 2, 10, 91},
                        {90, 100, 2, 10, 90}, {110, 100, 2, 10, 110}, {111, 100, 2, 10, 109},
                        {-500, 0, 5, 60, -495}, {500, 0, 5, 60, 495}};
  for (const Case& c : cases) {
    Game g = bareGame();
    g.n = 10;
    g.tekix[10] = c.own;
    g.tekiy[10] = -c.own;
    g.jikix = c.ship;
    g.jikiy = -c.ship;
    chaseX(g, c.step, c.reach);
    EXPECT_EQ(g.tekix[10], c.want);
    EXPECT_EQ(g.tekiy[10], -c.own);  // x only
    chaseY(g, c.step, c.reach);
    EXPECT_EQ(g.tekiy[10], -c.want);
  }
}

TEST(Dive, ArrivesWhereTheShipWasAfterNFrames) {
  Game g = bareGame();
  g.n = 8;
  g.tekix[8] = -137;
  g.tekiy[8] = 40;
  g.jikix = 63;
  g.jikiy = 125;
  dive(g, g.tekiw2, g.tekiw3, 20);
  EXPECT_EQ(g.tekiw2[8], 10);
  EXPECT_EQ(g.tekiw3[8], 4.25);
  g.jikix = 0;  // the ship moving on does not change the dive
  for (int k = 0; k < 20; ++k) {
    g.tekix[8] += g.tekiw2[8];
    g.tekiy[8] += g.tekiw3[8];
  }
  EXPECT_EQ(g.tekix[8], 63);
  EXPECT_EQ(g.tekiy[8], 125);
}

TEST(Launch, CommonColumnsAndThePermit) {
  Game g = bareGame();
  g.n = 11;
  g.i = 2;
  g.squadgo[2] = 1;
  g.squadgo[1] = 1;
  g.tekiw5[11] = 77;  // registers the launch does not list keep their value
  launchMember(g, -12, 34, 51, 3, 2, 1);
  EXPECT_EQ(g.tekistate[11], Teki::Active);
  EXPECT_EQ(g.squadgo[2], 0);
  EXPECT_EQ(g.squadgo[1], 1);
  EXPECT_EQ(g.tekiout[11], 1);
  EXPECT_EQ(g.tekix[11], -12);
  EXPECT_EQ(g.tekiy[11], 34);
  EXPECT_EQ(g.tekiz[11], 51);
  EXPECT_EQ(g.tekisheet[11], 1);
  EXPECT_EQ(g.tekiframe[11], 3);
  EXPECT_EQ(g.tekihp[11], 2);
  EXPECT_EQ(g.tekiboss[11], 1);
  EXPECT_EQ(g.tekiw5[11], 77);
}

namespace {
std::vector<int> calls;
void b0(Game&) { calls.push_back(0); }
void b1(Game&) { calls.push_back(1); }
void b2(Game&) { calls.push_back(2); }
void b3(Game& g) { calls.push_back(3); g.tekistate[g.n] = Teki::Free; }  // ends its flight
void b5(Game&) { calls.push_back(5); }
void l0(Game& g) { calls.push_back(10); launchMember(g, 0, 0, 50, 0, 1, 0); }
void l1(Game& g) { calls.push_back(11); launchMember(g, 0, 0, 50, 1, 1, 0); }
void l2(Game& g) { calls.push_back(12); launchMember(g, 0, 0, 50, 2, 1, 0); }
void l3(Game& g) { calls.push_back(13); launchMember(g, 0, 0, 50, 3, 1, 0); }
constexpr SlotProcedure kBehave[5] = {b0, b1, b2, b3, b5};
constexpr SlotProcedure kLaunch[4] = {l0, l1, l2, l3};
}  // namespace

TEST(Dispatch, BehaviourByKindThenLaunchWithPermit) {
  struct Case { double state, kind, go, out; std::vector<int> want; };
  const Case cases[] = {
      {1, 0, 1, 1, {0}},      {1, 2, 1, 1, {2}},  {1, 5, 1, 1, {5}},
      {1, 4, 1, 1, {}},       // kind 4 is never moved
      {2, 1, 1, 1, {}},       // an explosion is not moved here
      {0, 1, 1, 0, {11}},     // a free slot with a permit is launched
      {0, 1, 0, 0, {}},       // no permit
      {0, 1, 1, 1, {}},       // already out in this wave
      {0, 5, 1, 0, {}},       // kind 5 is never launched by a wave
      {1, 3, 1, 1, {3}},      // ends, and is not launched again in the same wave
      {1, 1, 1, 0, {1}},      // an active slot is not launched
  };
  for (const Case& c : cases) {
    Game g = bareGame();
    g.n = 9;
    g.i = 2;
    g.tekistate[9] = c.state;
    g.tekikind[9] = c.kind;
    g.squadgo[2] = c.go;
    g.tekiout[9] = c.out;
    calls.clear();
    dispatchSlot(g, kBehave, kLaunch);
    EXPECT_EQ(calls, c.want) << "state " << c.state << " kind " << c.kind;
  }
}

TEST(Tsugi, SquadSlotsTakeTheNextKindOthersAreOnlyFreed) {
  struct Case { int n; double i, stagetime; double wantKind; };
  const Case cases[] = {{5, 1, 100, 3}, {8, 1, 5000, 3}, {12, 2, 100, 1}, {9, 2, 5001, 5},
                        {2, 1, 100, 4}, {13, 1, 5001, 4}, {14, 2, 100, 4}};
  for (const Case& c : cases) {
    Game g = bareGame();
    g.n = c.n;
    g.i = c.i;
    g.squadkind[1] = 3;
    g.squadkind[2] = 1;
    g.stagetime = c.stagetime;
    g.tekistate[c.n] = Teki::Exploding;
    g.tekikind[c.n] = 4;
    tsugi(g);
    EXPECT_EQ(g.tekistate[c.n], Teki::Free);
    EXPECT_EQ(g.tekikind[c.n], c.wantKind) << "slot " << c.n;
    EXPECT_EQ(g.n, c.n);
    EXPECT_EQ(g.i, c.i);
  }
}

TEST(Hamidashi, StrictMarginOfFourTimesA) {
  struct Case { double x, y, z, a, want; };
  const Case cases[] = {
      {324, 0, 150, 9, 0}, {324.5, 0, 150, 9, 1}, {-396, 0, 150, 9, 0}, {-396.5, 0, 150, 9, 1},
      {0, 324, 150, 9, 0}, {0, 325, 150, 9, 1},   {0, -397, 150, 9, 1}, {360, 0, 150, 0, 0},
      {720, 0, 75, 0, 0},  {722, 0, 75, 0, 1},    {600, 600, 50, 9, 0},  {0, 0, 150, 90, 0},
      {0, 0, 150, 91, 1},
  };
  for (const Case& c : cases) {
    Game g = bareGame();
    g.n = 12;
    g.tekix[12] = c.x;
    g.tekiy[12] = c.y;
    g.tekiz[12] = c.z;
    g.a = c.a;
    g.b = 7;
    hamidashi(g);
    EXPECT_EQ(g.b, c.want) << c.x << "," << c.y << "," << c.z << " a " << c.a;
    EXPECT_EQ(g.sc, c.z / 150);
    EXPECT_EQ(g.sx, c.z / 150 * c.x);
    EXPECT_EQ(g.sy, c.z / 150 * c.y);
    EXPECT_EQ(g.a, c.a);  // not set by hamidashi
  }
}

TEST(Chain, LaunchHeadThenLinksAtTheHeadsPlace) {
  Game g = bareGame();
  g.i = 1;
  g.squadx[1] = -101;
  g.squady[1] = 33;
  g.squadgo[1] = 1;
  g.n = 5;
  launchChainMember(g);
  EXPECT_EQ(g.tekix[5], -51);  // rounded down
  EXPECT_EQ(g.tekiy[5], 16);
  EXPECT_EQ(g.tekiz[5], 50);
  EXPECT_EQ(g.tekiframe[5], 4);
  EXPECT_EQ(g.tekihp[5], 8);
  EXPECT_EQ(g.tekiboss[5], 0);
  EXPECT_EQ(g.squadtime[1], 7);
  g.tekiz[5] = 50.1;
  g.tekix[5] = -40;
  g.squadgo[1] = 1;
  g.n = 6;
  launchChainMember(g);
  EXPECT_EQ(g.tekix[6], -40);
  EXPECT_EQ(g.tekiy[6], 16);
  EXPECT_DOUBLE_EQ(g.tekiz[6], 25.1);
  EXPECT_EQ(g.tekiframe[6], 3);
  EXPECT_EQ(g.tekihp[6], 8);
  EXPECT_EQ(g.tekiboss[6], 1);
  EXPECT_EQ(g.tekiw2[6], -20);
  EXPECT_EQ(g.squadtime[1], -16);
  EXPECT_EQ(g.squadgo[1], 0);
}

TEST(Chain, HeadTurnsPast142AndEndsBelow50) {
  Game g = bareGame();
  g.i = 2;
  g.n = 9;
  g.tekistate[9] = Teki::Active;
  g.tekiz[9] = 50;
  g.tekiw1[9] = 0;
  int frames = 0;
  while (g.tekiw1[9] == 0) {
    chainHead(g);
    ++frames;
  }
  EXPECT_GT(g.tekiz[9], 142);
  EXPECT_NEAR(frames, 921, 1);
  while (g.tekistate[9] == Teki::Active && frames < 5000) {
    chainHead(g);
    ++frames;
  }
  EXPECT_LT(g.tekiz[9], 50);
  EXPECT_NEAR(frames, 1842, 2);
}

TEST(Chain, LinkCirclesWhileTheHeadFliesThenGoesStraight) {
  Game g = bareGame();
  g.i = 1;
  g.tekistate[5] = Teki::Active;  // the head
  g.tekiw1[5] = 0;
  g.n = 6;
  g.tekistate[6] = Teki::Active;
  g.tekix[6] = 0;
  g.tekiz[6] = 60;
  g.tekiw1[6] = 0;
  g.tekiw2[6] = -20;
  g.tekiw3[6] = 0;
  g.tekiw4[6] = 0;
  double lo = 0, hi = 0, zmax = 0;
  for (int f = 1; f <= 80; ++f) {
    chainLink(g, false);
    lo = std::min(lo, g.tekix[6]);
    hi = std::max(hi, g.tekix[6]);
    zmax = std::max(zmax, g.tekiz[6] - 60 - 0.1 * f);
  }
  EXPECT_EQ(lo, -190);
  EXPECT_EQ(hi, 210);
  EXPECT_EQ(g.tekix[6], 0);  // back at the start after one period
  EXPECT_NEAR(zmax, 40, 1e-9);  // up to 40 nearer than the drift
  EXPECT_NEAR(g.tekiz[6], 68, 1e-9);  // only the head's drift is left after a period
  // head gone: the velocities freeze
  g.tekistate[5] = Teki::Free;
  g.tekiw1[5] = 1;  // receding head: the link drifts back with it
  g.a = 9;
  const double vx = g.tekiw2[6], vz = g.tekiw4[6];
  const double x0 = g.tekix[6], z0 = g.tekiz[6];
  chainLink(g, false);
  EXPECT_EQ(g.tekiw2[6], vx);
  EXPECT_EQ(g.tekiw4[6], vz);
  EXPECT_EQ(g.tekix[6], x0 + vx);
  EXPECT_NEAR(g.tekiz[6], z0 + vz / 10 - 0.1, 1e-9);
}

TEST(Chain, LinkWithoutHeadEndsOutOfViewWhateverTheHeadsState) {
  for (double headState : {0.0, 2.0}) {
    Game g = bareGame();
    g.i = 2;
    g.tekistate[9] = headState;
    g.tekiw1[9] = 0;
    g.n = 10;
    g.tekistate[10] = Teki::Active;
    g.tekix[10] = 0;
    g.tekiz[10] = 100;
    g.tekiw2[10] = 20;
    g.tekiw4[10] = -1;  // cancels the head's drift: the depth stays put
    g.a = 9;
    int frames = 0;
    while (g.tekistate[10] == Teki::Active && frames < 100) {
      chainLink(g, false);
      ++frames;
    }
    // sx = 2/3 x; out once 2/3 x + 36 > 360, that is x > 486: after 25 steps of 20 (x 500)
    EXPECT_EQ(frames, 25) << "head state " << headState;
    EXPECT_EQ(g.tekikind[10], g.squadkind[2]);
  }
}

TEST(Chain, LinkWithoutHeadEndsOutsideTheDepthBand) {
  Game g = bareGame();
  g.i = 1;
  g.tekistate[5] = Teki::Free;
  g.tekiw1[5] = 0;
  g.n = 7;
  g.tekistate[7] = Teki::Active;
  g.tekix[7] = 0;
  g.tekiz[7] = 149.5;
  g.tekiw2[7] = 0;
  g.tekiw4[7] = 5;
  g.a = 9;
  chainLink(g, false);  // 149.5 + 0.5 + 0.1 = 150.1
  EXPECT_EQ(g.tekistate[7], Teki::Free);
}

TEST(Chain, TiltedLinkMovesAsMuchVerticallyAsSideways) {
  for (int side : {0, 1}) {
    Game g = bareGame();
    g.i = 1;
    g.squadside[1] = side;
    g.tekistate[5] = Teki::Active;
    g.n = 6;
    g.tekistate[6] = Teki::Active;
    g.tekiz[6] = 80;
    g.tekiw1[6] = 0;
    g.tekiw2[6] = 4;
    chainLink(g, true);  // x velocity 5 after the swing
    EXPECT_EQ(g.tekix[6], 5);
    EXPECT_EQ(g.tekiy[6], side == 1 ? -5 : 5);  // up while moving right on side 1
  }
}
