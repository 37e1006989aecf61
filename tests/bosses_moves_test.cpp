// The six stage bosses: their movement and the projectiles they launch into kind-5 slots.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "bosses/bosses.h"
#include "support/bosses_helpers.h"
#include "shell/shell.h"

using namespace velkaron;
using fixture::HeadlessGame;

namespace {

using BossStep = void (*)(Game&);
const BossStep kBoss[7] = {nullptr, boss1, boss2, boss3, boss4, boss5, boss6};

// The boss of `stage` as it enters, fighting; every flying-enemy slot free and handed to it.
void enter(Game& g, int stage) {
  g.random.seed(1000 + stage);  // the same draws on every run
  g.stage = stage;
  g.haikeix = 60;
  g.bossh = 16;
  bosstojo(g);
  g.bossmode = BossMode::Fighting;
  for (int k = 5; k <= 12; ++k) {
    g.tekistate[k] = Teki::Free;
    g.tekikind[k] = 5;
  }
  g.jikix = 40;
  g.jikiy = -30;
}

// Slots 5..12 that are active.
std::vector<int> activeSlots(const Game& g) {
  std::vector<int> s;
  for (int k = 5; k <= 12; ++k)
    if (g.tekistate[k] == Teki::Active) s.push_back(k);
  return s;
}

// Runs the boss until it launches (at most `limit` frames); returns the frame or -1.
int runUntilLaunch(Game& g, int stage, int limit) {
  const size_t busy = activeSlots(g).size();
  for (int f = 1; f <= limit; ++f) {
    kBoss[stage](g);
    if (activeSlots(g).size() > busy) return f;
  }
  return -1;
}

}  // namespace

TEST(BossMoves, BossOneRisesEverySecondFrameThenStands) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  enter(g, 1);
  int firstBelow300 = -1;
  for (int f = 1; f <= 400; ++f) {
    boss1(g);
    if (firstBelow300 < 0 && g.bossy < 300) firstBelow300 = f;
    if (f <= 360) {
      EXPECT_EQ(g.bossy, 390 - f / 2) << f;
      EXPECT_EQ(g.bossz, 180 - f / 2) << f;
    } else {
      EXPECT_EQ(g.bossy, 210) << f;
      EXPECT_EQ(g.bossz, 0) << f;
    }
  }
  EXPECT_EQ(firstBelow300, 182);  // from here its aimed shots may come
}

TEST(BossMoves, BossTwoBobsOnTheFourPixelGrid) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  enter(g, 2);
  for (int f = 1; f <= 180; ++f) boss2(g);
  EXPECT_EQ(g.bossy, 210);
  EXPECT_EQ(g.bossz, 0);
  EXPECT_EQ(g.bossphase, 1);
  // Up by 4 to 150 in 15 frames, down by 4 to 210 in 15, resting until 50 frames after 150.
  std::vector<int> at150;
  std::vector<double> firstCycle;
  for (int f = 1; f <= 400; ++f) {
    boss2(g);
    if (f <= 64) firstCycle.push_back(g.bossy);
    EXPECT_GE(g.bossy, 150) << f;
    EXPECT_LE(g.bossy, 210) << f;
    EXPECT_EQ(std::fmod(210 - g.bossy, 4), 0) << f;
    if (g.bossy == 150) at150.push_back(f);
  }
  std::vector<double> expected;
  for (int k = 1; k <= 15; ++k) expected.push_back(210 - 4 * k);  // 206 .. 150
  for (int k = 1; k <= 15; ++k) expected.push_back(150 + 4 * k);  // 154 .. 210
  for (int k = 0; k < 34; ++k) expected.push_back(210);           // rest
  EXPECT_EQ(firstCycle, expected);
  ASSERT_GE(at150.size(), 3u);
  for (size_t k = 1; k < at150.size(); ++k) EXPECT_EQ(at150[k] - at150[k - 1], 64);
}

TEST(BossMoves, BossThreeRisesRestsSinksAndReappearsElsewhere) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  enter(g, 3);
  g.bosshp = 7;
  for (int cycle = 0; cycle < 3; ++cycle) {
    for (int f = 1; f <= 180; ++f) boss3(g);
    EXPECT_EQ(g.bossy, 210);
    EXPECT_EQ(g.bossz, 0);
    EXPECT_EQ(g.bossphase, 1);
    for (int f = 1; f <= 19; ++f) boss3(g);
    EXPECT_EQ(g.bossphase, 1);
    EXPECT_EQ(g.bossy, 210);
    boss3(g);  // the 20th frame of rest turns to sinking, without a step yet
    EXPECT_EQ(g.bossphase, 2);
    EXPECT_EQ(g.bossy, 210);
    for (int f = 1; f <= 179; ++f) boss3(g);
    EXPECT_EQ(g.bossy, 389);
    EXPECT_EQ(g.bossz, 179);
    g.haikeix = 30 + 20 * cycle;
    // The draws of this frame: first the new place, then the launch draw.
    Random mirror = g.random;
    boss3(g);
    EXPECT_EQ(g.bossy, 390);
    EXPECT_EQ(g.bossz, 180);
    EXPECT_EQ(g.bossphase, 0);
    EXPECT_EQ(g.bossx, 210 - g.haikeix + std::floor(mirror.next() * 300));
    for (int k = 5; k <= 12; ++k) g.tekistate[k] = Teki::Free;
  }
  EXPECT_EQ(g.bosshp, 7);  // its hit points carry over
}

TEST(BossMoves, BossFourSlidesDownThenSweepsBetweenItsTurns) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  enter(g, 4);
  for (int f = 1; f <= 180; ++f) {
    boss4(g);
    EXPECT_EQ(g.bossframe, 180 - f);
    EXPECT_EQ(g.bossz, 180 - f);
    EXPECT_EQ(g.bossy, 241);
    EXPECT_EQ(g.bossphase, 0);
    EXPECT_TRUE(activeSlots(g).empty()) << "launched while sliding, frame " << f;
  }
  Random mirror = g.random;
  boss4(g);  // the 181st frame: the first sweep direction
  EXPECT_EQ(g.bossphase, 1);
  EXPECT_EQ(g.bosscnt, std::floor(mirror.next() * 2));
  EXPECT_EQ(g.bossx, 300);
  double lo = 1e9, hi = -1e9;
  for (int f = 1; f <= 400; ++f) {
    for (int k = 5; k <= 12; ++k) g.tekistate[k] = Teki::Free;
    const double before = g.bossx;
    boss4(g);
    EXPECT_EQ(std::fabs(g.bossx - before), 5) << f;
    lo = std::min(lo, g.bossx);
    hi = std::max(hi, g.bossx);
  }
  EXPECT_EQ(hi, 505);  // turning after the first step beyond 500 or below 100
  EXPECT_EQ(lo, 95);
}

TEST(BossMoves, BossFiveStaysInItsBoxWhateverTheDrift) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  enter(g, 5);
  for (int f = 1; f <= 179; ++f) boss5(g);
  EXPECT_EQ(g.bossy, 211);
  EXPECT_EQ(g.bossphase, 0);
  boss5(g);
  EXPECT_EQ(g.bossy, 210);
  EXPECT_EQ(g.bossphase, 1);
  boss5(g);
  EXPECT_EQ(g.bossy, 200);  // pulled up by the limit in its first floating frame
  int moved = 0;
  for (int f = 1; f <= 5000; ++f) {
    g.bossx += std::floor(g.rnd() * 41) - 20;  // the scroll drift of the frame comes first
    const double x = g.bossx, y = g.bossy;
    boss5(g);
    EXPECT_GE(g.bossx, 200) << f;
    EXPECT_LE(g.bossx, 400) << f;
    EXPECT_GE(g.bossy, 100) << f;
    EXPECT_LE(g.bossy, 200) << f;
    EXPECT_GE(g.bosscnt, 1);
    EXPECT_LE(g.bosscnt, 39);
    moved += (x != g.bossx) || (y != g.bossy);
    for (int k = 5; k <= 12; ++k) g.tekistate[k] = Teki::Free;
  }
  EXPECT_GT(moved, 1000);
}

TEST(BossMoves, BossSixSlidesSweepsRetractsWithItsHitCentre) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  enter(g, 6);
  EXPECT_EQ(g.bossh, 196);
  for (int cycle = 0; cycle < 2; ++cycle) {
    for (int f = 1; f <= 90; ++f) boss6(g);
    EXPECT_EQ(g.bossframe, 0);
    EXPECT_EQ(g.bossz, 0);
    EXPECT_EQ(g.bossh, 16);
    EXPECT_EQ(g.bossphase, 1);
    for (int f = 1; f <= 100; ++f) boss6(g);
    EXPECT_EQ(g.bossphase, 2);
    for (int f = 1; f <= 90; ++f) boss6(g);
    EXPECT_EQ(g.bossframe, 180);
    EXPECT_EQ(g.bossh, 196);
    EXPECT_EQ(g.bossphase, 0);
    for (int k = 5; k <= 12; ++k) g.tekistate[k] = Teki::Free;
  }
}

TEST(BossMoves, BossSixCannotBeHitWhileRetracted) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  enter(g, 6);
  g.bosshp = 20;
  // Every point a missile of the ship can reach at the far end (the ship keeps within
  // -225..225, volleys spread 60 sideways and 30 up or down).
  const auto anyHit = [&g] {
    const double before = g.bosshp;
    g.bosshp = 1000;
    for (double x = -600; x <= 600; x += 5)
      for (double y = -255; y <= 255; y += 5) {
        g.n = 0;
        g.misx[0] = x;
        g.misy[0] = y;
        bossatari(g);
      }
    const bool hit = g.bosshp != 1000;
    g.bosshp = before;
    return hit;
  };
  EXPECT_FALSE(anyHit());
  for (int f = 1; f <= 89; ++f) {
    boss6(g);
    if (g.bossh >= 100) {
      EXPECT_FALSE(anyHit()) << f;
    }
  }
  boss6(g);  // out: the hit centre is where the stage file puts it
  g.n = 0;
  g.misx[0] = 3 * (g.bossx - 300);
  g.misy[0] = 3 * (g.bossy + g.bossh - 225);
  bossatari(g);
  EXPECT_EQ(g.bosshp, 19);
}

TEST(BossLaunch, EveryFreeKindFiveSlotOrOnlyTheFirst) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  // Slot 5 busy, slot 6 free but of a wave kind, slots 7..12 free kind 5.
  const struct { int stage, warmup; std::vector<int> filled; } cases[] = {
      {1, 0, {7, 8, 9, 10, 11, 12}}, {2, 0, {7, 8, 9, 10, 11, 12}}, {3, 0, {7, 8, 9, 10, 11, 12}},
      {4, 181, {7}},                 {5, 0, {7, 8, 9, 10, 11, 12}}, {6, 90, {7}},
  };
  for (const auto& c : cases) {
    enter(g, c.stage);
    g.random.seed(77);
    for (int f = 0; f < c.warmup; ++f) {
      kBoss[c.stage](g);
      for (int k = 5; k <= 12; ++k) g.tekistate[k] = Teki::Free;
    }
    g.tekistate[5] = Teki::Active;
    g.tekikind[5] = 5;
    g.tekikind[6] = 2;
    for (int k = 5; k <= 12; ++k) g.tekiboss[k] = 0;
    ASSERT_GT(runUntilLaunch(g, c.stage, 500), 0) << c.stage;
    std::vector<int> filled = activeSlots(g);
    filled.erase(filled.begin());  // slot 5 was busy before
    EXPECT_EQ(filled, c.filled) << "boss " << c.stage;
    EXPECT_EQ(g.tekistate[6], Teki::Free);
    for (int k : filled) {
      EXPECT_EQ(g.tekiboss[k], 1);
      EXPECT_EQ(g.tekisheet[k], 1);
      EXPECT_EQ(g.tekikind[k], 5);
    }
  }
}

TEST(BossLaunch, NothingWhileEverySlotIsBusy) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  for (int stage = 1; stage <= 6; ++stage) {
    enter(g, stage);
    for (int k = 5; k <= 12; ++k) {
      g.tekistate[k] = k % 2 ? 1 : 2;
      g.tekix[k] = 1000 + k;
    }
    for (int f = 0; f < 600; ++f) kBoss[stage](g);
    for (int k = 5; k <= 12; ++k) {
      EXPECT_EQ(g.tekistate[k], k % 2 ? 1 : 2);
      EXPECT_EQ(g.tekix[k], 1000 + k);
    }
  }
}

TEST(BossLaunch, TableOfProjectileValues) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  const auto near = [](double a, double b) { return std::fabs(a - b) < 1e-9; };
  const std::function<void(Game&, int)> check[7] = {
      nullptr,
      [&](Game& g, int n) {  // random point of the far plane, straight at the ship in 50 frames
        EXPECT_EQ(g.tekix[n], std::floor(g.tekix[n]));
        EXPECT_GE(g.tekix[n], -300);
        EXPECT_LE(g.tekix[n], 299);
        EXPECT_GE(g.tekiy[n], -200);
        EXPECT_LE(g.tekiy[n], 99);
        EXPECT_EQ(g.tekiz[n], 50);
        EXPECT_EQ(g.tekihp[n], 1);
        EXPECT_EQ(g.tekiframe[n], 5);
        EXPECT_TRUE(near(g.tekix[n] + 50 * g.tekiw1[n], g.jikix));
        EXPECT_TRUE(near(g.tekiy[n] + 50 * g.tekiw2[n], g.jikiy));
      },
      [&](Game& g, int n) {  // from the boss, random directions
        EXPECT_EQ(g.tekix[n], 3 * (g.bossx - 300));
        EXPECT_EQ(g.tekiy[n], 3 * (g.bossy - 225));
        EXPECT_EQ(g.tekiz[n], 50);
        EXPECT_EQ(g.tekihp[n], 1);
        EXPECT_EQ(g.tekiframe[n], 5);
        EXPECT_TRUE(g.tekiw1[n] == -1 || g.tekiw1[n] == 0 || g.tekiw1[n] == 1);
        EXPECT_TRUE(g.tekiw2[n] == -1 || g.tekiw2[n] == 0 || g.tekiw2[n] == 1);
      },
      [&](Game& g, int n) {  // beyond a side edge at the ship's plane, heading inwards
        EXPECT_EQ(std::fabs(g.tekix[n]), 360);
        EXPECT_EQ(g.tekiw1[n], g.tekix[n] > 0 ? -1 : 1);
        EXPECT_EQ(g.tekiy[n], -255);
        EXPECT_EQ(g.tekiz[n], 150);
        EXPECT_EQ(g.tekihp[n], 2);
        EXPECT_EQ(g.tekiframe[n], 5);
        EXPECT_EQ(g.tekiw2[n], 0);
      },
      [&](Game& g, int n) {  // 45 above the centre, 100 frames to the ship, bow of 12.5
        EXPECT_EQ(g.tekix[n], 3 * (g.bossx - 300));
        EXPECT_EQ(g.tekiy[n], 3 * (g.bossy - 270));
        EXPECT_EQ(g.tekiz[n], 50);
        EXPECT_EQ(g.tekihp[n], 1);
        EXPECT_EQ(g.tekiframe[n], 5);
        EXPECT_TRUE(near(g.tekix[n] + 100 * g.tekiw1[n], g.jikix));
        EXPECT_TRUE(near(g.tekiy[n] + 100 * g.tekiw2[n], g.jikiy));
        EXPECT_EQ(g.tekiw3[n], 12.5);
      },
      [&](Game& g, int n) {  // on the floor, steering towards the ship
        EXPECT_GE(g.tekix[n], -300);
        EXPECT_LE(g.tekix[n], 299);
        EXPECT_EQ(g.tekiy[n], 165);
        EXPECT_EQ(g.tekiz[n], 50);
        EXPECT_EQ(g.tekihp[n], 1);
        EXPECT_EQ(g.tekiframe[n], 5);
        EXPECT_EQ(g.tekiw1[n], -20);
        const double aim = g.tekix[n] < g.jikix - 60 ? 5 : g.tekix[n] > g.jikix + 60 ? -5 : 0;
        EXPECT_EQ(g.tekiw2[n], aim);
      },
      [&](Game& g, int n) {  // from the boss, 50 frames to the ship, on a bow
        EXPECT_EQ(g.tekix[n], 3 * (g.bossx - 300));
        EXPECT_EQ(g.tekiy[n], 3 * (g.bossy - 225));
        EXPECT_EQ(g.tekiz[n], 50);
        EXPECT_EQ(g.tekihp[n], 1);
        EXPECT_GE(g.tekiframe[n], 0);
        EXPECT_LE(g.tekiframe[n], 5);
        EXPECT_EQ(g.tekiframe[n], std::floor(g.tekiframe[n]));
        EXPECT_TRUE(near(g.tekix[n] + 50 * g.tekiw1[n], g.jikix));
        EXPECT_TRUE(near(g.tekiy[n] + 50 * g.tekiw2[n], g.jikiy));
        EXPECT_TRUE(g.tekiw3[n] == 0 || g.tekiw3[n] == 1);
        EXPECT_EQ(g.tekiw4[n], 25);
      },
  };
  for (int stage = 1; stage <= 6; ++stage) {
    enter(g, stage);
    int launches = 0;
    for (int f = 0; f < 3000; ++f) {
      g.jikix = std::floor(g.rnd() * 400) - 200;  // the ship moves about
      g.jikiy = std::floor(g.rnd() * 400) - 200;
      kBoss[stage](g);
      for (int k : activeSlots(g)) {
        ++launches;
        check[stage](g, k);
        g.tekistate[k] = Teki::Free;
      }
    }
    EXPECT_GT(launches, 50) << stage;
  }
}

TEST(BossLaunch, BossesFourAndSixOnlyInTheirPhases) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  for (int stage : {4, 6}) {
    enter(g, stage);
    int launches = 0, frames1 = 0;
    for (int f = 0; f < 6000; ++f) {
      kBoss[stage](g);
      const auto s = activeSlots(g);
      if (g.bossphase == 1) ++frames1;
      if (!s.empty()) {
        ++launches;
        EXPECT_EQ(s.size(), 1u);
        EXPECT_EQ(g.bossphase, 1) << "boss " << stage << " frame " << f;
        g.tekistate[s[0]] = 0;
      }
    }
    // About one frame in ten of the launching phase.
    EXPECT_GT(launches, frames1 / 20) << stage;
    EXPECT_LT(launches, frames1 / 5) << stage;
  }
}
