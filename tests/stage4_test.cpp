// Stage 4 enemies: the diagonal weavers, the homers, the crossing pairs, the tilted chain and the
// boss's bowed projectile, by their timelines; and the dispatcher's launches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "enemies/enemies.h"
#include "support/squads.h"

using namespace velkaron;
using fixture::Squads;

TEST(Stage4, WeaverOnADiagonalByItsSide) {
  struct Case { int side; double w1, w2, firstDx, firstDy, minX, maxX, minY, maxY; };
  const Case cases[] = {
      // side 0 moves right and up first, side 1 left and up first; both weave 105/120.
      {0, 0, 15, 14, -14, -120, 105, -105, 120},
      {1, 1, -15, -14, -14, -105, 120, -105, 120},
  };
  for (const Case& c : cases) {
    Squads s(stage4cara, 1000, 1000);
    s.newWave(1, 0, 40, -100, c.side);
    s.permitPass(1);
    Game& g = s.g;
    ASSERT_EQ(g.tekistate[5], Teki::Active);
    EXPECT_EQ(g.tekix[5], 40);
    EXPECT_EQ(g.tekiy[5], -50);  // half the anchor's y
    EXPECT_EQ(g.tekiw1[5], c.w1);
    EXPECT_EQ(g.tekiw2[5], c.w2);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    s.fly(5, 60, [&](int f) {
      const double dx = g.tekix[5] - 40, dy = g.tekiy[5] + 50;
      if (f == 1) {
        EXPECT_EQ(dx, c.firstDx) << c.side;
        EXPECT_EQ(dy, c.firstDy) << c.side;
      }
      minX = std::min(minX, dx), maxX = std::max(maxX, dx);
      minY = std::min(minY, dy), maxY = std::max(maxY, dy);
    });
    EXPECT_EQ(minX, c.minX) << c.side;
    EXPECT_EQ(maxX, c.maxX) << c.side;
    EXPECT_EQ(minY, c.minY) << c.side;
    EXPECT_EQ(maxY, c.maxY) << c.side;
    // one period of 60 frames brings it back over its start, 60 nearer
    EXPECT_EQ(g.tekix[5], 40);
    EXPECT_EQ(g.tekiy[5], -50);
    EXPECT_EQ(g.tekiz[5], 110);
  }
}

TEST(Stage4, WeaverEndsPastTheShipsPlane) {
  Squads s(stage4cara, 1000, 1000);
  s.newWave(1, 0, 0, 0, 0);
  s.g.squadkind[1] = 2;
  s.permitPass(1);
  EXPECT_EQ(s.fly(5, 200), 101);  // 50 + 101 = 151
  EXPECT_EQ(s.g.tekistate[5], Teki::Free);
  EXPECT_EQ(s.g.tekikind[5], 2);  // the kind drawn for the squad's next wave
}

TEST(Stage4, HomerChasesTheShipAtFourAndNeverFires) {
  Squads s(stage4cara, 100, -60);
  Game& g = s.g;
  s.newWave(2, 1, 0, 0, 0);
  g.random.seed(7);
  s.permitPass(2);
  ASSERT_EQ(g.tekistate[9], Teki::Active);
  EXPECT_EQ(g.tekiboss[9], 1);
  EXPECT_EQ(g.tekiframe[9], 1);
  EXPECT_EQ(g.tekihp[9], 2);
  // the start is drawn: x -300..299, y -200..199, whole numbers
  EXPECT_GE(g.tekix[9], -300);
  EXPECT_LE(g.tekix[9], 299);
  EXPECT_GE(g.tekiy[9], -200);
  EXPECT_LE(g.tekiy[9], 199);
  // put it at a known place and watch it close in
  g.tekix[9] = -300;
  g.tekiy[9] = 200;
  s.fly(9, 10);
  EXPECT_EQ(g.tekix[9], -260);
  EXPECT_EQ(g.tekiy[9], 160);
  s.fly(9, 80);
  EXPECT_GE(g.tekix[9], 100 - 60);  // stops closing in within 60
  EXPECT_LT(g.tekix[9], 100 - 60 + 4);
  EXPECT_LE(g.tekiy[9], -60 + 60);
  EXPECT_GT(g.tekiy[9], -60 + 60 - 4);
  EXPECT_EQ(g.tekiz[9], 140);
}

TEST(Stage4, PairsAreLaunchedInOneFrameAndCrossEachOther) {
  for (int i : {1, 2}) {
    Squads s(stage4cara, 1000, 1000);
    Game& g = s.g;
    const int odd = i == 1 ? 5 : 9, even = odd + 1;
    s.newWave(i, 2, 30, 20, 0);
    s.permitPass(i);
    EXPECT_EQ(g.tekistate[odd], Teki::Active);
    EXPECT_EQ(g.tekistate[even], Teki::Active);
    EXPECT_EQ(g.tekistate[odd + 2], Teki::Free);
    EXPECT_EQ(g.squadgo[i], 0);
    EXPECT_EQ(g.tekix[odd], 110);
    EXPECT_EQ(g.tekix[even], -50);
    EXPECT_EQ(g.tekiy[odd], 20);
    EXPECT_EQ(g.tekiw2[odd], 1);
    EXPECT_EQ(g.tekiw2[even], -1);
    EXPECT_EQ(g.tekiframe[odd], 2);
    // the odd one goes left first, the even one right, 190 in 19 frames, then 200 each way
    for (int f = 1; f <= 19; ++f) {
      s.run(odd);
      s.run(even);
    }
    EXPECT_EQ(g.tekix[odd], 110 - 190);
    EXPECT_EQ(g.tekix[even], -50 + 190);
    for (int f = 1; f <= 20; ++f) {
      s.run(odd);
      s.run(even);
    }
    EXPECT_EQ(g.tekix[odd], 110 - 190 + 200);
    EXPECT_EQ(g.tekix[even], -50 + 190 - 200);
    // the second pair at the next permit
    s.permitPass(i);
    EXPECT_EQ(g.tekistate[odd + 2], Teki::Active);
    EXPECT_EQ(g.tekistate[even + 2], Teki::Active);
    EXPECT_EQ(g.tekix[odd + 2], 110);
    EXPECT_EQ(g.tekix[even + 2], -50);
    EXPECT_EQ(g.tekiz[odd], 50 + 39 + 1);  // the first pair moved on in the pass
  }
}

TEST(Stage4, ChainHeadAndLinksAreLaunchedFromTheHalvedAnchor) {
  Squads s(stage4cara, 1000, 1000);
  Game& g = s.g;
  s.newWave(1, 3, -101, 77, 1);
  g.squadtime[1] = 0;
  s.permitPass(1);
  EXPECT_EQ(g.tekistate[5], Teki::Active);
  EXPECT_EQ(g.tekistate[6], Teki::Free);
  EXPECT_EQ(g.tekix[5], -51);  // floor(-50.5)
  EXPECT_EQ(g.tekiy[5], 38);
  EXPECT_EQ(g.tekiz[5], 50);
  EXPECT_EQ(g.tekiframe[5], 4);
  EXPECT_EQ(g.tekihp[5], 8);
  EXPECT_EQ(g.tekiboss[5], 0);
  EXPECT_EQ(g.squadtime[1], 7);  // the first link follows in the next frame
  s.permitPass(1);               // the head moves first, then the link starts from it
  EXPECT_EQ(g.tekistate[6], Teki::Active);
  EXPECT_EQ(g.tekix[6], -51);
  EXPECT_EQ(g.tekiy[6], 38);
  EXPECT_DOUBLE_EQ(g.tekiz[6], 50.1 - 25);
  EXPECT_EQ(g.tekiframe[6], 3);
  EXPECT_EQ(g.tekihp[6], 8);
  EXPECT_EQ(g.tekiboss[6], 1);  // only the head may fire
  EXPECT_EQ(g.tekiw2[6], -20);
  EXPECT_EQ(g.squadtime[1], -16);  // the next links 24 frames apart
}

TEST(Stage4, ChainLinkCirclesInATiltedPlane) {
  struct Case { int side; double ySign; };
  for (const Case& c : {Case{1, -1}, Case{0, +1}}) {
    Squads s(stage4cara, 1000, 1000);
    Game& g = s.g;
    g.squadside[1] = c.side;
    s.put(5, 3, 0, 0, 100);  // the head
    g.tekiw1[5] = 0;
    s.put(6, 3, 10, 20, 75);  // a link
    g.tekiw1[6] = 0, g.tekiw2[6] = -20, g.tekiw3[6] = 0, g.tekiw4[6] = 0;
    double minX = 0, maxX = 0, maxZ = 0;
    for (int f = 1; f <= 80; ++f) {
      s.run(5);
      s.run(6);
      const double dx = g.tekix[6] - 10;
      EXPECT_EQ(g.tekiy[6] - 20, c.ySign * dx) << f;  // as much vertically as sideways
      minX = std::min(minX, dx), maxX = std::max(maxX, dx);
      // depth relative to the head's drift of 0.1 per frame
      maxZ = std::max(maxZ, g.tekiz[6] - 75 - 0.1 * f);
    }
    EXPECT_EQ(minX, -190);
    EXPECT_EQ(maxX, 210);
    EXPECT_NEAR(maxZ, 40, 1e-9);
    EXPECT_EQ(g.tekistate[6], Teki::Active);
    EXPECT_EQ(g.tekiw2[6], -20);  // one period of 80 frames
  }
}

TEST(Stage4, ChainLinksFlyStraightOnceTheHeadIsGoneAndEndOutOfView) {
  for (double headState : {0.0, 2.0}) {
    Squads s(stage4cara, 1000, 1000);
    Game& g = s.g;
    g.squadside[1] = 1;
    s.put(5, 3, 0, 0, 100);
    g.tekiw1[5] = 0;
    s.put(7, 3, 0, 0, 90);
    g.tekiw1[7] = 0, g.tekiw2[7] = 13, g.tekiw3[7] = 1, g.tekiw4[7] = 7;
    g.tekistate[5] = headState;  // the head exploding or gone
    g.tekiw1[5] = 1;             // and receding when it went
    double x = 0, y = 0, z = 90;
    const int frames = s.fly(7, 500, [&](int) {
      x += 13, y -= 13, z += 0.7 - 0.1;
      EXPECT_EQ(g.tekiw2[7], 13);
      EXPECT_EQ(g.tekiw4[7], 7);
    });
    EXPECT_EQ(g.tekistate[7], Teki::Free) << headState;
    EXPECT_EQ(g.tekix[7], x);
    EXPECT_EQ(g.tekiy[7], y);
    // it ends in the first frame in which its view x, with the margin of 4 x 9, passes 360
    const double sx = g.tekiz[7] / 150 * g.tekix[7];
    EXPECT_GT(sx + 36, 360) << headState;
    const double before = (g.tekiz[7] - 0.6) / 150 * (g.tekix[7] - 13);
    EXPECT_LE(before + 36, 360) << headState;
    EXPECT_LT(frames, 40);
  }
}

TEST(Stage4, ChainLinkWithoutItsHeadEndsWhenItsDepthLeavesTheBand) {
  Squads s(stage4cara, 1000, 1000);
  Game& g = s.g;
  s.put(5, 3, 0, 0, 100);
  g.tekistate[5] = Teki::Free;
  g.tekiw1[5] = 0;
  s.put(6, 3, 0, 0, 149);
  g.tekiw2[6] = 0, g.tekiw4[6] = 5;
  EXPECT_EQ(s.fly(6, 10), 2);  // 149.6, then 150.2
}

TEST(Stage4, ChainLinksNeverEndWhileTheHeadFlies) {
  Squads s(stage4cara, 1000, 1000);
  Game& g = s.g;
  s.put(5, 3, 0, 0, 60);
  g.tekiw1[5] = 0;
  s.put(8, 3, 250, 250, 140);  // far out of view and near the ship's plane
  g.tekiw1[8] = 0, g.tekiw2[8] = 20, g.tekiw3[8] = 0, g.tekiw4[8] = 0;
  for (int f = 1; f <= 300; ++f) {
    s.run(5);
    s.run(8);
  }
  EXPECT_EQ(g.tekistate[8], Teki::Active);
  EXPECT_GT(g.tekiz[8], 150);
}

TEST(Stage4, ChainHeadTurnsShortOfTheShipAndEndsOnItsWayBack) {
  Squads s(stage4cara, 1000, 1000);
  Game& g = s.g;
  s.put(5, 3, 0, 0, 50);
  g.tekiw1[5] = 0;
  double deepest = 0;
  int turned = 0;
  const int frames = s.fly(5, 3000, [&](int f) {
    deepest = std::max(deepest, g.tekiz[5]);
    if (!turned && g.tekiw1[5] == 1) turned = f;
  });
  EXPECT_GT(deepest, 142);
  EXPECT_LT(deepest, 142.2);
  EXPECT_NEAR(turned, 921, 1);
  EXPECT_NEAR(frames, 2 * 921, 2);
  EXPECT_LT(g.tekiz[5], 50);
}

TEST(Stage4, BowedProjectileArrivesAboveTheAimedPoint) {
  Squads s(stage4cara, 1000, 1000);
  Game& g = s.g;
  const double x0 = -120, y0 = -300, jx = 80, jy = 100;
  s.put(9, 5, x0, y0, 50);
  g.tekiw1[9] = (jx - x0) / 100;
  g.tekiw2[9] = (jy - y0) / 100;
  g.tekiw3[9] = 12.5;
  double sink = 0;
  s.fly(9, 100, [&](int f) {
    sink = std::max(sink, g.tekiy[9] - (y0 + f * (jy - y0) / 100));
  });
  EXPECT_EQ(g.tekistate[9], Teki::Active);
  EXPECT_EQ(g.tekiz[9], 150);
  EXPECT_NEAR(g.tekix[9], jx, 1e-9);
  EXPECT_NEAR(g.tekiy[9], jy - 12.5, 1e-9);
  EXPECT_NEAR(sink, 306.25, 1e-9);
  s.run(9);
  EXPECT_EQ(g.tekistate[9], Teki::Free);
}

TEST(Stage4, BossProjectileSlotsAreMovedButNeverLaunched) {
  Squads s(stage4cara, 1000, 1000);
  Game& g = s.g;
  s.newWave(1, 5, 0, 0, 0);
  s.permitPass(1);
  for (int n = 5; n < 9; ++n) EXPECT_EQ(g.tekistate[n], Teki::Free);
  EXPECT_EQ(g.squadgo[1], 1);  // the permit waits
}

TEST(Stage4, PastTheBossTimeAnEndingSlotTakesTheBossKind) {
  Squads s(stage4cara, 1000, 1000);
  Game& g = s.g;
  g.stagetime = 5001;
  s.newWave(1, 2, 0, 0, 0);
  g.squadkind[1] = 1;
  s.permitPass(1);
  g.tekiz[5] = 150;
  s.run(5);
  EXPECT_EQ(g.tekistate[5], Teki::Free);
  EXPECT_EQ(g.tekikind[5], 5);
  // the partner not yet ended keeps its kind and flies on
  EXPECT_EQ(g.tekikind[6], 2);
  EXPECT_EQ(g.tekistate[6], Teki::Active);
}

// Whole stages, run frame by frame through the play mode.

TEST(Stages4To6, FirstWaveIsKindZeroInBothSquadsSetUpInOneFrame) {
  for (int stage : {4, 5, 6}) {
    fixture::HeadlessGame h(fixture::squadsDataDir());
    Game& g = h.g;
    fixture::clearedBefore(g, stage);
    ASSERT_TRUE(h.frames(1));
    ASSERT_EQ(g.stage, stage);
    ASSERT_EQ(g.bannermode, Banner::Stage);
    for (int n = 5; n < 13; ++n) EXPECT_EQ(g.tekikind[n], 0) << stage << " slot " << n;
    fixture::Launches seen;
    int bannerGone = 0;
    for (int f = 1; f <= 70; ++f) {
      ASSERT_TRUE(h.frames(1));
      if (!bannerGone && g.bannermode == Banner::None) bannerGone = f;
      seen.note(g, f);
    }
    ASSERT_GT(bannerGone, 0);
    // both squads' first members come in the same frame, 8 frames into the play after the banner
    EXPECT_EQ(seen.at[5], bannerGone + 7) << stage;
    EXPECT_EQ(seen.at[9], seen.at[5]) << stage;
    EXPECT_EQ(g.tekikind[5], 0) << stage;
    EXPECT_EQ(g.tekikind[9], 0) << stage;
    // and they are the stage's kind 0: stage 4 weavers, stage 5 corner divers, stage 6 loopers
    if (stage == 4) {
      EXPECT_EQ(g.tekiframe[5], 0);
    } else if (stage == 5) {
      EXPECT_EQ(std::abs(g.tekix[5]), 360);
      EXPECT_EQ(g.tekiy[5], -225);
    } else {
      EXPECT_EQ(g.tekiframe[5], 3);
      EXPECT_EQ(g.tekiframe[9], 3);
    }
  }
}

TEST(Stage4, ChainAndPairsComeOutOnTheirOwnSpacing) {
  fixture::HeadlessGame h(fixture::squadsDataDir());
  Game& g = h.g;
  fixture::clearedBefore(g, 4);
  ASSERT_TRUE(h.frames(1));
  for (int n = 5; n < 9; ++n) g.tekikind[n] = 3;   // squad 1 opens with a chain
  for (int n = 9; n < 13; ++n) g.tekikind[n] = 2;  // squad 2 with pairs
  fixture::Launches seen;
  for (int f = 1; f <= 150; ++f) {
    ASSERT_TRUE(h.frames(1));
    seen.note(g, f);
    if (seen.at[6] == f) {  // a link starts where the head is, 25 farther away
      EXPECT_EQ(g.tekix[6], g.tekix[5]);
      EXPECT_EQ(g.tekiy[6], g.tekiy[5]);
      EXPECT_NEAR(g.tekiz[6], g.tekiz[5] - 25, 1e-9);
    }
  }
  ASSERT_GT(seen.at[5], 0);
  EXPECT_EQ(seen.at[6], seen.at[5] + 1);
  EXPECT_EQ(seen.at[7], seen.at[6] + 24);
  EXPECT_EQ(seen.at[8], seen.at[7] + 24);
  EXPECT_EQ(g.tekiboss[5], 0);  // only the head may fire
  for (int n = 6; n < 9; ++n) EXPECT_EQ(g.tekiboss[n], 1);
  EXPECT_EQ(seen.at[9], seen.at[5]);
  EXPECT_EQ(seen.at[10], seen.at[9]);
  EXPECT_EQ(seen.at[11], seen.at[9] + 8);
  EXPECT_EQ(seen.at[12], seen.at[11]);
}
