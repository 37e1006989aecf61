// The player's ship: movement and bank, volleys, the fire interval, hits, the life bar, the
// fall and the explosion.
#include <gtest/gtest.h>

#include <vector>

#include "play/play.h"
#include "support/play_world.h"
#include "shell/shell.h"

using namespace velkaron;
using playtest::PlayGame;
using playtest::quiet;

// Each case starts from a fresh game and runs moveShip once. A move is 5 per axis, x stops at ±300
// and y at ±220. scrollx is the opposite of keyx only when the ship really moves sideways. In
// these cases tilt is the opposite of keyx while both keys are held and 0 while only one is, even
// when the ship is pinned at an edge or falling.
TEST(PlayShipMove, KeysMoveBankAndShiftTheWorld) {
  struct Case {
    double keyx, keyy, jikix, jikiy, jikistate;
    double x, y;  // afterwards
    int32_t scrollx, tilt;
  };
  const Case cases[] = {
      {1, 1, 0, 0, 0, 5, 5, -1, -1},       // right and down: diagonal, banked
      {1, 0, 0, 0, 0, 5, 0, -1, 0},        // right alone: no bank
      {-1, -1, 0, 0, 0, -5, -5, 1, 1},     // left and up
      {-1, 1, 0, 0, 0, -5, 5, 1, 1},       // left and down
      {0, -1, 0, 0, 0, 0, -5, 0, 0},       // up alone
      {1, 0, 300, 0, 0, 300, 0, 0, 0},     // at the right edge: no move, no shift
      {-1, 0, -300, 0, 0, -300, 0, 0, 0},  // at the left edge
      {0, 1, 0, 220, 0, 0, 220, 0, 0},     // at the bottom
      {0, -1, 0, -220, 0, 0, -220, 0, 0},  // at the top
      {1, 1, 300, 220, 0, 300, 220, 0, -1},  // banks even where it cannot move
      {-1, 1, 10, 10, 1, 10, 10, 0, 1},      // a falling ship does not move, but banks
  };
  for (const Case& c : cases) {
    PlayGame p;
    Game& g = p.g();
    g.keyx = c.keyx, g.keyy = c.keyy, g.jikix = c.jikix, g.jikiy = c.jikiy, g.jikistate = c.jikistate;
    // Starts the background at 60 + jikix / 5 (120 at x 300, 0 at x -300), so the check after the
    // move proves that moveShip keeps this relation.
    g.haikeix = 60 + c.jikix / 5;
    g.scrollx = 0, g.tilt = 0;
    moveShip(g);
    EXPECT_EQ(g.jikix, c.x) << c.keyx << c.keyy << " at " << c.jikix;
    EXPECT_EQ(g.jikiy, c.y);
    EXPECT_EQ(g.scrollx, c.scrollx);
    EXPECT_EQ(g.tilt, c.tilt);
    EXPECT_EQ(g.haikeix - 60, g.jikix / 5);
  }
}

// Runs 3000 full frames of scripted keys and checks the background relation after every one. Since
// x stays within ±300, haikeix must stay within 60 ± 60, that is 0..120.
TEST(PlayShipMove, TheBackgroundFollowsTheShipInEveryFrameOfAFlight) {
  PlayGame p;
  Game& g = p.g();
  quiet(g);
  Random script;
  script.seed(4);
  for (int f = 0; f < 3000; ++f) {
    if (f % 9 == 0) {  // a new key state every 9 frames, long enough to reach the edges
      // floor(r * 3) - 1 gives -1, 0 or 1, each with a chance of one third.
      g.keyx = std::floor(script.next() * 3) - 1;
      g.keyy = std::floor(script.next() * 3) - 1;
    }
    main(g);
    ASSERT_EQ(g.haikeix - 60, g.jikix / 5) << f;
    ASSERT_GE(g.haikeix, 0);
    ASSERT_LE(g.haikeix, 120);
    ASSERT_LE(std::fabs(g.jikiy), 220);
  }
}

namespace {
struct Missile {
  double x, y, z, dx;
};
// Checks slot k as just launched. mishit must be back to 0, since the test fills it with 1
// beforehand, and no volley has any vertical step.
void expectMissile(const Game& g, int k, const Missile& m) {
  EXPECT_EQ(g.misstate[k], Mis::Flying) << k;
  EXPECT_EQ(g.mishit[k], 0) << k;
  EXPECT_EQ(g.misx[k], m.x) << k;
  EXPECT_EQ(g.misy[k], m.y) << k;
  EXPECT_EQ(g.misz[k], m.z) << k;
  EXPECT_EQ(g.misdx[k], m.dx) << k;
  EXPECT_EQ(g.misdy[k], 0) << k;
}
}  // namespace

// Level 0 fires slot 0 alone, at the ship. Level 1 fires slots 0 and 3, 60 to each side. Level 2
// fires slot 0 at the ship and slots 3 and 6 at 65 to each side, with sideways steps of -5 and +5.
TEST(PlayVolley, EveryMissileOfAVolleyIsAtDepth150AtTheEndOfItsFrame) {
  struct Case {
    double shotlv, keyx, keyy;
    std::vector<std::pair<int, Missile>> missiles;  // slot, state at the end of the frame
  };
  // The ship starts at (100, 50); left+down moves it to (95, 55), shifts the world by +1 and
  // banks it (tilt 1: the left wing 30 lower, the right wing 30 higher).
  const Case cases[] = {
      {0, 0, 0, {{0, {100, 50, 150, 0}}}},
      {1, 0, 0, {{0, {40, 50, 150, 0}}, {3, {160, 50, 150, 0}}}},
      {1, -1, 1, {{0, {35, 85, 150, 0}}, {3, {156, 25, 150, 0}}}},
      {2, 0, 0, {{0, {100, 50, 150, 0}}, {3, {35, 50, 150, -5}}, {6, {165, 50, 150, 5}}}},
      {2, -1, 1, {{0, {95, 55, 150, 0}}, {3, {31, 85, 150, -5}}, {6, {161, 25, 150, 5}}}},
  };
  for (const Case& c : cases) {
    PlayGame p;
    Game& g = p.g();
    g.shotlv = c.shotlv, g.keyx = c.keyx, g.keyy = c.keyy;
    g.jikix = 100, g.jikiy = 50, g.haikeix = 80;
    g.scrollx = 0, g.tilt = 0;
    g.misstate.fill(0);
    // Every slot starts with mishit 1, so expectMissile's check for 0 proves the launch clears it.
    g.mishit.fill(1);
    // firewait 1 is the value that lets a volley go; 0 and 2 fire nothing, as the cases of
    // AVolleyTakesTheFirstFreeColumnOnly show.
    g.firewait = 1;
    moveShip(g);
    moveMissiles(g);
    SCOPED_TRACE(c.shotlv);
    int flying = 0;
    for (int k = 0; k < 9; ++k) flying += g.misstate[k] == Mis::Flying;
    EXPECT_EQ(flying, static_cast<int>(c.missiles.size()));
    for (const auto& m : c.missiles) expectMissile(g, m.first, m.second);
    EXPECT_EQ(g.b, 1);
    EXPECT_EQ(p.count("sound wave\\missile.wav"), 1);
    // They fly on side by side, 4 deeper per frame.
    g.scrollx = 0;
    // With firewait 2 no second volley starts, so this frame only moves the first one: z 150 - 4 =
    // 146, and x moves by dx.
    g.firewait = 2;
    moveMissiles(g);
    for (const auto& m : c.missiles) {
      EXPECT_EQ(g.misz[m.first], 146);
      EXPECT_EQ(g.misx[m.first], m.second.x + m.second.dx);
    }
  }
}

// Column c is made of slots c, c + 3 and c + 6: {6} blocks column 0 and {3, 1} blocks columns 0
// and 1. A volley needs a column with all of its slots free, the ship in state 0 and firewait 1.
// The launch is seen as slot c at depth 150.
TEST(PlayVolley, AVolleyTakesTheFirstFreeColumnOnly) {
  struct Case {
    std::vector<int> busy;
    double jikistate;
    int32_t firewait;
    int column;  // -1: no volley
  };
  const Case cases[] = {
      {{}, 0, 1, 0},           {{0}, 0, 1, 1},         {{6}, 0, 1, 1},  {{3, 1}, 0, 1, 2},
      {{0, 4, 8}, 0, 1, -1},   {{}, 1, 1, -1},         {{}, 2, 1, -1},  {{}, 0, 0, -1},
      {{}, 0, 2, -1},
  };
  for (const Case& c : cases) {
    PlayGame p;
    Game& g = p.g();
    g.misstate.fill(0);
    // Busy slots sit at depth 100, so they can never be taken for a fresh launch at 150.
    for (int k : c.busy) g.misstate[k] = Mis::Flying, g.misz[k] = 100, g.misy[k] = 0;
    g.jikistate = c.jikistate, g.firewait = c.firewait, g.shotlv = 2;
    moveMissiles(g);
    for (int col = 0; col < 3; ++col) {
      const bool launched = g.misstate[col] == Mis::Flying && g.misz[col] == 150;
      EXPECT_EQ(launched, col == c.column) << "column " << col;
    }
    EXPECT_EQ(p.count("sound wave\\missile.wav"), c.column >= 0 ? 1 : 0);
  }
}

TEST(PlayVolley, AMissileEndsInIts26thFrameOrInTheGround) {
  PlayGame p;
  Game& g = p.g();
  g.misstate.fill(0);
  g.firewait = 0;
  g.misstate[4] = Mis::Flying, g.misz[4] = 150, g.misx[4] = 0, g.misy[4] = 0, g.misdx[4] = 0, g.misdy[4] = 0;
  // Depth falls 4 a frame: 150 - 4 * 25 = 50 after 25 frames, and the 26th frame ends the missile.
  for (int f = 1; f <= 25; ++f) moveMissiles(g);
  EXPECT_EQ(g.misstate[4], Mis::Flying);
  EXPECT_EQ(g.misz[4], 50);
  moveMissiles(g);
  EXPECT_EQ(g.misstate[4], Mis::Free);
  // Deflected into the ground (or, on a ceiling stage, into the ceiling).
  struct Case {
    int32_t groundside;
    double y;
    bool ends;
  };
  // With groundside 1 a missile ends once y passes 225; with -1 it ends once y passes -225. Any
  // other height flies on.
  const Case cases[] = {{1, 226, true}, {1, 225, false}, {1, -300, false}, {-1, -226, true}, {-1, 300, false}};
  for (const Case& c : cases) {
    g.groundside = c.groundside;
    // Starts 20 short of the test height with a step of 20, so the move lands exactly on c.y.
    g.misstate[4] = Mis::Flying, g.misz[4] = 120, g.misy[4] = c.y - 20, g.misdy[4] = 20;
    moveMissiles(g);
    EXPECT_EQ(g.misstate[4], c.ends ? 0 : 1) << c.groundside << " " << c.y;
  }
}

// Space stays held from frame 1 on. firewait cycles every 7 frames, so volleys come 7 apart into
// columns 0, 1 and 2. In frame 23 column 0's missiles, launched in frame 2, are still flying,
// because they end only in frame 28. The next firing frame, 30, finds column 0 free again.
TEST(PlayVolley, AHeldSpaceFiresInFrames2_9_16_Skips23AndFiresIn30) {
  PlayGame p;
  Game& g = p.g();
  quiet(g);
  p.h->platform.queue.push_back({InputEvent::Kind::KeyDown, 32});  // delivered after frame 0's step
  std::vector<int> volleys;
  for (int f = 0; f <= 37; ++f) {
    ASSERT_TRUE(p.h->frames(1));
    for (int k = 0; k < 3; ++k)
      if (g.misstate[k] == Mis::Flying && g.misz[k] == 150) volleys.push_back(f);
    if (f == 23) {  // all three columns are still busy
      for (int k = 0; k < 3; ++k) EXPECT_EQ(g.misstate[k], Mis::Flying);
    }
  }
  EXPECT_EQ(volleys, (std::vector<int>{2, 9, 16, 30, 37}));
  EXPECT_EQ(p.count("sound wave\\missile.wav"), 5);
}

// While fire is held, firewait runs 1..6 and wraps to 0, a cycle of 7 frames. Releasing fire puts
// it back to 0.
TEST(PlayFireInterval, CountsWhileSpaceIsHeld) {
  PlayGame p;
  Game& g = p.g();
  g.fire = 1;
  g.firewait = 0;
  std::vector<int> seen;
  for (int f = 0; f < 9; ++f) {
    countFireInterval(g);
    seen.push_back(g.firewait);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 0, 1, 2}));
  g.fire = 0;
  countFireInterval(g);
  EXPECT_EQ(g.firewait, 0);
}

// Each hit sets shake 10 and plays don.wav. The third hit takes shotlv from 2 to 1, plays
// pdown.wav and restarts the count.
TEST(PlayPdown, AHitShakesAndEveryThirdCostsAWeaponLevel) {
  PlayGame p;
  Game& g = p.g();
  g.shotlv = 2;
  g.pdowncnt = 0;
  for (int hit = 1; hit <= 3; ++hit) {
    g.shake = 0;
    pdown(g);
    EXPECT_EQ(g.shake, 10);
    EXPECT_EQ(p.count("sound wave\\don.wav"), hit);
  }
  EXPECT_EQ(g.shotlv, 1);
  EXPECT_EQ(g.pdowncnt, 0);
  EXPECT_EQ(p.count("sound wave\\pdown.wav"), 1);
  // At level 0 hits are not counted.
  g.shotlv = 0;
  pdown(g);
  EXPECT_EQ(g.pdowncnt, 0);
  EXPECT_EQ(g.shotlv, 0);
  // Under the barrier: nothing at all.
  g.shotlv = 2, g.pdowncnt = 2, g.shake = 0, g.barrier = 1;
  p.h->platform.events.clear();
  pdown(g);
  EXPECT_EQ(g.shotlv, 2);
  EXPECT_EQ(g.pdowncnt, 2);
  EXPECT_EQ(g.shake, 0);
  EXPECT_TRUE(p.h->platform.events.empty());
}

// Draining takes one point a frame, so damage 3 is gone after 3 of the 5 frames and the last two
// change nothing. Each step from life L to L - 1 paints column L in colour 7: 50 to 47 paints
// 48..50, and column 47 keeps colour 2.
TEST(PlayLife, DamageDrainsOnePointAFrameFromTheRightEndOfTheBar) {
  PlayGame p;
  Game& g = p.g();
  g.life = 50, g.damage = 3, g.jikiy = 35;
  for (int f = 0; f < 5; ++f) drainDamage(g);
  EXPECT_EQ(g.life, 47);
  EXPECT_EQ(g.damage, 0);
  EXPECT_EQ(g.jikistate, Jiki::Flying);
  for (int y : {0, 29}) {
    EXPECT_EQ(g.Picture21.pixel(47, y), paletteColor(2));
    for (int x = 48; x <= 50; ++x) EXPECT_EQ(g.Picture21.pixel(x, y), paletteColor(7)) << x;
  }
  // Life reaching 0 starts the fall in the same call, and deathy records the height at that moment
  // (35).
  g.life = 1, g.damage = 5;
  drainDamage(g);
  EXPECT_EQ(g.life, 0);
  EXPECT_EQ(g.jikistate, Jiki::Falling);
  EXPECT_EQ(g.deathy, 35);
  EXPECT_EQ(g.Picture21.pixel(1, 10), paletteColor(7));  // the column of life 1
  EXPECT_EQ(g.Picture21.pixel(0, 10), paletteColor(2));
}

// Frames 1..10 drain life 10 to 0, so the fall starts in frame 10 at y 100 and moves 5 a frame.
// The remaining damage of 10 keeps draining while the ship falls, down to -10. In frame 34 y
// reaches 100 + 5 * 25 = 225 and the crash happens.
TEST(PlayLife, Life10AndAShotEndAtMinus10AfterTheFallAndTheContinueScreenFollows) {
  PlayGame p;
  Game& g = p.g();
  quiet(g);
  g.life = 10, g.damage = 20, g.jikiy = 100, g.score = 4321;
  for (int f = 1; f <= 9; ++f) main(g);
  EXPECT_EQ(g.life, 1);
  EXPECT_EQ(g.jikistate, Jiki::Flying);
  main(g);  // frame 10: the life runs out and the fall begins at once
  EXPECT_EQ(g.life, 0);
  EXPECT_EQ(g.jikistate, Jiki::Falling);
  EXPECT_EQ(g.deathy, 100);
  EXPECT_EQ(g.jikiy, 105);
  for (int f = 11; f <= 33; ++f) main(g);
  EXPECT_EQ(g.jikistate, Jiki::Falling);
  EXPECT_EQ(g.life, -10);
  EXPECT_EQ(g.damage, 0);
  main(g);  // frame 34: the crash, (225 - 100) / 5 frames after the fall began
  EXPECT_EQ(g.jikiy, 225);
  EXPECT_EQ(g.jikistate, Jiki::Exploding);
  EXPECT_EQ(g.rankscore[10], 4321);
  EXPECT_EQ(g.controls.label[4], "4321");
  EXPECT_EQ(g.controls.label[5], "YOUR SCORE");
  EXPECT_EQ(p.count("sound wave\\crash5.wav"), 1);
  for (int f = 35; f <= 93; ++f) main(g);
  EXPECT_EQ(g.mode, Mode::Play);
  EXPECT_EQ(g.bakuframe, 5);
  // These menu values are dirty on purpose, so the switch to the continue screen is seen to reset
  // all three to 0.
  g.menusel = 3, g.menuwait = 4, g.menutime = 5;
  main(g);  // frame 94: the 60th frame of the explosion
  EXPECT_EQ(g.mode, Mode::Continue);
  EXPECT_EQ(g.bakuframe, 6);
  EXPECT_EQ(g.menusel, 0);
  EXPECT_EQ(g.menuwait, 0);
  EXPECT_EQ(g.menutime, 0);
  EXPECT_EQ(g.life, -10);
}

// With haikeiy 0 the ship falls to the ground at 225; with 150 it falls to the ceiling at -225. At
// 5 a frame that takes 225 / 5 = 45 frames from y 0, (200 + 225) / 5 = 85 frames from y 200 and
// (220 + 225) / 5 = 89 frames from y -220. Each crash leaves shake 30, downtime 0 and bakuframe 0.
TEST(PlayFall, TowardsTheGroundOrTheCeiling) {
  struct Case {
    double haikeiy, jikiy;
    int frames;
    double end;
  };
  const Case cases[] = {{0, 0, 45, 225}, {150, 0, 45, -225}, {150, 200, 85, -225}, {0, -220, 89, 225}};
  for (const Case& c : cases) {
    PlayGame p;
    Game& g = p.g();
    g.haikeiy = c.haikeiy, g.jikiy = c.jikiy, g.jikistate = Jiki::Falling, g.shake = 0;
    for (int f = 1; f < c.frames; ++f) jikidown(g);
    EXPECT_EQ(g.jikistate, Jiki::Falling) << c.haikeiy << " " << c.jikiy;
    jikidown(g);
    EXPECT_EQ(g.jikiy, c.end);
    EXPECT_EQ(g.jikistate, Jiki::Exploding);
    EXPECT_EQ(g.shake, 30);
    EXPECT_EQ(g.downtime, 0);
    EXPECT_EQ(g.bakuframe, 0);
  }
}

// The first crash sets scoreshown and stores the score in rankscore[10]. Once scoreshown is 1, a
// later crash leaves the stored score and both labels as they were.
TEST(PlayFall, OnlyTheFirstCrashOfAGameFixesTheRankedScore) {
  PlayGame p;
  Game& g = p.g();
  g.score = 500;
  g.jikistate = Jiki::Falling, g.jikiy = 220;
  jikidown(g);
  EXPECT_EQ(g.scoreshown, 1);
  EXPECT_EQ(g.rankscore[10], 500);
  g.score = 900;  // a continue, and a second crash
  g.jikistate = Jiki::Falling, g.jikiy = 220;
  setLabel(g, 5, "HI-SCORE");
  jikidown(g);
  EXPECT_EQ(g.rankscore[10], 500);
  EXPECT_EQ(g.controls.label[4], "500");
  EXPECT_EQ(g.controls.label[5], "HI-SCORE");
}
