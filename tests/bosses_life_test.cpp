// The stage boss's life cycle: warning check, entry values, the missiles' hit test, the kill and
// the eleven puffs.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/bosses.h"
#include "support/bosses_helpers.h"
#include "shell/shell.h"

using namespace velkaron;
using fixture::HeadlessGame;

namespace {

// A fighting boss of stage 1 in the middle of the screen, hit centre (300, 226).
void fightingBoss(Game& g) {
  g.stage = 1;
  g.bossmode = BossMode::Fighting;
  g.bossx = 300;
  g.bossy = 210;
  g.bossh = 16;
  g.bosshp = 30;
}

// Missile 4 has just passed the far end at (x, y); bossatari tests it.
void missileAtFarEnd(Game& g, double x, double y) {
  g.n = 4;
  g.misstate[4] = Mis::Free;
  g.misx[4] = x;
  g.misy[4] = y;
  g.misz[4] = 48;
  bossatari(g);
}

}  // namespace

TEST(BossWarning, WaitsUntilEveryFlyingEnemySlotIsFree) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  // A busy slot among 5..12 holds the warning back; ground objects and item balls do not.
  const struct { int slot; double state; bool starts; } cases[] = {
      {5, 1, false}, {8, 2, false}, {9, 1, false}, {12, 3, false}, {0, 1, true}, {4, 2, true}, {13, 3, true}, {14, 2, true},
  };
  for (const auto& c : cases) {
    for (int k = 0; k < 15; ++k) g.tekistate[k] = Teki::Free;
    g.tekistate[c.slot] = c.state;
    g.bannermode = Banner::None;
    g.bannertime = 7;
    g.bannerblink = 3;
    const size_t mark = h.platform.events.size();
    bosskakunin(g);
    if (c.starts) {
      EXPECT_EQ(g.bannermode, Banner::BossWarning) << c.slot;
      EXPECT_EQ(g.bannertime, 100) << c.slot;
      EXPECT_EQ(g.bannerblink, 0) << c.slot;
      EXPECT_EQ(bosstest::eventsFrom(h, mark),
                (std::vector<std::string>{"music stop", "sound wave\\warning.wav"}))
          << c.slot;
    } else {
      EXPECT_EQ(g.bannermode, Banner::None) << c.slot;
      EXPECT_EQ(g.bannertime, 7) << c.slot;
      EXPECT_TRUE(bosstest::eventsFrom(h, mark).empty()) << c.slot;
    }
  }
}

TEST(BossEntry, TableOfEntryValuesPerStage) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  struct Row { int stage; double haikeix; double y, z; int frame; double hp; };
  const Row rows[] = {{1, 60, 390, 180, 0, 30}, {2, 0, 390, 180, 0, 25}, {3, 120, 390, 180, 0, 25},
                      {4, 33, 241, 180, 180, 20}, {5, 60, 390, 180, 0, 15}, {6, 87, 241, 180, 180, 20}};
  for (const Row& r : rows) {
    g.stage = r.stage;
    g.haikeix = r.haikeix;
    g.bossmode = BossMode::None;
    g.bossphase = 7;
    g.bosscnt = 9;
    g.bossh = 16;
    g.bossdx = 5;
    g.random.seed(100 + r.stage);
    Random mirror = g.random;  // the draws the entry makes, in order
    bosstojo(g);
    EXPECT_EQ(g.bossmode, BossMode::Arriving) << r.stage;
    EXPECT_EQ(g.bossy, r.y) << r.stage;
    EXPECT_EQ(g.bossz, r.z) << r.stage;
    EXPECT_EQ(g.bossframe, r.frame) << r.stage;
    EXPECT_EQ(g.bosshp, r.hp) << r.stage;
    EXPECT_EQ(g.bossphase, 0) << r.stage;
    if (r.stage == 3 || r.stage == 6) {
      EXPECT_EQ(g.bossx, 210 - r.haikeix + std::floor(mirror.next() * 300)) << r.stage;
      EXPECT_GE(g.bossx, 210 - r.haikeix);
      EXPECT_LE(g.bossx, 509 - r.haikeix);
    } else {
      EXPECT_EQ(g.bossx, 360 - r.haikeix) << r.stage;
    }
    EXPECT_EQ(g.bosscnt, r.stage == 3 ? 0 : 9) << r.stage;
    EXPECT_EQ(g.bossh, r.stage == 6 ? 196 : 16) << r.stage;
    EXPECT_EQ(g.bossdx, r.stage == 6 ? std::floor(mirror.next() * 2) : 5) << r.stage;
  }
}

TEST(BossHit, SquareOfHalfWidthThirtyAroundTheHitCentre) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  // Hit centre (300, 226): offsets from the screen centre mx in -29..29, my in -28..30; the
  // projection at the far end is floor(x / 3), rounding down also below zero.
  const struct { double x, y; bool hits; } cases[] = {
      {0, 3, true},    {87, 3, true},   {89.9, 3, true}, {90, 3, false},  {-87, 3, true},  {-87.5, 3, false},
      {-88, 3, false}, {0, 90, true},   {0, 92.9, true}, {0, 93, false},  {0, -84, true},  {0, -85, false},
      {87, 90, true},  {-87, -84, true}, {90, 93, false}, {300, 3, false}, {0, -300, false},
  };
  for (const auto& c : cases) {
    fightingBoss(g);
    const size_t mark = h.platform.events.size();
    missileAtFarEnd(g, c.x, c.y);
    EXPECT_EQ(g.bosshp, c.hits ? 29 : 30) << c.x << "," << c.y;
    EXPECT_EQ(bosstest::eventsFrom(h, mark).size(), c.hits ? 1u : 0u) << c.x << "," << c.y;
  }
}

TEST(BossHit, OnlyAFightingBossIsHit) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  for (double mode : {0.0, 1.0, 2.0, 3.0, 4.0, 5.0}) {
    fightingBoss(g);
    g.bossmode = mode;
    missileAtFarEnd(g, 0, 3);
    EXPECT_EQ(g.bosshp, mode == 2 ? 29 : 30) << mode;
  }
}

TEST(BossHit, StageOneBossDiesOnTheThirtiethHitWithItsSounds) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  fightingBoss(g);
  g.score = 1234;
  g.bannermode = Banner::None;
  for (int hit = 1; hit <= 29; ++hit) {
    const size_t mark = h.platform.events.size();
    missileAtFarEnd(g, 0, 3);
    EXPECT_EQ(bosstest::eventsFrom(h, mark), std::vector<std::string>{"sound wave\\crash4.wav"}) << hit;
    EXPECT_EQ(g.bossmode, BossMode::Fighting) << hit;
    EXPECT_EQ(g.bosshp, 30 - hit);
  }
  EXPECT_EQ(g.score, 1234);
  // The 30th hit: no sound of its own, the music stops; the first puff sounds in the same frame.
  g.random.seed(5);
  Random mirror = g.random;
  const size_t mark = h.platform.events.size();
  missileAtFarEnd(g, 0, 3);
  EXPECT_EQ(bosstest::eventsFrom(h, mark), std::vector<std::string>{"music stop"});
  EXPECT_EQ(g.bosshp, 0);
  EXPECT_EQ(g.bossmode, BossMode::Destroyed);
  EXPECT_EQ(g.bannermode, Banner::Quiet);
  EXPECT_EQ(g.kemuwait, 1);
  EXPECT_EQ(g.score, 51234);
  EXPECT_EQ(g.controls.label[1], "51234");
  for (int k = 0; k <= 10; ++k) {  // puffs around the boss, x drawn before y
    EXPECT_EQ(g.kemustate[k], Kemu::Waiting);
    EXPECT_EQ(g.kemux[k], 300 + std::floor(mirror.next() * 100) - 50) << k;
    EXPECT_EQ(g.kemuy[k], 210 + std::floor(mirror.next() * 100) - 50) << k;
    EXPECT_EQ(g.kemutime[k], 0);
    EXPECT_EQ(g.kemuframe[k], 0);
  }
  bossbakuhatsu(g);
  EXPECT_EQ(bosstest::eventsFrom(h, mark), (std::vector<std::string>{"music stop", "sound wave\\crash2.wav"}));
  // A second missile in the same frame finds the boss no longer fighting.
  missileAtFarEnd(g, 0, 3);
  EXPECT_EQ(g.bosshp, 0);
  EXPECT_EQ(g.score, 51234);
}

TEST(BossExplosion, ElevenPuffsFiveFramesApartThenTheHandOver) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  fightingBoss(g);
  g.bosshp = 1;
  missileAtFarEnd(g, 0, 3);  // frame 0: the kill
  ASSERT_EQ(g.bossmode, BossMode::Destroyed);
  double startY[11], expectX[11];
  for (int k = 0; k <= 10; ++k) {
    startY[k] = g.kemuy[k];
    expectX[k] = g.kemux[k];
  }
  int started[11];
  int mode4 = -1, mode5 = -1, sounds = 0;
  for (int frame = 0; frame <= 200 && mode5 < 0; ++frame) {
    g.scrollx = (frame % 7) - 3;  // the ship moves about: puffs drift sideways with the world
    const size_t mark = h.platform.events.size();
    double before[11];
    for (int k = 0; k <= 10; ++k) before[k] = g.kemustate[k];
    bossbakuhatsu(g);
    for (const std::string& e : bosstest::eventsFrom(h, mark)) sounds += e == "sound wave\\crash2.wav";
    for (int k = 0; k <= 10; ++k) {
      if (before[k] == 0 && g.kemustate[k] == Kemu::Puffing) started[k] = frame;
      if (before[k] == 1) expectX[k] += g.scrollx;  // a burning puff drifts with the world
      EXPECT_EQ(g.kemux[k], expectX[k]) << k << " in frame " << frame;
      EXPECT_EQ(g.kemuy[k], startY[k]);
      EXPECT_GE(g.kemuframe[k], 0);
      EXPECT_LE(g.kemuframe[k], 6);
    }
    if (g.bossmode == BossMode::LastPuffs && mode4 < 0) mode4 = frame;
    if (g.bossmode == BossMode::Cleared) mode5 = frame;
    if (frame < 25) {
      EXPECT_EQ(g.bossmode, BossMode::Destroyed) << frame;  // the boss sprite is still drawn
    }
  }
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(started[k], 5 * k) << k;
  EXPECT_EQ(sounds, 11);
  EXPECT_EQ(mode4, 25);
  EXPECT_EQ(mode5, 110);
  EXPECT_EQ(g.bossz, 0);
  for (int k = 0; k <= 10; ++k) EXPECT_EQ(g.kemustate[k], Kemu::Done) << k;
}
