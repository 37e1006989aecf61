// Ground objects, explosions and item balls: their motion, their gifts and the pick-up.
#include <gtest/gtest.h>

#include "combat/combat.h"
#include "support/combat_rig.h"

using namespace velkaron;
using rig::Rig;
using Sounds = std::vector<std::string>;

TEST(Chijo, MovesLikeAStripeAndPassesThePlaneInItsThirtiethFrame) {
  Rig r;
  r.g.jikix = 1000;
  r.enemy(1, 0, 160, 50, 3);
  r.g.tekisheet[1] = 0;
  r.g.tekiv[1] = 0;
  r.g.n = 1;
  r.g.scrollx = -1;
  for (int f = 1; f <= 29; ++f) chijo(r.g);
  EXPECT_NEAR(r.g.tekiz[1], 148.6, 1e-9);
  EXPECT_EQ(r.g.tekistate[1], Teki::Active);
  EXPECT_EQ(r.g.tekix[1], -29);
  chijo(r.g);
  EXPECT_NEAR(r.g.tekiz[1], 153.5, 1e-9);
  EXPECT_EQ(r.g.tekistate[1], Teki::Free);
}

TEST(Chijo, RamsTheShipInTheFrameItIsFreed) {
  Rig r;
  r.g.jikiy = 160;
  r.enemy(0, 10, 160, 50, 3);
  r.g.tekiv[0] = 0;
  r.g.n = 0;
  int frames = 0;
  while (r.g.tekistate[0] == Teki::Active) {
    chijo(r.g);
    ++frames;
  }
  EXPECT_EQ(frames, 30);
  EXPECT_EQ(r.g.tekistate[0], Teki::Exploding);
  EXPECT_EQ(r.g.tekiz[0], 150);
  EXPECT_EQ(r.g.damage, 30);
}

TEST(Bakuhatsu, SixFramesOfTenThenTheSlotIsFreed) {
  Rig r;
  r.g.i = 2;
  r.g.squadkind[2] = 3;
  r.enemy(10, 5, 6, 77, 0, 1);
  r.g.tekistate[10] = Teki::Exploding;
  r.g.tekiframe[10] = 0;
  r.g.n = 10;
  r.g.scrollx = 1;
  for (int f = 1; f <= 60; ++f) {
    EXPECT_EQ(r.g.tekistate[10], Teki::Exploding) << f;
    bakuhatsu(r.g);
    if (f < 60) { EXPECT_EQ(r.g.tekiframe[10], f / 10) << f; }
  }
  EXPECT_EQ(r.g.tekistate[10], Teki::Free);
  EXPECT_EQ(r.g.tekikind[10], 3);  // through tsugi: the squad's next kind
  EXPECT_EQ(r.g.tekix[10], 65);    // slides with the scroll
  EXPECT_EQ(r.g.tekiz[10], 77);    // stays at its depth
}

TEST(Bakuhatsu, GroundAndItemSlotsAreOnlyFreed) {
  for (int n : {0, 4, 13, 14}) {
    Rig r;
    r.g.i = 1;
    r.g.squadkind[1] = 3;
    r.g.tekistate[n] = Teki::Exploding;
    r.g.tekikind[n] = 0;
    r.g.tekiframe[n] = 5;
    r.g.tekihp[n] = 9;
    r.g.n = n;
    bakuhatsu(r.g);
    EXPECT_EQ(r.g.tekistate[n], Teki::Free);
    EXPECT_EQ(r.g.tekikind[n], 0);
  }
}

namespace {
// Places an item ball in slot 13 as the frame update does for a drop.
void dropBall(Rig& r, double x, double y, double z) {
  Game& g = r.g;
  g.tekistate[13] = Teki::ItemBall;
  g.tekix[13] = x;
  g.tekiy[13] = y;
  g.tekiz[13] = z;
  g.tekisheet[13] = 0;
  g.tekiframe[13] = 0;
  g.tekihp[13] = 3;
  g.tekiw1[13] = 0;
  g.tekiw2[13] = 0;
  g.tekiw3[13] = 0;
  g.n = 13;
}
}  // namespace

TEST(Optball, BouncesOneHundredNinetyAboveTheGroundLine) {
  for (int side : {1, -1}) {
    Rig r;
    r.g.jikix = 1000;
    r.g.groundside = side;
    dropBall(r, 0, 165 * side, 60);
    r.g.tekiw2[13] = -20;  // as in the frame of a bounce
    double peak = 165 * side;
    int bounces = 0;
    double lastW2 = 0;
    for (int f = 1; f <= 80; ++f) {
      r.g.tekiz[13] = 60;  // keep it in range
      optball(r.g);
      if (r.g.tekiy[13] * side < peak * side) peak = r.g.tekiy[13];
      if (r.g.tekiw2[13] == -20 && lastW2 != -20) {
        ++bounces;
        EXPECT_EQ(r.g.tekiy[13], 165 * side);
      }
      lastW2 = r.g.tekiw2[13];
    }
    EXPECT_EQ(peak, -25 * side);
    EXPECT_EQ(bounces, 2);  // every 41 frames
  }
}

TEST(Optball, ClimbsNineteenToOneThenRestsThenFalls) {
  Rig r;
  r.g.jikix = 1000;
  dropBall(r, 0, 165, 60);
  r.g.tekiw2[13] = -20;
  std::vector<double> steps;
  double y = 165;
  for (int f = 1; f <= 21; ++f) {
    optball(r.g);
    steps.push_back(r.g.tekiy[13] - y);
    y = r.g.tekiy[13];
  }
  for (int f = 0; f < 19; ++f) EXPECT_EQ(steps[f], -(19 - f)) << f;
  EXPECT_EQ(steps[19], 0);
  EXPECT_EQ(steps[20], 1);
}

TEST(Optball, ApproachSpeedStopsAtTwoPointTwo) {
  const struct { double from; int additions; } cases[] = {{0, 11}, {-2, 21}};
  for (const auto& c : cases) {
    Rig r;
    r.g.jikix = 1000;
    dropBall(r, 0, 0, 60);
    r.g.tekiw3[13] = c.from;
    int adds = 0;
    for (int f = 0; f < 40; ++f) {
      const double before = r.g.tekiw3[13];
      r.g.tekiz[13] = 100;
      optball(r.g);
      if (r.g.tekiw3[13] != before) ++adds;
    }
    EXPECT_EQ(adds, c.additions);
    EXPECT_NEAR(r.g.tekiw3[13], 2.2, 1e-9);
  }
}

TEST(Optball, KnockedBackBeyondFiftyIsLostWithoutAGift) {
  Rig r;
  dropBall(r, 0, 0, 50.5);
  r.g.tekiframe[13] = 3;
  r.missile(0, 10, 0, 50.5);
  r.g.life = 100;
  optball(r.g);  // z 50.7, the missile counts: knocked back to -2
  EXPECT_EQ(r.g.tekiw3[13], -2);
  optball(r.g);  // -1.8: z 48.9
  EXPECT_EQ(r.g.tekistate[13], Teki::Free);
  EXPECT_EQ(r.g.life, 100);
  EXPECT_EQ(r.g.score, 0);
}

namespace {
// Hits ball 13 with fresh missiles until it explodes: the gift on offer after every counted hit
// (4 once it has exploded).
std::vector<double> giftsUntilExplosion(Rig& r) {
  std::vector<double> shown;
  for (int hit = 0; hit < 30 && r.g.tekistate[13] == Teki::ItemBall; ++hit) {
    for (int k = 0; k < 9; ++k) r.g.misstate[k] = Mis::Free;  // one missile in contact at a time
    r.missile(hit % 9, 7, 7, 100);
    r.g.tekiz[13] = 100;
    r.g.tekiw3[13] = 1;
    ballatari(r.g);
    EXPECT_EQ(r.g.tekiw3[13], -2);  // every counted hit knocks it back
    shown.push_back(r.g.tekistate[13] == Teki::Exploding ? 4 : r.g.tekiframe[13]);
  }
  return shown;
}
}  // namespace

TEST(Ballatari, GiftSequenceAndItsSkips) {
  // the offers in turn, three counted hits each; 4 is the explosion
  const struct { double shotlv; int barrier; std::vector<double> offers; } cases[] = {
      {0, 0, {0, 1, 0, 2, 0, 3, 4}},
      {2, 0, {0, 2, 0, 3, 4}},   // no weapon gift at the top level
      {1, 10, {0, 1, 0, 3, 4}},  // no barrier gift while the barrier holds
      {2, 10, {0, 3, 4}},
  };
  for (const auto& c : cases) {
    Rig r;
    r.g.jikix = 1000;
    r.g.shotlv = c.shotlv;
    r.g.barrier = c.barrier;
    dropBall(r, 0, 0, 100);
    std::vector<double> want;
    for (size_t h = 1; h <= 3 * (c.offers.size() - 1); ++h) want.push_back(c.offers[h / 3]);
    EXPECT_EQ(giftsUntilExplosion(r), want) << "shotlv " << c.shotlv << " barrier " << c.barrier;
    EXPECT_EQ(r.g.tekistate[13], Teki::Exploding);
    EXPECT_EQ(r.g.tekiframe[13], 0);
    EXPECT_EQ(r.g.tekihp[13], 0);
  }
}

TEST(Ballatari, EighteenHitsSoundAndMissiles) {
  Rig r;
  r.g.jikix = 1000;
  dropBall(r, 0, 0, 100);
  EXPECT_EQ(giftsUntilExplosion(r).size(), 18u);
  const Sounds played = r.sounds();
  ASSERT_EQ(played.size(), 18u);
  for (size_t k = 0; k < 17; ++k) EXPECT_EQ(played[k], "crash3");
  EXPECT_EQ(played[17], "crash1");
  EXPECT_EQ(r.g.misstate[17 % 9], Mis::Free);  // the last missile is used up
  EXPECT_EQ(r.g.misdx[16 % 9], 20);     // the others glance off
  EXPECT_EQ(r.g.score, 0);
  EXPECT_EQ(r.g.a, 9);
}

TEST(Ballatari, PickUpGivesTheGift) {
  // gift, life, shotlv, barrier -> life, shotlv, barrier, score, sound
  const struct {
    double gift, life, shotlv; int barrier;
    double wantLife, wantShot; int wantBarrier; double wantScore; bool sound;
  } cases[] = {
      {0, 100, 0, 0, 100, 0, 0, 0, false},    // plain: nothing, no sound
      {1, 100, 0, 0, 103, 1, 0, 0, true},     // weapon up
      {1, 100, 2, 0, 103, 2, 0, 0, true},     // chosen before the top level was reached
      {2, 100, 1, 0, 103, 1, 600, 0, true},   // barrier
      {3, 100, 1, 0, 103, 1, 0, 10000, true}, // bonus score
      {3, 197, 1, 0, 199, 1, 0, 10000, true}, // capped at 199
      {2, 199, 1, 0, 199, 1, 600, 0, true},
      {1, 198.5, 0, 0, 199, 1, 0, 0, true},
  };
  for (const auto& c : cases) {
    Rig r;
    r.g.jikix = 20;
    r.g.jikiy = -30;
    r.g.life = c.life;
    r.g.shotlv = c.shotlv;
    r.g.barrier = c.barrier;
    r.g.pdowncnt = 2;
    r.g.Picture21.resize(200, 30, paletteColor(7));
    dropBall(r, 0, 0, 149);
    r.g.tekiframe[13] = c.gift;
    r.g.tekiw3[13] = 2.2;
    optball(r.g);  // passes the plane, is freed and picked up in the same frame
    EXPECT_EQ(r.g.tekistate[13], Teki::Free);
    EXPECT_EQ(r.g.life, c.wantLife) << c.gift << " " << c.life;
    EXPECT_EQ(r.g.shotlv, c.wantShot) << c.gift;
    EXPECT_EQ(r.g.barrier, c.wantBarrier) << c.gift;
    EXPECT_EQ(r.g.score, c.wantScore) << c.gift;
    EXPECT_EQ(r.g.pdowncnt, c.gift == 0 ? 2 : 0);
    EXPECT_EQ(r.sounds(), c.sound ? Sounds{"get"} : Sounds{});
    if (c.wantScore > 0) { EXPECT_EQ(r.g.controls.label[1], "10000"); }
    // the bar is redrawn up to the new life only when the life grew
    const bool redrawn = c.gift != 0 && c.life < 199;
    EXPECT_EQ(r.g.Picture21.pixel(0, 15), redrawn ? paletteColor(2) : paletteColor(7)) << c.gift << " " << c.life;
    if (redrawn) {
      EXPECT_EQ(r.g.Picture21.pixel(roundHalfEven(c.wantLife), 30 - 1), paletteColor(2));
      if (c.wantLife < 199) { EXPECT_EQ(r.g.Picture21.pixel(roundHalfEven(c.wantLife) + 1, 15), paletteColor(7)); }
    }
  }
}

TEST(Ballatari, NoPickUpBeforeThePlaneAwayFromTheShipOrWhileTheShipIsDown) {
  const struct { double z, dx, dy, state; } cases[] = {
      {150, 0, 0, 0}, {151, 80, 0, 0}, {151, 0, -80, 0}, {151, 0, 0, 1}, {151, 0, 0, 2}};
  for (const auto& c : cases) {
    Rig r;
    r.g.life = 100;
    r.g.jikistate = c.state;
    dropBall(r, c.dx, c.dy, c.z);
    r.g.tekiframe[13] = 3;
    ballatari(r.g);
    EXPECT_EQ(r.g.score, 0) << c.z << " " << c.dx << " " << c.dy << " " << c.state;
    EXPECT_EQ(r.g.life, 100);
  }
  Rig r;  // the edge of the reach
  dropBall(r, 79, -79, 150.5);
  r.g.tekiframe[13] = 3;
  ballatari(r.g);
  EXPECT_EQ(r.g.score, 10000);
}
