// Stage 1 enemies by their timelines: weavers, risers, homers, bouncers and the boss's darts.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemies/enemies.h"
#include "enemies/motion.h"
#include "support/squads.h"

using namespace velkaron;
using fixture::Squads;

// Each case launches squad 1's first member at anchor (-30, 70) and follows one 40-frame period: x
// swings about the anchor while y stays put, and depth goes from 50 to 90, so 1 per frame.
TEST(Stage1, WeaverFollowsItsSideAndReturnsEveryFortyFrames) {
  // firstDx is the offset after frame 1; side 1 mirrors side 0, so its first step and its range
  // are negated.
  const struct { int side; double firstDx, minX, maxX; } cases[] = {{0, 18, -110, 90}, {1, -18, -90, 110}};
  for (const auto& c : cases) {
    // The ship is parked at (1000, 1000), far from the flight.
    Squads s(stage1cara, 1000, 1000);
    s.newWave(1, 0, -30, 70, c.side);
    s.permitPass(1);
    Game& g = s.g;
    // Squad 1 fills slots from 5 on, so its first permitted launch lands in slot 5.
    ASSERT_EQ(g.tekistate[5], Teki::Active);
    EXPECT_EQ(g.tekix[5], -30);
    EXPECT_EQ(g.tekiy[5], 70);
    double lo = 0, hi = 0;
    s.fly(5, 40, [&](int f) {
      const double dx = g.tekix[5] + 30;
      if (f == 1) { EXPECT_EQ(dx, c.firstDx); }
      lo = std::min(lo, dx);
      hi = std::max(hi, dx);
      EXPECT_EQ(g.tekiy[5], 70);
    });
    EXPECT_EQ(lo, c.minX);
    EXPECT_EQ(hi, c.maxX);
    EXPECT_EQ(g.tekix[5], -30);
    EXPECT_EQ(g.tekiz[5], 90);
    // fly stops when the slot ends and returns the frames flown: 61 more steps of 1 take depth
    // from 90 to 151.
    EXPECT_EQ(s.fly(5, 200), 61);  // 90 + 61 = 151
  }
}

TEST(Stage1, WeaversOfAWaveFollowOnePath) {
  Squads s(stage1cara, 1000, 1000);
  s.newWave(2, 0, 100, -40, 0);
  Game& g = s.g;
  std::vector<double> lead;  // x of the first member, frame by frame
  for (int f = 0; f < 40; ++f) {
    // Setting the permit directly, without the squad timer, gives one launch exactly every 8
    // frames into squad 2's slots from 9 on.
    if (f % 8 == 0) g.squadgo[2] = 1;  // a permit every 8 frames
    s.pass(2);
    lead.push_back(g.tekix[9]);
  }
  // the second member launched 8 frames after the first is where the first was 8 frames before
  EXPECT_EQ(g.tekix[10], lead[39 - 8]);
  EXPECT_EQ(g.tekix[11], lead[39 - 16]);
  // Depth advances 1 per frame, so an 8-frame head start is 8 of depth.
  EXPECT_EQ(g.tekiz[9] - g.tekiz[10], 8);
  EXPECT_EQ(g.tekiout[12], 1);
}

// Kind 1 starts at y 165 with depth rising 2 per frame from 50; at depth 150, after 50 frames,
// tekiw1 turns 1 and it heads back, ending 51 frames later at depth 48, just under 50.
TEST(Stage1, RiserTurnsAtTheShipsPlaneAndEndsAtTheTopOfItsFlight) {
  Squads s(stage1cara, 1000, 1000);
  s.newWave(1, 1, 25, -100, 0);
  s.permitPass(1);
  Game& g = s.g;
  EXPECT_EQ(g.tekix[6 - 1], 25);
  EXPECT_EQ(g.tekiy[5], 165);
  EXPECT_EQ(g.tekihp[5], 1);
  int turnedAt = 0;
  const int frames = s.fly(5, 300, [&](int f) {
    if (turnedAt == 0 && g.tekiw1[5] == 1) {
      turnedAt = f;
      EXPECT_EQ(g.tekiz[5], 150);
      EXPECT_NEAR(g.tekiy[5], 37.5, 1e-9);
      EXPECT_NEAR(g.tekiw2[5], 5, 1e-9);
    }
  });
  EXPECT_EQ(turnedAt, 50);
  EXPECT_EQ(frames, 101);
  EXPECT_EQ(g.tekiz[5], 48);
  EXPECT_NEAR(g.tekiy[5], -84.9, 1e-9);
  EXPECT_EQ(g.tekix[5], 25);
}

// Each case places a kind-2 slot and flies 10 frames with the ship at (jx, jy): each axis steps 2
// towards the ship until within 10 of it, and depth gains 1 per frame.
TEST(Stage1, HomerClosesInAtTwoPerAxis) {
  const struct { double x, y, jx, jy, afterTen_x, afterTen_y; } cases[] = {
      {-200, -150, 0, 0, -180, -130},  // far: 2 per axis every frame
      {5, -9, 0, 0, 5, -9},            // within 10 on both axes: still
      {30, 12, 0, 0, 10, 10},          // stops on each axis once within 10
      {-100, 100, -100, 50, -100, 80},
  };
  for (const auto& c : cases) {
    Squads s(stage1cara, c.jx, c.jy);
    s.put(6, 2, c.x, c.y, 50);
    s.fly(6, 10);
    // In the third case x needs all 10 steps to go from 30 to 10 while y stops after one; in the
    // last x already matches and y closes from 50 to 30 away.
    EXPECT_EQ(s.g.tekix[6], c.afterTen_x) << c.x << "," << c.y;
    EXPECT_EQ(s.g.tekiy[6], c.afterTen_y) << c.x << "," << c.y;
    EXPECT_EQ(s.g.tekiz[6], 60);
  }
}

// Launched at y 165 with tekiw1 -20, the bouncer's y ranges from -25 to 185 while x never moves;
// each time tekiw1 reads -20 again, y is back at 165, 41 frames apart.
TEST(Stage1, BouncerComesBackToTheFloorExactlyEveryFortyOneFrames) {
  Squads s(stage1cara, 1000, 1000);
  s.newWave(1, 3, 0, 0, 0);
  s.permitPass(1);
  Game& g = s.g;
  const double x0 = g.tekix[5];
  EXPECT_EQ(g.tekiy[5], 165);
  EXPECT_EQ(g.tekiw1[5], -20);
  double top = 165, bottom = 165;
  std::vector<int> bounces;
  s.fly(5, 100, [&](int f) {
    top = std::min(top, g.tekiy[5]);
    bottom = std::max(bottom, g.tekiy[5]);
    if (g.tekiw1[5] == -20) {  // the frame of a bounce
      bounces.push_back(f);
      EXPECT_EQ(g.tekiy[5], 165);
    }
    EXPECT_EQ(g.tekix[5], x0);
  });
  EXPECT_EQ(top, -25);
  EXPECT_EQ(bottom, 185);
  EXPECT_EQ(bounces, (std::vector<int>{41, 82}));
}

// g.n picks the slot that dive sets up, and tekiw1 and tekiw2 receive the steps that carry the
// dart from (-130, 20) to the ship's place (120, -80) in 50 frames.
TEST(Stage1, BossDartArrivesWhereTheShipWasAfterFiftyFrames) {
  Squads s(stage1cara, 120, -80);
  Game& g = s.g;
  s.put(12, 5, -130, 20, 50);
  g.n = 12;
  dive(g, g.tekiw1, g.tekiw2, 50);
  g.jikix = -300;  // the ship moves away
  int reached = 0;
  const int frames = s.fly(12, 100, [&](int f) {
    if (g.tekiz[12] == 150) {
      reached = f;
      EXPECT_NEAR(g.tekix[12], 120, 1e-9);
      EXPECT_NEAR(g.tekiy[12], -80, 1e-9);
    }
  });
  // Depth climbs 2 per frame from 50, reaching 150 in frame 50, and the slot ends in the frame
  // after.
  EXPECT_EQ(reached, 50);
  EXPECT_EQ(frames, 51);
}
