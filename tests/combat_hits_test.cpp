// Hit tests of enemies and ground objects: missiles, toggles, glances, kills, drops, rams, sweeps.
#include <gtest/gtest.h>

#include "combat/combat.h"
#include "support/combat_rig.h"

using namespace velkaron;
using rig::Rig;
using Sounds = std::vector<std::string>;

// Each case starts from a fresh rig and calls atari with the missile held still, so only the count
// of calls varies. The points taken are the frames halved and rounded up: five frames count the
// first, third and fifth call for 3 points.
TEST(Atari, ContactOverConsecutiveFramesCountsEveryOtherFrame) {
  // frames of contact -> hit points taken (the missile stays in contact: it is not moved here)
  const struct { int frames; double taken; } cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}};
  for (const auto& c : cases) {
    Rig r;
    r.enemy(5, 0, 0, 100, 10);
    r.missile(0, 30, 0, 101, 5, 0);
    r.g.n = 5;
    r.g.i = 1;
    for (int f = 0; f < c.frames; ++f) atari(r.g);
    EXPECT_EQ(r.g.tekihp[5], 10 - c.taken) << c.frames << " frames";
    // Whatever the number of calls, a ends at 9 and n keeps the slot it was given.
    EXPECT_EQ(r.g.a, 9);
    EXPECT_EQ(r.g.n, 5);
  }
}

// Sideways the reach is under 80 on each axis, and in depth the two values must differ by less
// than 4: 103.9 against 100 counts, 104 does not. At equal depths 50 and 150 nothing counts while
// 50.5 and 149.9 do, so the depth range is open at both ends.
TEST(Atari, ContactBoundsAreStrict) {
  // (missile x, missile y, missile z, enemy z) -> counted
  const struct { double mx, my, mz, ez; bool hit; } cases[] = {
      {79, 0, 100, 100, true},    {80, 0, 100, 100, false},   {-79, -79, 100, 100, true},
      {0, 80, 100, 100, false},   {0, 0, 103.9, 100, true},  {0, 0, 104, 100, false},
      {0, 0, 96.5, 100, true},    {0, 0, 50, 50, false},     {0, 0, 150, 150, false},
      {0, 0, 149, 149.9, true},   {0, 0, 51, 50.5, true},
  };
  for (const auto& c : cases) {
    Rig r;
    r.g.jikix = 1000;  // no ram
    r.enemy(6, 0, 0, c.ez, 5);
    r.missile(3, c.mx, c.my, c.mz, 0, 0);
    r.g.n = 6;
    r.g.i = 1;
    atari(r.g);
    EXPECT_EQ(r.g.tekihp[6], c.hit ? 4 : 5) << c.mx << "," << c.my << "," << c.mz << " vs z " << c.ez;
  }
}

TEST(Atari, AFlyingMissileOnlyAndStateOfTheSlotNotLookedAt) {
  Rig r;
  r.enemy(7, 0, 0, 100, 5);
  r.missile(1, 0, 10, 100);
  r.g.misstate[1] = Mis::Free;  // a spent missile touches nothing
  r.g.n = 7;
  r.g.i = 1;
  atari(r.g);
  EXPECT_EQ(r.g.tekihp[7], 5);
  r.g.misstate[1] = Mis::Flying;
  r.g.tekistate[7] = Teki::Free;  // a slot freed in this frame is still tested
  // The hit point is taken although the enemy slot is Free, because only the missile's state
  // decides.
  atari(r.g);
  EXPECT_EQ(r.g.tekihp[7], 4);
}

TEST(Atari, ToggleLeftAtOneCountsOnTheNextTargetOnlyOnItsSecondFrame) {
  Rig r;
  r.enemy(5, 0, 0, 100, 10);
  r.missile(0, 10, 10, 100, 0, 0);
  r.g.n = 5;
  r.g.i = 1;
  atari(r.g);  // glances: toggle stays at 1
  EXPECT_EQ(r.g.mishit[0], 1);
  r.g.tekistate[5] = Teki::Free;
  r.enemy(6, 400, 400, 100, 10);
  r.g.misx[0] = 410;
  r.g.misy[0] = 410;
  r.g.n = 6;
  // The glance left the toggle at 1, and this first contact with slot 6 spends it, so slot 6 loses
  // nothing until the following call.
  atari(r.g);
  EXPECT_EQ(r.g.tekihp[6], 10);
  atari(r.g);
  EXPECT_EQ(r.g.tekihp[6], 9);
}

TEST(Atari, TwoTargetsOnOneMissileInOneFrameOnlyTheFirstTakesTheHit) {
  Rig r;
  r.enemy(5, 0, 0, 100, 5);
  r.enemy(6, 20, 0, 100, 5);
  r.missile(4, 10, 30, 100);
  r.g.i = 1;
  r.g.n = 5;
  // The counted hit on slot 5 sets the toggle, and the call for slot 6 spends it and resets it to
  // 0. Slot 6 therefore keeps its 5 points and only one crash3 plays.
  atari(r.g);
  r.g.n = 6;
  atari(r.g);
  EXPECT_EQ(r.g.tekihp[5], 4);
  EXPECT_EQ(r.g.tekihp[6], 5);
  EXPECT_EQ(r.g.mishit[4], 0);
  EXPECT_EQ(r.sounds(), (Sounds{"crash3"}));
}

TEST(Atari, GlanceSendsTheMissileAwayFromTheCentreOrAbsorbsIt) {
  // (missile x, y, dx, dy) -> (dx, dy, still flying)
  const struct { double x, y, dx, dy, wantDx, wantDy; bool flies; } cases[] = {
      {0, 0, 0, 0, 0, 0, false},       // dead centre, straight: absorbed
      {-5, 0, 0, 0, -20, 0, true},     // left of the centre: to the left
      {5, 0, 0, 0, 20, 0, true},
      {0, -3, 0, 0, 0, -20, true},     // above
      {4, 7, 0, 0, 20, 20, true},
      {-4, -7, 0, 0, -20, -20, true},
      {0, 0, 20, 0, 20, 0, true},      // dead centre but already sideways: keeps its step
      {0, 0, -20, 20, -20, 20, true},
  };
  // Each offset of nonzero sign sets that axis's step to 20 with the offset's sign, and a zero
  // offset keeps the step already there. A missile at the dead centre with no step is absorbed,
  // yet in every case the enemy loses a point and crash3 plays.
  for (const auto& c : cases) {
    Rig r;
    r.enemy(9, 0, 0, 120, 3);
    r.missile(8, c.x, c.y, 120, c.dx, c.dy);
    r.g.n = 9;
    r.g.i = 2;
    atari(r.g);
    EXPECT_EQ(r.g.misdx[8], c.wantDx) << c.x << "," << c.y;
    EXPECT_EQ(r.g.misdy[8], c.wantDy) << c.x << "," << c.y;
    EXPECT_EQ(r.g.misstate[8], c.flies ? 1 : 0) << c.x << "," << c.y;
    EXPECT_EQ(r.g.tekihp[9], 2);
    EXPECT_EQ(r.sounds(), (Sounds{"crash3"}));
  }
}

TEST(Atari, GlanceInTheLastBossStageSoundsCrash4) {
  // The rig built for stage 7, the last-boss stage, swaps the glance sound from crash3 to crash4.
  Rig r(7);
  r.enemy(5, 0, 0, 120, 3);
  r.missile(0, 5, 0, 120);
  r.g.n = 5;
  r.g.i = 1;
  atari(r.g);
  EXPECT_EQ(r.sounds(), (Sounds{"crash4"}));
}

TEST(Atari, KillScoresByKindAndStartsTheExplosion) {
  Rig r;
  // The last argument 3 scores 250 here, taking the score from 1000 to 1250, against 200 for 2 in
  // the next test. The kill is tallied in squadkill[i] with i = 2, and being only the first kill
  // it asks for no drop.
  r.enemy(10, 40, 50, 90, 1, 3);
  r.g.tekiframe[10] = 3;
  r.missile(2, 40, 50, 91);
  r.g.score = 1000;
  r.g.n = 10;
  r.g.i = 2;
  atari(r.g);
  EXPECT_EQ(r.g.tekistate[10], Teki::Exploding);
  EXPECT_EQ(r.g.tekiframe[10], 0);
  EXPECT_EQ(r.g.tekihp[10], 0);
  EXPECT_EQ(r.g.misstate[2], Mis::Free);
  EXPECT_EQ(r.g.score, 1250);
  EXPECT_EQ(r.g.controls.label[1], "1250");
  EXPECT_EQ(r.g.squadkill[2], 1);
  EXPECT_EQ(r.g.squadkill[1], 0);
  EXPECT_EQ(r.g.dropgo, 0);
  EXPECT_EQ(r.sounds(), (Sounds{"crash1"}));
}

TEST(Atari, TwoMissilesOnAOneHitPointTarget) {
  Rig r;
  r.enemy(5, 0, 0, 100, 1, 2);
  r.missile(0, 10, 0, 100);
  r.missile(5, -10, 0, 100);
  r.g.n = 5;
  r.g.i = 1;
  atari(r.g);
  EXPECT_EQ(r.g.tekistate[5], Teki::Exploding);
  // Both missiles count in the one call. The first takes the last point and is used up, and the
  // second pushes hp to -1 and glances to the left from x -10, yet score and squadkill move only
  // once.
  EXPECT_EQ(r.g.tekihp[5], -1);
  EXPECT_EQ(r.g.score, 200);  // scored once
  EXPECT_EQ(r.g.squadkill[1], 1);
  EXPECT_EQ(r.g.misstate[0], Mis::Free);
  EXPECT_EQ(r.g.misstate[5], Mis::Flying);
  EXPECT_EQ(r.g.misdx[5], -20);
  EXPECT_EQ(r.sounds(), (Sounds{"crash1", "crash3"}));
  // the explosion holds its first frame one update frame longer: 11 instead of 10
  int frames = 0;
  while (r.g.tekiframe[5] == 0) {
    bakuhatsu(r.g);
    ++frames;
  }
  EXPECT_EQ(frames, 11);
}

TEST(Atari, FourthKillOfAWaveAsksForABallAtTheRoundedDepth) {
  // Halves round to even, so 100.5 gives 100 and 101.5 gives 102, while the drop's x and y are the
  // enemy's own.
  const struct { double z; int want; } cases[] = {{100.5, 100}, {101.5, 102}, {77.3, 77}, {120, 120}};
  for (const auto& c : cases) {
    Rig r;
    r.g.i = 2;
    r.g.squadkill[2] = 3;
    r.enemy(12, -70, 35, c.z, 1);
    r.missile(6, -70, 35, c.z);
    r.g.n = 12;
    atari(r.g);
    EXPECT_EQ(r.g.squadkill[2], 4);
    EXPECT_EQ(r.g.dropgo, 1);
    EXPECT_EQ(r.g.dropx, -70);
    EXPECT_EQ(r.g.dropy, 35);
    EXPECT_EQ(r.g.dropz, c.want) << c.z;
    // a fifth kill asks for nothing
    r.g.dropgo = 0;
    r.enemy(11, 0, 0, 100, 1);
    r.missile(1, 0, 0, 100);
    r.g.n = 11;
    atari(r.g);
    // The drop is asked for only when the tally reaches exactly 4.
    EXPECT_EQ(r.g.squadkill[2], 5);
    EXPECT_EQ(r.g.dropgo, 0);
  }
}

TEST(Atari, RamsTheShipInTheBandAroundItsPlane) {
  // (z, dx, dy, barrier, shake, jikistate) -> rammed, damage added
  const struct { double z, dx, dy; int barrier; double shake, state; bool ram; double damage; } cases[] = {
      {150, 0, 0, 0, 0, 0, true, 30},    {149.5, 59, -59, 0, 0, 0, true, 30},
      {154.9, 0, 0, 0, 0, 0, true, 30},  {155, 0, 0, 0, 0, 0, false, 0},
      {149, 0, 0, 0, 0, 0, false, 0},    {150, 60, 0, 0, 0, 0, false, 0},
      {150, 0, 0, 50, 0, 0, true, 0},    {150, 0, 0, 0, 3, 0, false, 0},
      {150, 0, 0, 0, 0, 1, false, 0},
  };
  for (const auto& c : cases) {
    Rig r;
    r.g.jikix = 100;
    r.g.jikiy = -40;
    r.g.barrier = c.barrier;
    r.g.shake = c.shake;
    r.g.jikistate = c.state;
    r.enemy(8, 100 + c.dx, -40 + c.dy, c.z, 2);
    r.g.n = 8;
    r.g.i = 1;
    atari(r.g);
    EXPECT_EQ(r.g.tekistate[8], c.ram ? 2 : 1) << c.z << " " << c.dx;
    EXPECT_EQ(r.g.damage, c.damage) << c.z << " " << c.dx;
    if (c.ram) { EXPECT_EQ(r.g.tekiz[8], c.z > 150 ? 150 : c.z); }
    EXPECT_EQ(r.g.score, 0);
    EXPECT_EQ(r.g.squadkill[1], 0);
  }
}

TEST(Atari, AtTheShipsPlaneNoMissileHitsButTheShipIsRammed) {
  Rig r;
  r.enemy(5, 0, 0, 150, 1);
  r.missile(0, 0, 0, 150);
  r.g.n = 5;
  r.g.i = 1;
  // At depth 150 the missile's open depth range excludes it, so its toggle stays 0 and nothing
  // scores, while the ram band still includes 150.
  atari(r.g);
  EXPECT_EQ(r.g.mishit[0], 0);
  EXPECT_EQ(r.g.score, 0);
  EXPECT_EQ(r.g.tekistate[5], Teki::Exploding);
  EXPECT_EQ(r.g.damage, 30);
}

TEST(Atari, InTheLastBossStageARamLeavesTheSegmentInPlace) {
  Rig r(7);
  r.enemy(6, 0, 0, 152, 40);
  r.g.n = 6;
  r.g.i = 1;
  // In stage 7 the ram still costs 30 damage, but the enemy's state, depth and hit points stay as
  // they were.
  atari(r.g);
  EXPECT_EQ(r.g.tekistate[6], Teki::Active);
  EXPECT_EQ(r.g.tekiz[6], 152);
  EXPECT_EQ(r.g.tekihp[6], 40);
  EXPECT_EQ(r.g.damage, 30);
}

TEST(Atari, SweepAfterABossDefeat) {
  // (bossmode, z) -> state after
  const struct { double bossmode, z, state; } cases[] = {
      {3, 100, 2}, {4, 100, 2}, {5, 149, 2}, {3, 151, 0}, {3, 49, 0}, {3, 50, 2}, {2, 100, 1}, {0, 100, 1}};
  for (const auto& c : cases) {
    Rig r;
    r.g.jikix = 1000;  // far from everything
    r.enemy(9, 0, 0, c.z, 2);
    r.g.tekiframe[9] = 4;
    r.g.bossmode = c.bossmode;
    r.g.n = 9;
    r.g.i = 2;
    atari(r.g);
    EXPECT_EQ(r.g.tekistate[9], c.state) << c.bossmode << " " << c.z;
    if (c.state == 2) { EXPECT_EQ(r.g.tekiframe[9], 0); }
    EXPECT_EQ(r.g.score, 0);
  }
}

TEST(Chijoatari, MissilesWithTheObjectsSize) {
  // chijow 80, chijoh 60: reach 60 sideways, 50 vertically
  const struct { double mx, my; bool hit; } cases[] = {
      {59, 0, true}, {60, 0, false}, {0, 49, true}, {0, -50, false}, {-59.5, 49.5, true}};
  for (const auto& c : cases) {
    Rig r;
    r.enemy(2, 0, 160, 100, 3);
    r.g.tekisheet[2] = 0;
    r.missile(0, c.mx, 160 + c.my, 100);
    r.g.n = 2;
    chijoatari(r.g);
    EXPECT_EQ(r.g.tekihp[2], c.hit ? 2 : 3) << c.mx << "," << c.my;
    EXPECT_EQ(r.g.a, 9);
  }
}

// Ground kills score 300 and leave squadkill alone, so even a tally of 3 yields no drop, and the
// kill sound is crash2.
TEST(Chijoatari, KillScoresTheGroundScoreAndCountsNoWaveKill) {
  Rig r;
  r.enemy(0, 0, 160, 100, 1);
  r.missile(0, 3, 160, 100);
  r.g.i = 1;
  r.g.squadkill[1] = 3;
  r.g.n = 0;
  chijoatari(r.g);
  EXPECT_EQ(r.g.tekistate[0], Teki::Exploding);
  EXPECT_EQ(r.g.score, 300);
  EXPECT_EQ(r.g.controls.label[1], "300");
  EXPECT_EQ(r.g.squadkill[1], 3);
  EXPECT_EQ(r.g.dropgo, 0);
  EXPECT_EQ(r.sounds(), (Sounds{"crash2"}));
  // Unlike atari, chijoatari plays crash3 for a glance in stage 7 as well.
  Rig s(7);  // a ground glance sounds crash3 even in the last-boss stage
  s.enemy(1, 0, 160, 100, 3);
  s.missile(0, 3, 160, 100);
  s.g.n = 1;
  chijoatari(s.g);
  EXPECT_EQ(s.sounds(), (Sounds{"crash3"}));
}

TEST(Chijoatari, RamsOnlyPastThePlaneWithinItsOwnSize) {
  // Only depth strictly past 150 rams, and the reach is under 40 sideways and under 30 vertically,
  // half of chijow 80 and chijoh 60. A barrier cancels the damage but not the explosion, and shake
  // cancels both, while a ram sets depth to 150.
  const struct { double z, dx, dy; int barrier; double shake; bool ram; double damage; } cases[] = {
      {153.5, 0, 0, 0, 0, true, 30},  {150.1, 39, 29, 0, 0, true, 30}, {150, 0, 0, 0, 0, false, 0},
      {153.5, 40, 0, 0, 0, false, 0}, {153.5, 0, 30, 0, 0, false, 0},  {153.5, 0, 0, 9, 0, true, 0},
      {153.5, 0, 0, 0, 1, false, 0},
  };
  for (const auto& c : cases) {
    Rig r;
    r.g.jikiy = 160;
    r.g.barrier = c.barrier;
    r.g.shake = c.shake;
    r.enemy(3, c.dx, 160 + c.dy, c.z, 3);
    r.g.tekistate[3] = Teki::Free;  // chijo has just freed it for passing the plane
    r.g.n = 3;
    chijoatari(r.g);
    EXPECT_EQ(r.g.tekistate[3], c.ram ? 2 : 0) << c.z << " " << c.dx << " " << c.dy;
    EXPECT_EQ(r.g.damage, c.damage);
    if (c.ram) { EXPECT_EQ(r.g.tekiz[3], 150); }
  }
}

TEST(Chijoatari, SweptWhenTheBossIsBeatenOrTheLastBossFalls) {
  // Either a beaten boss (bossmode 3) or a falling last boss (sbossmode 1) makes the object at
  // depth 100 explode. Past 150 it is left freed, and with bossmode 2 and sbossmode 0 it stays
  // active.
  const struct { double bossmode; int sboss; double z, state; } cases[] = {
      {3, 0, 100, 2}, {0, 1, 100, 2}, {0, 2, 151, 0}, {5, 0, 151, 0}, {2, 0, 100, 1}};
  for (const auto& c : cases) {
    Rig r;
    r.g.jikix = 1000;
    r.g.bossmode = c.bossmode;
    r.g.sbossmode = c.sboss;
    r.enemy(4, 0, 160, c.z, 3);
    r.g.n = 4;
    chijoatari(r.g);
    EXPECT_EQ(r.g.tekistate[4], c.state) << c.bossmode << " " << c.sboss << " " << c.z;
  }
}

// The label holds the plain decimal digits with no separators.
TEST(Scorehyoji, WritesTheScoreIntoLabel1) {
  Rig r;
  r.g.score = 1234560;
  scorehyoji(r.g);
  EXPECT_EQ(r.g.controls.label[1], "1234560");
}
