// Stage 3 enemies by their timelines: divers, circlers, hoppers, lingering hoppers and the boss's
// stalkers.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemies/enemies.h"
#include "platform/headless.h"
#include "support/squads.h"

using namespace velkaron;
using fixture::Squads;

// Each case puts a kind-0 diver at y 165, depth 51, rising 5 per frame while tekiw1 is 0 for
// tekiw2 frames; then tekiw1 turns 1 and it dives 20 frames, depth 51 to 151 at 5 per frame, onto
// the ship's place as it was when the dive began.
TEST(Stage3, DiverRisesThenItsTwentiethDiveStepLandsOn151AtTheShipsOldPlace) {
  const struct { double rise, x, jx, jy; } cases[] = {{25, -163, 37, -60}, {74, 200, -100, 100}, {40, 0, 0, 0}};
  for (const auto& c : cases) {
    Squads s(stage3cara, c.jx, c.jy);
    Game& g = s.g;
    s.put(6, 0, c.x, 165, 51);
    g.tekiw1[6] = 0;
    g.tekiw2[6] = c.rise;
    int diveFrom = 0;
    const int frames = s.fly(6, 300, [&](int f) {
      if (diveFrom == 0 && g.tekiw1[6] == 1) {
        diveFrom = f;
        EXPECT_EQ(g.tekiy[6], 165 - 5 * c.rise);
        EXPECT_EQ(g.tekiz[6], 51);  // it waits at 51 while rising
        g.jikix += 500;            // the ship moving on does not change the dive
      }
    });
    EXPECT_EQ(diveFrom, c.rise);
    // The slot ends in the very frame it reaches 151, so the rise plus 20 frames in all.
    EXPECT_EQ(frames, c.rise + 20);
    EXPECT_EQ(g.tekiz[6], 151);
    EXPECT_NEAR(g.tekix[6], c.jx, 1e-9);
    EXPECT_NEAR(g.tekiy[6], c.jy, 1e-9);
  }
}

// With the ship staying at the dive's target, the 25 rising frames and 20 dive steps end in frame
// 45 with the slot exploding at depth 150 rather than 151, and g.damage at 30.
TEST(Stage3, DiverRamsTheShipInTheFrameThatEndsIt) {
  HeadlessPlatform platform;
  Squads s(stage3cara, 20, 40);
  Game& g = s.g;
  g.platform = &platform;
  g.shake = 0;
  s.put(7, 0, -180, 165, 51);
  g.tekiw1[7] = 0;
  g.tekiw2[7] = 25;
  EXPECT_EQ(s.fly(7, 100), 45);
  EXPECT_EQ(g.tekistate[7], Teki::Exploding);
  EXPECT_EQ(g.tekiz[7], 150);
  EXPECT_EQ(g.damage, 30);
}

// A kind-1 member swings from -90 to 110 about its anchor x every 40 frames while creeping deeper,
// 8 in the first period; unhit, it ends only once its depth passes 150, around frame 415, and its
// slot is freed.
TEST(Stage3, CirclerCreepsNearerAndEndsOnlyByDepthWhenNeverHit) {
  Squads s(stage3cara, 1000, 1000);
  Game& g = s.g;
  s.newWave(1, 1, 40, -20, 0);
  s.permitPass(1);
  EXPECT_EQ(g.squadtime[1], -1);  // its members come 9 frames apart
  double lo = 0, hi = 0, lowestZ = 50;
  double startZ = 50;
  const int frames = s.fly(5, 1000, [&](int f) {
    lo = std::min(lo, g.tekix[5] - 40);
    hi = std::max(hi, g.tekix[5] - 40);
    lowestZ = std::min(lowestZ, g.tekiz[5] - startZ);
    if (f == 40) {
      EXPECT_EQ(g.tekix[5], 40);  // one period of 40 frames
      EXPECT_NEAR(g.tekiz[5], 58, 1e-9);
    }
  });
  EXPECT_EQ(lo, -90);
  EXPECT_EQ(hi, 110);
  EXPECT_GE(lowestZ, 0);  // never below its start depth
  EXPECT_NEAR(frames, 415, 15);
  EXPECT_GT(g.tekiz[5], 150);
  EXPECT_EQ(g.tekistate[5], Teki::Free);
}

// After 15 frames a missile 30 to the slot's right, at its depth, hits it once, leaving tekihp 1
// and tekiw1 1; from then on x moves by the frozen tekiw3 and depth by tekiw5 / 10 + 0.2 each
// frame.
TEST(Stage3, CirclerHitOnceFliesStraightAndIsDroppedOutOfView) {
  HeadlessPlatform platform;
  Squads s(stage3cara, 1000, 1000);
  Game& g = s.g;
  g.platform = &platform;
  s.newWave(2, 1, 0, 0, 0);
  s.permitPass(2);
  s.fly(9, 15);
  g.misstate[3] = Mis::Flying;
  g.misx[3] = g.tekix[9] + 30;
  g.misy[3] = g.tekiy[9];
  g.misz[3] = g.tekiz[9];
  g.mishit[3] = 0;
  s.run(9);
  g.misstate[3] = Mis::Free;
  ASSERT_EQ(g.tekihp[9], 1);
  EXPECT_EQ(g.tekiw1[9], 1);
  const double vx = g.tekiw3[9], vz = g.tekiw5[9];
  int frames = 0;
  while (g.tekistate[9] == Teki::Active && frames < 500) {
    const double x = g.tekix[9], z = g.tekiz[9];
    s.run(9);
    ++frames;
    EXPECT_EQ(g.tekix[9], x + vx);
    EXPECT_NEAR(g.tekiz[9], z + vz / 10 + 0.2, 1e-9);
  }
  EXPECT_LT(frames, 100);
  // The depth checks after hamidashi rule out an end by depth, so the view alone ended it.
  g.a = 9;
  hamidashi(g);
  EXPECT_EQ(g.b, 1);  // ended because it left the view
  EXPECT_GE(g.tekiz[9], 50);
  EXPECT_LE(g.tekiz[9], 150);
}

// Destroying a 1-hp circler that is already out of view skips the explosion: the slot goes
// straight to Free and the missile is freed in the same run.
TEST(Stage3, CirclerDestroyedOutOfViewIsFreedAtOnce) {
  HeadlessPlatform platform;
  Squads s(stage3cara, 1000, 1000);
  Game& g = s.g;
  g.platform = &platform;
  s.put(10, 1, 560, 0, 100);  // 2/3 of 560 + 36 > 360: out of view
  g.tekihp[10] = 1;
  g.tekiw1[10] = 0;
  g.tekiw2[10] = 0;
  g.tekiw3[10] = 0;
  g.tekiw4[10] = 0;
  g.tekiw5[10] = 0;
  g.misstate[0] = Mis::Flying;
  g.misx[0] = 560;
  g.misy[0] = 0;
  g.misz[0] = 100;
  g.mishit[0] = 0;
  s.run(10);
  EXPECT_EQ(g.tekistate[10], Teki::Free);  // no explosion shown
  EXPECT_EQ(g.misstate[0], Mis::Free);
}

// A kind-2 hopper starts at y 165, depth 50, with tekiw3 -40 as its y velocity and tekiw4 10 as
// its sideways step; it peaks at -15, sinks to 205, bounces in frame 21, and at its second
// landing, frame 42 and depth 134 (2 per frame), it dives 16 frames to depth 150 at the ship's
// place, ending one frame later.
TEST(Stage3, HopperHopsTwiceThenDivesAtTheShip) {
  Squads s(stage3cara, 200, -20);
  Game& g = s.g;
  s.put(8, 2, -100, 165, 50);
  g.tekiw1[8] = 0;
  g.tekiw2[8] = 0;
  g.tekiw3[8] = -40;
  g.n = 8;
  g.tekiw4[8] = 10;  // aim(10) at launch
  double top = 165, bottom = 165;
  std::vector<int> bounces;
  int diveFrom = 0;
  const int frames = s.fly(8, 200, [&](int f) {
    if (g.tekiw1[8] == 0 || f == diveFrom) {
      top = std::min(top, g.tekiy[8]);
      bottom = std::max(bottom, g.tekiy[8]);
    }
    // tekiw3 reset to -40 marks a bounce; at frame 42 the landing starts the dive instead, and
    // tekiw3 is not reset.
    if (g.tekiw3[8] == -40 && diveFrom == 0) {
      bounces.push_back(f);
      EXPECT_EQ(g.tekiy[8], 165);
    }
    if (diveFrom == 0 && g.tekiw1[8] == 1) {
      diveFrom = f;
      EXPECT_EQ(g.tekiz[8], 134);
      EXPECT_EQ(g.tekiy[8], 165);
      // sideways 10 a frame towards the ship; the aim of the second bounce, taken at x 310 before
      // that frame's move, already points back
      EXPECT_EQ(g.tekix[8], -100 + 41 * 10 - 10);
      g.jikix = -500;                         // the ship moving on does not change the dive
    }
    if (f == diveFrom + 16 && diveFrom) {
      EXPECT_EQ(g.tekiz[8], 150);
      EXPECT_NEAR(g.tekix[8], 200, 1e-9);
      EXPECT_NEAR(g.tekiy[8], -20, 1e-9);
    }
  });
  EXPECT_EQ(bounces, (std::vector<int>{21}));
  EXPECT_EQ(diveFrom, 42);
  EXPECT_EQ(top, -15);
  EXPECT_EQ(bottom, 205);
  EXPECT_EQ(frames, 42 + 17);
}

// The aim rule: more than 60 left of the ship gives +10, more than 60 right gives -10, anything
// between gives 0; seed 7 fixes the random draws of the launch.
TEST(Stage3, HopperAimsAtLaunchAndAtEveryBounce) {
  // launched 300 left of the ship: aim +10; past the ship after the first hop it aims back
  Squads s(stage3cara, 0, 0);
  Game& g = s.g;
  s.newWave(1, 2, 0, 0, 0);
  g.random.seed(7);
  s.permitPass(1);
  const double x0 = g.tekix[5];
  const double want = x0 < -60 ? 10 : (x0 > 60 ? -10 : 0);
  EXPECT_EQ(g.tekiw4[5], want);
  s.fly(5, 21);
  const double x1 = g.tekix[5] - g.tekiw4[5];  // the aim is taken before the move
  const double want1 = x1 < -60 ? 10 : (x1 > 60 ? -10 : 0);
  EXPECT_EQ(g.tekiw4[5], want1);
  EXPECT_EQ(g.tekix[5], x0 + 20 * want + want1);
}

// A kind-3 lingerer at x -400 with aim 5 hops while tekiw1 is 0, rests at each landing while
// tekiw1 is 1 with tekiw2 counting, holds at depth 150 for 50 hopping frames while tekiw4 is 1,
// then hops back until its depth falls under 50 and the slot is freed.
TEST(Stage3, LingererHopsRestsHoldsAtThePlaneAndHopsBack) {
  Squads s(stage3cara, 0, 0);
  Game& g = s.g;
  g.random.seed(11);
  s.put(12, 3, -400, 165, 51);
  g.tekihp[12] = 3;
  g.tekiframe[12] = 3;
  g.tekiw1[12] = 0;
  g.tekiw3[12] = -20;
  g.tekiw4[12] = 0;
  g.n = 12;
  g.tekiw2[12] = 5;  // aim(5)
  double top = 165;
  int landings = 0, restFrames = 0, heldFrames = 0;
  double lastZ = 51, lastW3 = -20, lastMode = 0;
  const int frames = s.fly(12, 5000, [&](int f) {
    (void)f;
    const bool resting = g.tekiw1[12] == 1;
    top = std::min(top, g.tekiy[12]);
    if (resting && g.tekiw2[12] == 0) {
      ++landings;  // the frame of the landing
      EXPECT_EQ(g.tekiy[12], 165);
      EXPECT_EQ(g.tekiframe[12], 4);
    } else if (resting) {
      ++restFrames;
      EXPECT_EQ(g.tekiz[12], lastZ);  // resting frames move nothing
    }
    const bool hopped = g.tekiw3[12] != lastW3;  // every hopping frame changes the y velocity
    if (lastMode == 1 && hopped) ++heldFrames;
    if (g.tekiw4[12] == 1) { EXPECT_EQ(g.tekiz[12], 150); }
    lastZ = g.tekiz[12];
    lastW3 = g.tekiw3[12];
    lastMode = g.tekiw4[12];
  });
  EXPECT_EQ(top, -45);
  EXPECT_GT(landings, 3);
  // Each landing brings 9 rest frames after the landing frame; a rest still under way at the end
  // has only tekiw2 of them.
  EXPECT_EQ(restFrames, 9 * landings - (g.tekiw1[12] == 1 ? 9 - g.tekiw2[12] : 0));
  EXPECT_EQ(heldFrames, 50);  // 50 hopping frames held at the plane
  EXPECT_LT(g.tekiz[12], 50);
  EXPECT_EQ(g.tekistate[12], Teki::Free);
  EXPECT_GT(frames, 100);
}

// A hop from y 165 at -20 lands again after 41 frames; the 9 rest frames move nothing, and the
// tenth both resumes hopping with sprite 3 and steps y by -20.
TEST(Stage3, LingererRestsNineFramesAndHopsAgainInTheTenth) {
  Squads s(stage3cara, 0, 0);
  Game& g = s.g;
  s.put(5, 3, 0, 165, 80);
  g.tekiw1[5] = 0;
  g.tekiw2[5] = 0;
  g.tekiw3[5] = -20;
  g.tekiw4[5] = 0;
  s.fly(5, 41);
  EXPECT_EQ(g.tekiy[5], 165);
  EXPECT_EQ(g.tekiw1[5], 1);
  const double z = g.tekiz[5];
  s.fly(5, 9);
  EXPECT_EQ(g.tekiy[5], 165);
  EXPECT_EQ(g.tekiz[5], z);
  s.fly(5, 1);  // the tenth frame: hopping again, and moving in it
  EXPECT_EQ(g.tekiw1[5], 0);
  EXPECT_EQ(g.tekiframe[5], 3);
  EXPECT_EQ(g.tekiy[5], 145);
}

// For each side, the seeded stalker enters from x -360 times side and y -255, stepping 0 to 19
// towards side and 0 to 9 down per frame; tekiw2 1 from frame 49 is a still hover at depth 52, and
// tekiw2 2 from frame 59 is a stride that ends 33 frames later at depth 151, 3 per frame.
TEST(Stage3, StalkerEntersHoversAndStrides) {
  for (int side : {1, -1}) {
    Squads s(stage3cara, 0, 0);
    Game& g = s.g;
    g.random.seed(3);
    s.put(9, 5, -360 * side, -255, 150);
    g.tekiw1[9] = side;
    g.tekiw2[9] = 0;
    int hoverFrom = 0, strideFrom = 0;
    double lastX = g.tekix[9], lastY = g.tekiy[9];
    const int frames = s.fly(9, 300, [&](int f) {
      const double dx = g.tekix[9] - lastX, dy = g.tekiy[9] - lastY;
      if (hoverFrom == 0) {
        EXPECT_GE(dx * side, 0);
        EXPECT_LE(dx * side, 19);
        EXPECT_GE(dy, 0);
        EXPECT_LE(dy, 9);
      }
      if (hoverFrom == 0 && g.tekiw2[9] == 1) hoverFrom = f;
      if (hoverFrom && !strideFrom && f > hoverFrom) {
        EXPECT_EQ(dx, 0);
        EXPECT_EQ(dy, 0);
        EXPECT_EQ(g.tekiz[9], 52);
      }
      if (strideFrom == 0 && g.tekiw2[9] == 2) strideFrom = f;
      lastX = g.tekix[9];
      lastY = g.tekiy[9];
    });
    EXPECT_EQ(hoverFrom, 49);
    EXPECT_EQ(strideFrom, 59);
    EXPECT_EQ(frames, 59 + 33);
    EXPECT_EQ(g.tekiz[9], 151);
  }
}
