// Stage 5 enemies: the corner divers, the bobbers, the floor hoppers, the leapers and the boss's
// bouncers, by their timelines; and the dispatcher's launches.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "enemies/enemies.h"
#include "support/squads.h"

using namespace velkaron;
using fixture::Squads;

TEST(Stage5, DiverTurnsAt54AndAt150AndEndsAfter123Frames) {
  struct Case { int side; double x0, jx, jy; };
  const Case cases[] = {{1, 360, -40, 100}, {0, -360, 120, -80}};
  for (const Case& c : cases) {
    Squads s(stage5cara, c.jx, c.jy);
    Game& g = s.g;
    s.newWave(1, 0, 0, 0, c.side);
    s.g.squadkind[1] = 3;
    s.permitPass(1);
    ASSERT_EQ(g.tekistate[5], Teki::Active);
    EXPECT_EQ(g.tekix[5], c.x0);
    EXPECT_EQ(g.tekiy[5], -225);
    EXPECT_EQ(g.tekiz[5], 150);
    EXPECT_EQ(g.tekiboss[5], 0);
    int dive = 0, retreat = 0;
    const int frames = s.fly(5, 200, [&](int f) {
      if (!dive && g.tekiw1[5] == 1) {
        dive = f;
        EXPECT_EQ(g.tekiz[5], 54);
        EXPECT_EQ(g.tekix[5], c.x0);  // it keeps its x and y while it enters
        EXPECT_EQ(g.tekiy[5], -225);
      }
      if (!retreat && g.tekiw1[5] == 2) {
        retreat = f;
        EXPECT_EQ(g.tekiz[5], 150);
        // one 25th of the way short of where the ship was
        EXPECT_NEAR(g.tekix[5], c.jx - (c.jx - c.x0) / 25, 1e-9);
        EXPECT_NEAR(g.tekiy[5], c.jy - (c.jy + 225) / 25, 1e-9);
      }
    });
    EXPECT_EQ(dive, 48) << c.side;
    EXPECT_EQ(retreat, 72) << c.side;
    EXPECT_EQ(frames, 123) << c.side;
    EXPECT_EQ(g.tekiz[5], 48);
    EXPECT_EQ(g.tekistate[5], Teki::Free);
    EXPECT_EQ(g.tekikind[5], 3);
  }
}

TEST(Stage5, DiverRetreatsAtHalfItsDiveVelocityAndBouncesOffTheFloor) {
  Squads s(stage5cara, 360, 150);  // the dive heads straight down, 15 per frame
  Game& g = s.g;
  s.newWave(1, 0, 0, 0, 1);
  s.permitPass(1);
  std::vector<double> ys;
  s.fly(5, 200, [&](int f) {
    if (f > 72) ys.push_back(g.tekiy[5]);
  });
  // 135 at the ship's plane, then 7.5 per frame down until it ends below the floor, then back up
  const std::vector<double> first = {142.5, 150, 157.5, 165, 172.5, 165, 157.5};
  ASSERT_GE(ys.size(), first.size());
  EXPECT_EQ(std::vector<double>(ys.begin(), ys.begin() + first.size()), first);
  EXPECT_EQ(*std::max_element(ys.begin(), ys.end()), 172.5);
  EXPECT_EQ(ys.back(), 172.5 - 7.5 * (ys.size() - 5));
}

TEST(Stage5, BobberClimbs140ThenSwings150) {
  Squads s(stage5cara, 1000, 1000);
  Game& g = s.g;
  s.newWave(2, 1, -30, 60, 0);
  s.permitPass(2);
  EXPECT_EQ(g.tekix[9], -30);
  EXPECT_EQ(g.tekiy[9], 60);
  EXPECT_EQ(g.tekiframe[9], 1);
  EXPECT_EQ(g.tekihp[9], 2);
  const std::vector<std::pair<int, double>> marks = {{14, 60 - 140}, {29, 60 + 10}, {44, 60 - 140}, {59, 60 + 10}};
  int k = 0;
  double lo = 60, hi = 60;
  s.fly(9, 59, [&](int f) {
    lo = std::min(lo, g.tekiy[9]), hi = std::max(hi, g.tekiy[9]);
    if (f == marks[k].first) {
      EXPECT_EQ(g.tekiy[9], marks[k++].second) << f;
    }
  });
  EXPECT_EQ(k, 4);
  EXPECT_EQ(lo, 60 - 140);
  EXPECT_EQ(hi, 60 + 10);
  EXPECT_EQ(g.tekix[9], -30);
}

TEST(Stage5, HopperComesBackExactlyTo165AtEveryBounceAndTurns) {
  Squads s(stage5cara, 1000, 1000);
  Game& g = s.g;
  s.newWave(1, 2, 0, 0, 0);
  g.random.seed(3);
  s.permitPass(1);
  ASSERT_EQ(g.tekistate[5], Teki::Active);
  EXPECT_EQ(g.tekiy[5], 165);
  EXPECT_EQ(g.tekiboss[5], 1);
  EXPECT_EQ(g.tekiw2[5], -30);
  const double x0 = g.tekix[5];
  const double dir0 = g.tekiw1[5] == 0 ? 1 : -1;
  double top = 165, bottom = 165;
  s.fly(5, 93, [&](int f) {
    top = std::min(top, g.tekiy[5]), bottom = std::max(bottom, g.tekiy[5]);
    if (f % 31 == 0) {
      EXPECT_EQ(g.tekiy[5], 165) << f;
      const int hops = f / 31;
      // 310 sideways per hop, turning at every bounce
      EXPECT_EQ(g.tekix[5], x0 + dir0 * (hops % 2 ? 310 : 0)) << f;
    }
    if (f % 31 == 30) {  // the lowest point, just before the bounce
      EXPECT_EQ(g.tekiy[5], 195) << f;
    }
  });
  EXPECT_EQ(top, -45);
  EXPECT_EQ(bottom, 195);
}

TEST(Stage5, LeaperWaitsRisesTowardsTheShipAndDropsBackTo165) {
  Squads s(stage5cara, 1000, 0);
  Game& g = s.g;
  s.newWave(1, 3, 0, 0, 0);
  g.random.seed(11);
  s.permitPass(1);
  ASSERT_EQ(g.tekistate[5], Teki::Active);
  EXPECT_EQ(g.tekiboss[5], 1);
  EXPECT_EQ(g.tekihp[5], 3);
  g.tekix[5] = -200;
  double z = g.tekiz[5];
  s.fly(5, 104, [&](int f) {
    const int t = (f - 1) % 52 + 1;  // frame within the cycle
    const bool rising = t > 20 && t <= 36;
    if (rising) {
      EXPECT_GE(g.tekiz[5] - z, 0) << f;
      EXPECT_LE(g.tekiz[5] - z, 2) << f;
      EXPECT_EQ(g.tekiframe[5], 4) << f;
      EXPECT_EQ(g.tekiy[5], 165 - 20 * (t - 20)) << f;
    } else {
      EXPECT_EQ(g.tekiz[5], z) << f;  // no nearer while it waits or falls
    }
    if (t == 52) {
      EXPECT_EQ(g.tekiy[5], 165) << f;
      EXPECT_EQ(g.tekiframe[5], 3) << f;
    }
    if (t <= 20) {
      EXPECT_EQ(g.tekiy[5], 165) << f;
    }
    z = g.tekiz[5];
  });
  // two rises of 16 frames steer 5 per frame towards the ship's x
  EXPECT_EQ(g.tekix[5], -200 + 2 * 16 * 5);
}

TEST(Stage5, BossBouncerReturnsTo165AndReaimsAtEveryBounce) {
  Squads s(stage5cara, 300, 0);
  Game& g = s.g;
  s.put(12, 5, -100, 165, 50);
  g.tekiw1[12] = -20;
  g.tekiw2[12] = 5;
  double top = 165;
  s.fly(12, 123, [&](int f) {
    top = std::min(top, g.tekiy[12]);
    if (f % 41 == 0) {
      EXPECT_EQ(g.tekiy[12], 165) << f;
    }
    if (f == 40) g.jikix = -1000;  // the ship goes to the far left before the first bounce
  });
  EXPECT_EQ(top, -45);
  // 41 frames to the right, then the aim taken at the bounce turns it left
  EXPECT_EQ(g.tekix[12], -100 + 41 * 5 - 82 * 5);
  EXPECT_EQ(g.tekiw2[12], -5);
  EXPECT_GE(g.tekiz[12], 50);
  EXPECT_LE(g.tekiz[12], 50 + 123);
}

TEST(Stage5, AtTheBossTimeTheWaveRunsOutAndTheSlotsPassToTheBoss) {
  fixture::HeadlessGame h(fixture::squadsDataDir());
  Game& g = h.g;
  fixture::clearedBefore(g, 5);
  int f = 0;
  for (; g.tekistate[5] != Teki::Active && f < 100; ++f) ASSERT_TRUE(h.frames(1));
  ASSERT_EQ(g.tekistate[5], Teki::Active);
  ASSERT_EQ(g.tekistate[8], Teki::Free);
  g.stagetime = g.bosstime;  // the next frame is past the boss time
  bool lateLaunch = false;
  for (f = 0; g.bannermode != Banner::BossWarning && f < 400; ++f) {
    ASSERT_TRUE(h.frames(1));
    if (g.tekistate[8] == Teki::Active && g.tekikind[8] == 0) lateLaunch = true;
    for (int n = 5; n < 13; ++n) {
      if (g.tekistate[n] == Teki::Free && g.tekiout[n] == 1) {
        EXPECT_EQ(g.tekikind[n], 5) << n;  // every slot that ends is handed to the boss
      }
    }
  }
  EXPECT_TRUE(lateLaunch);  // members not yet launched still came out
  ASSERT_EQ(g.bannermode, Banner::BossWarning) << "the warning starts once the squads are empty";
  for (int n = 5; n < 13; ++n) {
    EXPECT_EQ(g.tekistate[n], Teki::Free) << n;
    EXPECT_EQ(g.tekikind[n], 5) << n;
  }
  // the boss of stage 5 fills the slots with its bouncers, which the dispatcher moves
  int bouncer = 0;
  for (f = 0; !bouncer && f < 600; ++f) {
    ASSERT_TRUE(h.frames(1));
    for (int n = 5; n < 13 && !bouncer; ++n) {
      if (g.tekistate[n] == Teki::Active) bouncer = n;
    }
  }
  ASSERT_GT(bouncer, 0);
  EXPECT_EQ(g.tekikind[bouncer], 5);
  const double y = g.tekiy[bouncer];
  ASSERT_TRUE(h.frames(1));
  EXPECT_EQ(g.tekiy[bouncer], y - 20);  // the first step of its bounce, up by 20
}
