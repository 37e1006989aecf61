// One frame of play: banners, stripes, ground-object launches, the squads' wave set-up, enemy
// shots, item drops and the frame skip, as `main` runs them.
#include <gtest/gtest.h>

#include <cmath>

#include "play/play.h"
#include "support/play_world.h"

using namespace velkaron;
using playtest::PlayGame;
using playtest::quiet;

namespace {
int activeStripes(const Game& g) {
  int c = 0;
  for (int k = 0; k < 3; ++k) c += g.linestate[k] == 1;
  return c;
}
}  // namespace

TEST(PlayStripes, FollowTheirLawAndThreeAreAlwaysUnderWay) {
  PlayGame p;
  Game& g = p.g();
  quiet(g);
  main(g);  // the first play frame launches stripe 0 at z 50
  ASSERT_EQ(g.linestate[0], 1);
  EXPECT_EQ(g.linez[0], 50);
  EXPECT_EQ(activeStripes(g), 1);
  for (int k = 1; k <= 29; ++k) {
    main(g);
    EXPECT_NEAR(g.linez[0], 50 + 2 * k + 0.05 * k * (k - 1), 1e-9) << k;
    EXPECT_EQ(activeStripes(g), k < 10 ? 1 : k < 20 ? 2 : 3) << k;
  }
  EXPECT_NEAR(g.linez[0], 148.6, 1e-9);
  // The 30th frame takes it to 153.5, where it ends, and the freed slot is refilled at once.
  main(g);
  EXPECT_EQ(g.linestate[0], 1);
  EXPECT_EQ(g.linez[0], 50);
  EXPECT_EQ(g.linev[0], 0);
  for (int f = 31; f < 400; ++f) {
    main(g);
    ASSERT_EQ(activeStripes(g), 3) << f;
  }
}

TEST(PlayStripes, AStripeEndsAt153AndAHalf) {
  PlayGame p;
  Game& g = p.g();
  g.linestate = {}, g.linestate[1] = 1;
  g.linez[1] = 148.6, g.linev[1] = 2.9;
  g.linewait = 4;  // no launch in this frame
  moveStripes(g);
  EXPECT_NEAR(g.linez[1], 153.5, 1e-9);
  EXPECT_EQ(g.linestate[1], 0);
  EXPECT_EQ(g.linewait, 5);
  // Only one launch per frame, into the first free slot.
  g.linestate = {};
  g.linewait = 9;
  moveStripes(g);
  EXPECT_EQ(activeStripes(g), 0);
  EXPECT_EQ(g.linewait, 0);
  moveStripes(g);
  EXPECT_EQ(g.linestate[0], 1);
  EXPECT_EQ(activeStripes(g), 1);
}

TEST(PlayBanner, TheStageBannerLasts50FramesAndThenTheMusicStarts) {
  PlayGame p;
  Game& g = p.g();
  g.sbossmode = Sboss::Falling;  // no ground objects
  g.tekistate.fill(0);
  for (int f = 1; f <= 49; ++f) {
    main(g);
    ASSERT_EQ(g.bannermode, Banner::Stage) << f;
    EXPECT_EQ(g.bannerblink, f % 10) << f;
  }
  EXPECT_FALSE(p.h->logged("music open midi\\music1.mid"));
  main(g);
  EXPECT_EQ(g.bannermode, Banner::None);
  EXPECT_EQ(g.stagetime, 50);
  EXPECT_TRUE(p.h->logged("music open midi\\music1.mid"));
}

TEST(PlayBanner, TheLastBossPlaysItsOwnTrack) {
  PlayGame p;
  Game& g = p.g();
  for (int s = 2; s <= 7; ++s) stagesakusei(g);
  g.bannertime = 1;
  g.bgmok = 0;
  p.h->platform.events.clear();
  runBanners(g);
  EXPECT_TRUE(p.h->logged("music open midi\\musicbb.mid"));
}

TEST(PlayBanner, TheBossWarningLasts100FramesAndStartsTheFight) {
  PlayGame p;
  Game& g = p.g();
  quiet(g);
  // As the boss check leaves it in the first frame of the warning.
  g.bannermode = Banner::BossWarning, g.bannertime = 100, g.bannerblink = 0;
  for (int f = 1; f <= 99; ++f) {
    runBanners(g);
    ASSERT_EQ(g.bannermode, Banner::BossWarning) << f;
    EXPECT_EQ(g.bannerblink, f % 20) << f;
    EXPECT_NE(g.bossmode, BossMode::Fighting) << f;
  }
  g.bgmok = 0;
  runBanners(g);
  EXPECT_EQ(g.bannermode, Banner::None);
  EXPECT_EQ(g.bossmode, BossMode::Fighting);
  EXPECT_TRUE(p.h->logged("music open midi\\musicb.mid"));
}

TEST(PlayGroundObjects, AFreeSlotIsRefilledWithAChanceOfOneInTen) {
  struct Case {
    double bossmode;
    int32_t sbossmode;
    bool launches;
  };
  const Case cases[] = {{0, 0, true}, {2, 0, true}, {3, 0, false}, {5, 0, false}, {0, 2, false}};
  for (const Case& c : cases) {
    PlayGame p;
    Game& g = p.g();
    g.bossmode = c.bossmode, g.sbossmode = c.sbossmode;
    g.chijohp = 3, g.chijoy = 160;
    int launched = 0;
    for (int f = 0; f < 60; ++f) {
      g.tekistate.fill(0);  // every ground slot free
      Random expect = g.random;
      runGroundObjects(g);
      for (int n = 0; n <= 4; ++n) {
        const bool draw = std::floor(expect.next() * 10) == 0;
        if (draw && c.launches) {
          ++launched;
          ASSERT_EQ(g.tekistate[n], Teki::Active);
          EXPECT_EQ(g.tekisheet[n], 0);
          EXPECT_EQ(g.tekihp[n], 3);
          EXPECT_EQ(g.tekiv[n], 0);
          EXPECT_EQ(g.tekix[n], std::floor(expect.next() * 800) - 400);
          EXPECT_EQ(g.tekiy[n], 160);
          EXPECT_EQ(g.tekiz[n], 50);
        } else {
          EXPECT_EQ(g.tekistate[n], Teki::Free);
        }
      }
      // Both sequences of draws stay in step: the x is drawn only for a launch.
      EXPECT_EQ(g.rnd(), expect.next());
    }
    if (c.launches) {
      EXPECT_GT(launched, 0);
    }
  }
}

TEST(PlaySquads, AnEmptySquadSetsUpANewWaveEvery8Frames) {
  PlayGame p;
  Game& g = p.g();
  g.stage = 7;  // no stage dispatcher: the squad slots stay as the test puts them
  g.tekistate.fill(0);
  g.bannermode = Banner::None;
  g.scrollx = 1;
  g.squadtime[1] = 6, g.squadtime[2] = 7;
  g.squadx[1] = 10, g.squadx[2] = 20;
  g.tekistate[10] = Teki::Active, g.tekix[10] = 5;     // squad 2 still has a member
  g.tekistate[11] = Teki::Exploding;                      // and an explosion
  for (int n = 5; n <= 12; ++n) g.tekiout[n] = 1;
  g.squadkill[1] = 4, g.squadkill[2] = 4;

  runSquads(g);  // squad 1 counts to 7; squad 2 reaches 8 but is not empty
  EXPECT_EQ(g.squadtime[1], 7);
  EXPECT_EQ(g.squadgo[1], 0);
  EXPECT_EQ(g.squadx[1], 11);
  EXPECT_EQ(g.squadtime[2], 0);
  EXPECT_EQ(g.squadgo[2], 1);
  EXPECT_EQ(g.squadx[2], 21);
  EXPECT_EQ(g.squadkill[2], 4);
  EXPECT_EQ(g.tekiout[9], 1);
  EXPECT_EQ(g.tekix[10], 6);  // an active slot moves with the world

  Random expect = g.random;
  g.stagetime = 10;
  runSquads(g);  // squad 1 reaches 8 and is empty: a new wave, drawn in order
  EXPECT_EQ(g.squadtime[1], 0);
  EXPECT_EQ(g.squadgo[1], 1);
  EXPECT_EQ(g.squadkill[1], 0);
  for (int n = 5; n <= 8; ++n) EXPECT_EQ(g.tekiout[n], 0);
  EXPECT_EQ(g.squadx[1], std::floor(expect.next() * 600) - 300);
  EXPECT_EQ(g.squady[1], std::floor(expect.next() * 350) - 225);
  EXPECT_EQ(g.squadside[1], std::floor(expect.next() * 2));
  EXPECT_EQ(g.squadkind[1], std::floor(expect.next() * 4));
  EXPECT_EQ(g.squadtime[2], 1);

  // Past the boss time every new wave is of kind 5.
  g.stagetime = g.bosstime + 1;
  g.squadtime[1] = 7;
  runSquads(g);
  EXPECT_EQ(g.squadkind[1], 5);

  // While a banner shows the clocks stand still.
  g.bannermode = Banner::Quiet;
  g.squadtime[1] = 7;
  runSquads(g);
  EXPECT_EQ(g.squadtime[1], 7);
}

namespace {
// Every squad slot holds an enemy at (x, y, z) that may fire; shot slots free.
void enemiesReadyToFire(Game& g, double x, double y, double z, double boss = 0) {
  g.tekistate.fill(0);
  for (int n = 5; n <= 12; ++n) g.tekistate[n] = Teki::Active, g.tekix[n] = x, g.tekiy[n] = y, g.tekiz[n] = z, g.tekiboss[n] = boss;
  g.tamastate.fill(0);
}
}  // namespace

TEST(PlayEnemyShots, AShotFromDepth60EndsInIts46thFrameAtTheShipsOldPlace) {
  PlayGame p;
  Game& g = p.g();
  g.jikix = 30, g.jikiy = -60;
  enemiesReadyToFire(g, 120, 30, 60);
  runEnemyShots(g);  // all three shot slots fire in the launch frame, aimed at the ship
  for (int n = 0; n < 3; ++n) {
    ASSERT_EQ(g.tamastate[n], Tama::Flying);
    EXPECT_EQ(g.tamaz[n], 60);
    EXPECT_EQ(g.tamax[n], 120);
    EXPECT_EQ(g.tamadx[n], -1);  // (30 - 120) / 90
    EXPECT_EQ(g.tamady[n], -1);  // (-60 - 30) / 90
  }
  g.tekistate.fill(0);
  for (int k = 1; k <= 45; ++k) runEnemyShots(g);
  EXPECT_EQ(g.tamastate[0], Tama::Flying);
  EXPECT_EQ(g.tamaz[0], 150);
  EXPECT_EQ(g.tamax[0], 30);
  EXPECT_EQ(g.tamay[0], -60);
  EXPECT_EQ(g.damage, 0);
  runEnemyShots(g);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(g.tamastate[n], Tama::Free);
    EXPECT_EQ(g.tamaz[n], 152);
  }
  // The first shot hits and shakes the screen; the others pass during the shake.
  EXPECT_EQ(g.damage, 20);
  EXPECT_EQ(g.shake, 10);
  EXPECT_EQ(p.count("sound wave\\don.wav"), 1);
}

TEST(PlayEnemyShots, TheHitTestAtTheShipsPlane) {
  struct Case {
    double dx, dy;  // shot's place minus the ship's as it passes
    double shake, jikistate;
    int32_t barrier;
    double damage;  // added
    double shakeAfter;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 20, 10},     {39, -39, 0, 0, 0, 20, 10}, {40, 0, 0, 0, 0, 0, 0},
      {0, -40, 0, 0, 0, 0, 0},     {0, 0, 4, 0, 0, 0, 4},      {0, 0, 0, 1, 0, 0, 0},
      {0, 0, 0, 0, 300, 0, 0},  // the barrier: no damage, and pdown does nothing
  };
  for (const Case& c : cases) {
    PlayGame p;
    Game& g = p.g();
    g.tekistate.fill(0);
    g.jikix = 50, g.jikiy = 20, g.shake = c.shake, g.jikistate = c.jikistate, g.barrier = c.barrier;
    g.tamastate.fill(0);
    g.tamastate[1] = Tama::Flying, g.tamaz[1] = 149.5, g.tamadx[1] = 0, g.tamady[1] = 0;
    g.tamax[1] = 50 + c.dx, g.tamay[1] = 20 + c.dy;
    runEnemyShots(g);
    EXPECT_EQ(g.tamastate[1], Tama::Free);
    EXPECT_EQ(g.damage, c.damage) << c.dx << "," << c.dy;
    EXPECT_EQ(g.shake, c.shakeAfter) << c.dx << "," << c.dy;
    EXPECT_EQ(p.count("sound wave\\don.wav"), c.shakeAfter == 10 ? 1 : 0);
  }
}

TEST(PlayEnemyShots, OnlyEnemiesBetween50And80WithoutTheBossFlagFire) {
  struct Case {
    double z, boss;
    bool fires;
  };
  const Case cases[] = {{50, 0, false}, {50.5, 0, true}, {79.9, 0, true}, {80, 0, false}, {60, 1, false}};
  for (const Case& c : cases) {
    PlayGame p;
    Game& g = p.g();
    enemiesReadyToFire(g, 0, 0, c.z, c.boss);
    runEnemyShots(g);
    for (int n = 0; n < 3; ++n) EXPECT_EQ(g.tamastate[n], c.fires ? 1 : 0) << c.z;
  }
}

TEST(PlayEnemyShots, TheBossFiresFromTheFarEnd) {
  int fired = 0;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    PlayGame p;
    Game& g = p.g();
    g.tekistate.fill(0);
    g.tamastate.fill(0);
    g.bossmode = BossMode::Fighting, g.bossx = 360, g.bossy = 200, g.bossframe = 30;
    g.jikix = 20, g.jikiy = -35;
    g.random.seed(seed);
    Random expect = g.random;
    runEnemyShots(g);
    for (int n = 0; n < 3; ++n) {
      expect.next();  // the squad slot
      const bool fires = std::floor(expect.next() * 10) == 0;
      ASSERT_EQ(g.tamastate[n], fires ? 1 : 0);
      if (!fires) continue;
      ++fired;
      EXPECT_EQ(g.tamax[n], 180);   // 3 * (360 - 300)
      EXPECT_EQ(g.tamay[n], -135);  // 3 * (200 - 225) - 2 * 30
      EXPECT_EQ(g.tamaz[n], 50);
      EXPECT_DOUBLE_EQ(g.tamadx[n], -1.6);
      EXPECT_DOUBLE_EQ(g.tamady[n], 1);
    }
  }
  EXPECT_GT(fired, 0);
}

TEST(PlayItemBalls, ADropGoesIntoTheFirstFreeItemSlotOrIsLost) {
  struct Case {
    double state13, state14;
    int placedIn;  // -1: lost
  };
  const Case cases[] = {{0, 0, 13}, {3, 0, 14}, {3, 3, -1}};
  for (const Case& c : cases) {
    PlayGame p;
    Game& g = p.g();
    g.tekistate.fill(0);
    g.tekistate[13] = c.state13, g.tekiz[13] = 100;
    g.tekistate[14] = c.state14, g.tekiz[14] = 100;
    g.dropgo = 1, g.dropx = -40, g.dropy = 70, g.dropz = 88;
    for (int n = 13; n <= 14; ++n) g.tekiw1[n] = 9, g.tekiw2[n] = 9, g.tekiw3[n] = 9, g.tekiframe[n] = 2;
    runItemBalls(g);
    EXPECT_EQ(g.dropgo, 0);
    if (c.placedIn < 0) continue;
    const int n = c.placedIn;
    EXPECT_EQ(g.tekistate[n], Teki::ItemBall);
    EXPECT_EQ(g.tekix[n], -40);
    EXPECT_EQ(g.tekiy[n], 70);
    EXPECT_EQ(g.tekiz[n], 88);
    EXPECT_EQ(g.tekisheet[n], 0);
    EXPECT_EQ(g.tekiframe[n], 0);
    EXPECT_EQ(g.tekihp[n], 3);
    EXPECT_EQ(g.tekiw1[n], 0);
    EXPECT_EQ(g.tekiw2[n], 0);
    EXPECT_EQ(g.tekiw3[n], 0);
    if (n == 13) {
      EXPECT_EQ(g.tekistate[14], Teki::Free);  // one drop, one ball
    }
  }
}

TEST(PlayFrame, WithSkip3EveryFourthFrameIsPaintedAndTheShakeCountsPaintedFrames) {
  PlayGame p;
  Game& g = p.g();
  quiet(g);
  g.skip = 3;
  g.shake = 10;
  int shaken = 0;
  for (int f = 1; f <= 40; ++f) {
    const double before = g.shake;
    main(g);
    EXPECT_EQ(g.stagetime, f);  // the world moves every frame
    const bool painted = f % 4 == 0;
    EXPECT_EQ(g.shake, painted ? before - 1 : before) << f;
    if (painted && g.shake != 0) ++shaken;
  }
  // 10 gives 9 shaken pictures; the 10th painted frame, update frame 40, is steady.
  EXPECT_EQ(shaken, 9);
  EXPECT_EQ(g.shake, 0);
  EXPECT_EQ(g.skipcnt, 0);
}
