// Stage 6 enemies: the loopers, the rows of four, the bottom-corner divers, the zigzaggers and the
// boss's sideways bows, by their timelines; and the dispatcher's launches.
#include <gtest/gtest.h>

#include <algorithm>

#include "enemies/enemies.h"
#include "support/squads.h"

using namespace velkaron;
using fixture::Squads;

// Squad 2's slots run from 9 to 12; each permitted pass launches exactly one more member, so after
// the k-th pass slots 9 to 9+k are active (state 1) and the rest still free (0), and each member's
// frame counts down 3, 2, 1, 0 with its place in the squad.
TEST(Stage6, LoopersComeOnePerPermitWithTheRowsOfTheirSlots) {
  Squads s(stage6cara, 1000, 1000);
  Game& g = s.g;
  s.newWave(2, 0, 70, -40, 1);
  for (int k = 0; k < 4; ++k) {
    s.permitPass(2);
    for (int n = 9; n < 13; ++n) EXPECT_EQ(g.tekistate[n], n <= 9 + k ? 1 : 0) << k;
    EXPECT_EQ(g.tekix[9 + k], 70);  // every member starts at the anchor
    EXPECT_EQ(g.tekiy[9 + k], -40);
    EXPECT_EQ(g.tekiframe[9 + k], 3 - k);
  }
}

TEST(Stage6, LooperFliesSmallLoopsOfTwentyFrames) {
  Squads s(stage6cara, 1000, 1000);
  Game& g = s.g;
  s.newWave(1, 0, 0, 0, 0);
  s.permitPass(1);
  // The extremes start at the anchor (0, 0), where the looper begins and returns every 20 frames;
  // over two loops x must span -60 to 40 and y 0 to 100, so the loop reaches further left than
  // right and never crosses to negative y.
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  s.fly(5, 40, [&](int f) {
    minX = std::min(minX, g.tekix[5]), maxX = std::max(maxX, g.tekix[5]);
    minY = std::min(minY, g.tekiy[5]), maxY = std::max(maxY, g.tekiy[5]);
    if (f % 20 == 0) {
      EXPECT_EQ(g.tekix[5], 0) << f;
      EXPECT_EQ(g.tekiy[5], 0) << f;
    }
  });
  EXPECT_EQ(minX, -60);
  EXPECT_EQ(maxX, 40);
  EXPECT_EQ(minY, 0);
  EXPECT_EQ(maxY, 100);
  EXPECT_EQ(g.tekiz[5], 90);
}

TEST(Stage6, RowOfFourIsLaunchedInOneFrameAndMovesAsOne) {
  for (int i : {1, 2}) {
    Squads s(stage6cara, 1000, 1000);
    Game& g = s.g;
    const int first = g.slotend[i - 1];
    // Squad i's first slot is slotend[i-1]; one permitted pass launches all four members, spaced
    // 120 apart around the anchor x of 10: 10+240, 10+120, 10 and 10-120.
    s.newWave(i, 1, 10, -150, 0);
    s.permitPass(i);
    const double xs[] = {250, 130, 10, -110};
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(g.tekistate[first + k], Teki::Active) << i << k;
      EXPECT_EQ(g.tekix[first + k], xs[k]) << i << k;
      EXPECT_EQ(g.tekiy[first + k], -150) << i << k;
      EXPECT_EQ(g.tekiframe[first + k], 3 - k) << i << k;
    }
    EXPECT_EQ(g.squadgo[i], 1);  // the last launch renewed the permit; no slot is left for it
    double lo = -150, hi = -150;
    for (int f = 1; f <= 59; ++f) {
      s.pass(i);
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(g.tekix[first + k], xs[k]);
        EXPECT_EQ(g.tekiy[first + k], g.tekiy[first]);
      }
      lo = std::min(lo, g.tekiy[first]), hi = std::max(hi, g.tekiy[first]);
      // Frame 19 is the far turn, 380 beyond the start, and frame 39 the near one, 20 short of it;
      // lo and hi confirm these are the row's extremes.
      if (f == 19) {
        EXPECT_EQ(g.tekiy[first], -150 + 380);
      }
      if (f == 39) {
        EXPECT_EQ(g.tekiy[first], -150 - 20);
      }
    }
    EXPECT_EQ(lo, -150 - 20);
    EXPECT_EQ(hi, -150 + 380);
  }
}

TEST(Stage6, CornerDiverReaches52AtY102Point5AndPassesTheShipAt152) {
  Squads s(stage6cara, -30, 40);
  Game& g = s.g;
  s.newWave(1, 2, 0, 0, 0);
  g.squadkind[1] = 0;
  // The launch draws the corner and the frame at random, so only their ranges are checked.
  g.random.seed(5);
  s.permitPass(1);
  ASSERT_EQ(g.tekistate[5], Teki::Active);
  const double x0 = g.tekix[5];
  EXPECT_TRUE(x0 == 360 || x0 == -360);
  EXPECT_EQ(g.tekiy[5], 225);
  EXPECT_EQ(g.tekiz[5], 150);
  EXPECT_EQ(g.tekiboss[5], 1);
  EXPECT_GE(g.tekiframe[5], 0);
  EXPECT_LE(g.tekiframe[5], 5);
  double lowest = 225;
  // While x holds, z falls 2 per frame from 150 to 52 by frame 49 (98 / 49); in the next 25 frames
  // z climbs 4 per frame to 152 as x and y close on the ship's (-30, 40), where the slot is freed.
  const int frames = s.fly(5, 200, [&](int f) {
    lowest = std::max(lowest, g.tekiy[5]);
    if (f == 49) {
      EXPECT_EQ(g.tekiz[5], 52);
      EXPECT_EQ(g.tekiy[5], 102.5);
      EXPECT_EQ(g.tekix[5], x0);
      EXPECT_EQ(g.tekiw1[5], 1);
    }
  });
  EXPECT_EQ(frames, 49 + 25);
  EXPECT_EQ(g.tekiz[5], 152);
  EXPECT_NEAR(g.tekix[5], -30, 1e-9);
  EXPECT_NEAR(g.tekiy[5], 40, 1e-9);
  EXPECT_EQ(g.tekistate[5], Teki::Free);
  EXPECT_GT(lowest, 225);  // it sinks at first
}

TEST(Stage6, ZigzaggerFirstLegIsNineFramesEveryLaterLegTen) {
  // (start leg, x change per frame, z change per frame) for the legs in order from the start leg
  struct Leg { double dx, dz; };
  const Leg legs[4] = {{-20, 0}, {0, 2}, {20, 0}, {0, 2}};
  for (int start = 0; start < 4; ++start) {
    Squads s(stage6cara, 1000, 1000);
    Game& g = s.g;
    s.put(6, 3, 0, 0, 60);
    g.tekiw1[6] = 0;
    // tekiw2 holds the leg the zigzagger is in, a number 0 to 3 that indexes legs.
    g.tekiw2[6] = start;
    double x = 0, z = 60;
    s.fly(6, 39, [&](int f) {
      // The first leg covers frames 1 to 9 and each later one 10 frames, wrapping after four; e.g.
      // start 3 at frame 25 gives (3 + 1 + 1) % 4 = 1, a z step of 2.
      const int leg = f <= 9 ? start : (start + 1 + (f - 10) / 10) % 4;
      x += legs[leg].dx, z += legs[leg].dz;
      EXPECT_EQ(g.tekix[6], x) << start << " " << f;
      EXPECT_EQ(g.tekiz[6], z) << start << " " << f;
    });
  }
}

TEST(Stage6, ZigzaggerIsLaunchedAnywhereInARandomLegAndNeverFires) {
  Squads s(stage6cara, 1000, 1000);
  Game& g = s.g;
  g.random.seed(9);
  bool legs[4] = {};
  for (int k = 0; k < 40; ++k) {
    s.newWave(1, 3, 0, 0, 0);
    s.permitPass(1);
    EXPECT_EQ(g.tekiboss[5], 1);
    EXPECT_EQ(g.tekihp[5], 1);
    EXPECT_EQ(g.tekiz[5], 50);
    EXPECT_GE(g.tekix[5], -300);
    EXPECT_LE(g.tekix[5], 299);
    EXPECT_GE(g.tekiy[5], -200);
    EXPECT_LE(g.tekiy[5], 199);
    // The 40 seeded launches must between them start in all four legs.
    legs[static_cast<int>(g.tekiw2[5])] = true;
  }
  EXPECT_TRUE(legs[0] && legs[1] && legs[2] && legs[3]);
}

TEST(Stage6, BossBowEndsBesideTheAimedPointOppositeItsBow) {
  struct Case { double side, endDx, bowDx; };
  for (const Case& c : {Case{0, -25, 300}, Case{1, 25, -300}}) {
    Squads s(stage6cara, 1000, 1000);
    Game& g = s.g;
    const double x0 = 40, y0 = -200, jx = -60, jy = 80;
    s.put(10, 5, x0, y0, 50);
    // The straight steps that reach the aim in 50 frames: (-60 - 40) / 50 = -2 in x and (80 + 200)
    // / 50 = 5.6 in y per frame.
    g.tekiw1[10] = (jx - x0) / 50;
    g.tekiw2[10] = (jy - y0) / 50;
    g.tekiw3[10] = c.side;
    g.tekiw4[10] = 25;
    double bow = 0;
    s.fly(10, 50, [&](int f) {
      // off is the sideways distance from that straight line at frame f; bow keeps the largest by
      // size, with its sign.
      const double off = g.tekix[10] - (x0 + f * (jx - x0) / 50);
      if (std::abs(off) > std::abs(bow)) bow = off;
    });
    // After 50 frames z has gone from 50 to 150, and the end lies 25 beside the aim on the side
    // opposite the bow; ten more frames free the slot.
    EXPECT_EQ(g.tekiz[10], 150);
    EXPECT_NEAR(g.tekix[10], jx + c.endDx, 1e-9);
    EXPECT_NEAR(g.tekiy[10], jy, 1e-9);
    EXPECT_NEAR(bow, c.bowDx, 1e-9);
    s.run(10);
    EXPECT_EQ(g.tekistate[10], Teki::Free);
  }
}

TEST(Stage6, RowsComeOutInOneFrameInAWholeStage) {
  fixture::HeadlessGame h(fixture::squadsDataDir());
  Game& g = h.g;
  fixture::clearedBefore(g, 6);
  ASSERT_TRUE(h.frames(1));
  // Set after the first frame, before any member is launched.
  for (int n = 5; n < 13; ++n) g.tekikind[n] = 1;  // both squads open with a row
  fixture::Launches seen;
  for (int f = 1; f <= 70; ++f) {
    ASSERT_TRUE(h.frames(1));
    seen.note(g, f);
  }
  ASSERT_GT(seen.at[5], 0);
  // All eight slots of both squads share slot 5's launch frame.
  for (int n = 6; n < 13; ++n) EXPECT_EQ(seen.at[n], seen.at[5]) << n;
  for (int i : {1, 2}) {
    const int first = g.slotend[i - 1];
    for (int k = 1; k < 4; ++k) {
      EXPECT_EQ(g.tekix[first + k - 1] - g.tekix[first + k], 120) << i << k;
      EXPECT_EQ(g.tekiy[first + k], g.tekiy[first]) << i << k;
      EXPECT_EQ(g.tekiframe[first + k], 3 - k) << i << k;
    }
  }
}
