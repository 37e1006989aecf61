// Stage 2 enemies by their timelines: loopers, corner raiders, bobbers, the chain and the boss's
// shards.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemies/enemies.h"
#include "platform/headless.h"
#include "support/squads.h"

using namespace velkaron;
using fixture::Squads;

namespace {
// One frame of squad i as the frame update runs it once no banner shows: the timer grants a
// permit when it reaches 8, then the dispatcher runs on the squad's slots.
void frame(Squads& s, int i) {
  Game& g = s.g;
  g.squadtime[i] += 1;
  if (g.squadtime[i] == 8) {
    g.squadtime[i] = 0;
    g.squadgo[i] = 1;
  }
  s.pass(i);
}
}  // namespace

TEST(Stage2, LooperFliesLoopsFromTheAnchor) {
  Squads s(stage2cara, 1000, 1000);
  s.newWave(1, 0, 10, 20, 0);
  s.permitPass(1);
  Game& g = s.g;
  double loX = 0, hiX = 0, loY = 0, hiY = 0;
  s.fly(5, 40, [&](int) {
    loX = std::min(loX, g.tekix[5] - 10), hiX = std::max(hiX, g.tekix[5] - 10);
    loY = std::min(loY, g.tekiy[5] - 20), hiY = std::max(hiY, g.tekiy[5] - 20);
  });
  EXPECT_EQ(loX, -90);
  EXPECT_EQ(hiX, 110);
  EXPECT_EQ(loY, -200);
  EXPECT_EQ(hiY, 0);
  EXPECT_EQ(g.tekix[5], 10);
  EXPECT_EQ(g.tekiy[5], 20);
  EXPECT_EQ(s.fly(5, 200), 61);
}

TEST(Stage2, RaiderEntersHoldsAtFiftyTwoThenAttacks) {
  const struct { int side; double x0, s; } cases[] = {{1, 360, 20}, {0, -360, -20}};
  for (const auto& c : cases) {
    Squads s(stage2cara, 0, 0);
    s.newWave(2, 1, 0, 0, c.side);
    s.permitPass(2);
    Game& g = s.g;
    EXPECT_EQ(g.tekix[9], c.x0);
    EXPECT_EQ(g.tekiy[9], -225);
    EXPECT_EQ(g.tekiz[9], 150);
    int holdFrom = 0, attackFrom = 0;
    const int frames = s.fly(9, 400, [&](int f) {
      if (holdFrom == 0 && g.tekiw1[9] == 1) {
        holdFrom = f;
        EXPECT_EQ(g.tekix[9], c.x0 - 49 * c.s);  // 980 across the view
        EXPECT_EQ(g.tekiy[9], -225 + 49);
      }
      if (holdFrom && !attackFrom) { EXPECT_EQ(g.tekiz[9], 52); }  // in the band where it may fire
      if (attackFrom == 0 && g.tekiw1[9] == 2) {
        attackFrom = f;
        EXPECT_EQ(g.tekix[9], c.x0 + c.s);  // 1000 back: 20 beyond its start
      }
    });
    EXPECT_EQ(holdFrom, 49);
    EXPECT_EQ(attackFrom, 99);
    EXPECT_EQ(frames, 149);  // 50 attack frames: 52 + 100 = 152
    EXPECT_EQ(g.tekiz[9], 152);
    // it steered at the ship (0, 0) at 5 per frame while more than 60 away: from x 380 by 250,
    // from y -176 until within 60
    EXPECT_EQ(g.tekix[9], c.x0 + c.s - 50 * c.s / 4);
    EXPECT_EQ(g.tekiy[9], -56);
  }
}

TEST(Stage2, BobberReversesEveryTwentyFramesAndTurnsBackPastThePlane) {
  Squads s(stage2cara, 0, 0);
  s.put(7, 2, 30, 0, 50);
  Game& g = s.g;
  g.tekiw1[7] = 0;
  g.tekiw2[7] = -1;
  g.tekiw3[7] = 0;
  std::vector<int> reversals;
  double top = 0, bottom = 0, deepest = 0;
  double lastDir = -1;
  const int frames = s.fly(7, 400, [&](int f) {
    if (g.tekiw2[7] != lastDir) reversals.push_back(f);
    lastDir = g.tekiw2[7];
    top = std::min(top, g.tekiy[7]);
    bottom = std::max(bottom, g.tekiy[7]);
    deepest = std::max(deepest, g.tekiz[7]);
    EXPECT_EQ(g.tekix[7], 30);  // within 60 of the ship: no drift
  });
  // up for 19 frames, then down from the 20th, and so on every 20 frames
  EXPECT_EQ(reversals[0], 20);
  EXPECT_EQ(reversals[1], 40);
  EXPECT_EQ(reversals[2], 60);
  EXPECT_EQ(top, -95);
  EXPECT_EQ(bottom, 5);
  EXPECT_EQ(deepest, 151);
  EXPECT_EQ(frames, 203);
}

TEST(Stage2, BobberDriftsTowardsTheShipByOneToFive) {
  Squads s(stage2cara, 0, 0);
  s.put(8, 2, -300, 0, 60);
  Game& g = s.g;
  g.tekiw2[8] = -1;
  for (int f = 0; f < 30; ++f) {
    const double before = g.tekix[8];
    s.run(8);
    const double step = g.tekix[8] - before;
    if (before < -60) {
      EXPECT_GE(step, 1);
      EXPECT_LE(step, 5);
    } else {
      EXPECT_EQ(step, 0);
    }
  }
}

TEST(Stage2, ChainLaunchSpacingAndOnlyTheHeadMayFire) {
  Squads s(stage2cara, 1000, 1000);
  Game& g = s.g;
  s.newWave(1, 3, -101, 61, 0);
  g.squadtime[1] = 7;  // the set-up frame grants the permit
  std::vector<int> launched(4, -1);
  for (int f = 0; f < 80; ++f) {
    frame(s, 1);
    for (int k = 0; k < 4; ++k)
      if (launched[k] < 0 && g.tekistate[5 + k] == Teki::Active) {
        launched[k] = f;
        if (k > 0) {
          // at the head's place of this frame (it moved first), 25 farther away
          EXPECT_EQ(g.tekix[5 + k], g.tekix[5]);
          EXPECT_EQ(g.tekiy[5 + k], g.tekiy[5]);
          EXPECT_NEAR(g.tekiz[5 + k], g.tekiz[5] - 25, 1e-9);
        }
      }
  }
  EXPECT_EQ(launched, (std::vector<int>{0, 1, 25, 49}));
  EXPECT_EQ(g.tekix[5], -51);
  EXPECT_EQ(g.tekiy[5], 30);
  const double noFire[4] = {0, 1, 1, 1};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(g.tekiboss[5 + k], noFire[k]);
    EXPECT_EQ(g.tekihp[5 + k], 8);
    EXPECT_EQ(g.tekiframe[5 + k], k == 0 ? 4 : 3);
  }
}

TEST(Stage2, ChainLinksNeverEndWhileTheHeadFlies) {
  Squads s(stage2cara, 1000, 1000);
  Game& g = s.g;
  s.newWave(2, 3, 0, 0, 1);
  g.squadtime[2] = 7;
  int headEnded = 0;
  for (int f = 1; f <= 2000 && headEnded == 0; ++f) {
    frame(s, 2);
    if (g.tekistate[9] != Teki::Active) {
      headEnded = f;  // the links run after the head: they may end in this very frame
    } else if (f > 60) {
      for (int n = 10; n <= 12; ++n) ASSERT_EQ(g.tekistate[n], Teki::Active) << "frame " << f << " slot " << n;
    }
  }
  EXPECT_NEAR(headEnded, 1843, 3);  // about 920 frames in and as many back
}

TEST(Stage2, ChainLinksFlyStraightOnceTheHeadIsDestroyedAndEndOutOfView) {
  HeadlessPlatform platform;
  Squads s(stage2cara, 1000, 1000);
  Game& g = s.g;
  g.platform = &platform;
  s.newWave(1, 3, 0, 0, 0);
  g.squadtime[1] = 7;
  for (int f = 0; f < 70; ++f) frame(s, 1);
  // two missiles destroy the head (8 hit points) ... put it at 1 and hit it once
  g.tekihp[5] = 1;
  g.misstate[0] = Mis::Flying;
  g.misx[0] = g.tekix[5];
  g.misy[0] = g.tekiy[5] + 5;
  g.misz[0] = g.tekiz[5] + 0.1;
  g.mishit[0] = 0;
  frame(s, 1);
  ASSERT_EQ(g.tekistate[5], Teki::Exploding);
  g.misstate[0] = Mis::Free;
  double vx[3], vz[3];
  for (int k = 0; k < 3; ++k) {
    vx[k] = g.tekiw2[6 + k];
    vz[k] = g.tekiw4[6 + k];
  }
  std::vector<int> ended(3, 0);
  for (int f = 1; f <= 400; ++f) {
    double x[3];
    for (int k = 0; k < 3; ++k) x[k] = g.tekix[6 + k];
    frame(s, 1);
    for (int k = 0; k < 3; ++k) {
      if (ended[k]) continue;
      EXPECT_EQ(g.tekiw2[6 + k], vx[k]);  // frozen velocities
      EXPECT_EQ(g.tekiw4[6 + k], vz[k]);
      if (g.tekistate[6 + k] == Teki::Active) {
        EXPECT_EQ(g.tekix[6 + k], x[k] + vx[k]);
      } else {
        ended[k] = f;
        g.n = 6 + k;
        g.a = 9;
        hamidashi(g);
        EXPECT_TRUE(g.b == 1 || g.tekiz[6 + k] > 150 || g.tekiz[6 + k] < 50);
      }
    }
  }
  for (int k = 0; k < 3; ++k) EXPECT_GT(ended[k], 0) << "link " << k;
}

TEST(Stage2, BossShardSpreadsTwoPerFrame) {
  const struct { double w1, w2; } cases[] = {{-1, 1}, {0, -1}, {1, 0}, {0, 0}};
  for (const auto& c : cases) {
    Squads s(stage2cara, 1000, 1000);
    s.put(11, 5, 40, -60, 50);
    s.g.tekiw1[11] = c.w1;
    s.g.tekiw2[11] = c.w2;
    EXPECT_EQ(s.fly(11, 100), 51);
    EXPECT_EQ(s.g.tekix[11], 40 + 102 * c.w1);
    EXPECT_EQ(s.g.tekiy[11], -60 + 102 * c.w2);
    EXPECT_EQ(s.g.tekiz[11], 152);
  }
}
