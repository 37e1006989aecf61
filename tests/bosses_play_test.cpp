// The bosses inside the play frame: the warning's 100 frames, missiles reaching the boss's
// plane in each boss state, the kill's timeline up to the next stage, and the serpent's death
// up to the ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "bosses/bosses.h"
#include "support/bosses_helpers.h"
#include "play/play.h"
#include "shell/shell.h"

using namespace velkaron;
using fixture::HeadlessGame;

namespace {

// A new game in stage `stage` after its banner, the ship out of harm's way.
void playing(Game& g, int stage) {
  g.random.seed(31 + stage);
  gamestart(g);
  g.stage = stage - 1;
  stagesakusei(g);
  g.bannermode = Banner::None;
  g.barrier = 30000;
}

// The boss of the stage fighting, risen (or slid out) to where it stays for a while.
void fighting(Game& g, int stage) {
  playing(g, stage);
  g.stagetime = 6000;
  bosstojo(g);
  g.bossmode = BossMode::Fighting;
  g.bossx = 300;
  g.bossy = 210;
  g.bossz = 0;
  g.bossframe = 0;
  g.bossphase = stage == 1 ? 0 : 1;
  g.bosscnt = 0;
  for (int n = 5; n <= 12; ++n) {  // no projectiles in these tests
    g.tekistate[n] = Teki::Active;
    g.tekikind[n] = 4;
    g.tekiz[n] = 10;
  }
}

// A missile one frame before the boss's plane, `dx` screen pixels beside the hit centre.
void missileBeforeTheBoss(Game& g, double dx) {
  g.misstate[3] = Mis::Flying;
  g.mishit[3] = 0;
  g.misx[3] = 3 * (g.bossx + dx - 300);
  g.misy[3] = 3 * (g.bossy + g.bossh - 225);
  g.misz[3] = 52;
  g.misdx[3] = 0;
  g.misdy[3] = 0;
}

}  // namespace

TEST(BossInPlay, WarningWaitsForEmptySquadsAndLastsOneHundredFrames) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  playing(g, 1);
  g.stagetime = 5001;
  for (int n = 5; n <= 12; ++n) {
    g.tekistate[n] = Teki::Free;
    g.tekikind[n] = 5;
  }
  g.tekistate[9] = Teki::Active;  // the last enemy of the stage, still on its way
  g.tekiz[9] = 60;
  g.tekikind[9] = 4;   // a kind no dispatcher moves: it stays
  for (int f = 0; f < 30; ++f) {
    main(g);
    ASSERT_EQ(g.bannermode, Banner::None);
    ASSERT_EQ(g.bossmode, BossMode::None);
  }
  g.tekistate[9] = Teki::Free;
  g.tekikind[9] = 5;
  const size_t mark = h.platform.events.size();
  int frames = 0, bossMusic = -1;
  while (g.bossmode != BossMode::Fighting && frames < 200) {
    ++frames;
    const size_t before = h.platform.events.size();
    main(g);
    const auto ev = bosstest::eventsFrom(h, before);
    if (std::find(ev.begin(), ev.end(), "music open midi\\musicb.mid") != ev.end()) bossMusic = frames;
    if (g.bossmode != BossMode::Fighting) {
      EXPECT_EQ(g.bossmode, BossMode::Arriving) << frames;
      EXPECT_EQ(g.bannermode, Banner::BossWarning) << frames;
    }
  }
  EXPECT_EQ(frames, 100);
  EXPECT_EQ(g.bannermode, Banner::None);
  EXPECT_EQ(g.bossphase, 1);  // the behaviour already ran in the last frame of the warning
  const auto ev = bosstest::eventsFrom(h, mark);
  EXPECT_NE(std::find(ev.begin(), ev.end(), "sound wave\\warning.wav"), ev.end());
  EXPECT_EQ(bossMusic, 100);  // the boss music starts in the frame the fight begins
}

TEST(BossInPlay, OnlyAFightingBossIsHitByAMissileReachingItsPlane) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  const struct { double mode, dx; bool hits; } cases[] = {
      {0, 0, false}, {1, 0, false}, {2, 0, true},   {3, 0, false},   {4, 0, false},  {5, 0, false},
      {2, 29, true}, {2, 30, false}, {2, -29, true}, {2, -30, false},
  };
  for (const auto& c : cases) {
    fighting(g, 1);
    g.bossmode = c.mode;
    g.bosshp = 30;
    g.kemuwait = 3;
    missileBeforeTheBoss(g, c.dx);
    main(g);
    EXPECT_EQ(g.misstate[3], Mis::Free);
    EXPECT_EQ(g.bosshp, c.hits ? 29 : 30) << c.mode << " " << c.dx;
  }
}

TEST(BossInPlay, KillTimelineUpToTheNextStage) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  fighting(g, 1);
  g.bosshp = 1;
  missileBeforeTheBoss(g, 0);
  const size_t mark = h.platform.events.size();
  main(g);  // frame 0: the kill and the first puff
  ASSERT_EQ(g.bossmode, BossMode::Destroyed);
  const auto ev = bosstest::eventsFrom(h, mark);
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "sound wave\\crash2.wav"), 1);
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "sound wave\\crash4.wav"), 0);
  for (int frame = 1; frame <= 160; ++frame) {
    main(g);
    if (frame <= 24) {
      EXPECT_EQ(g.bossmode, BossMode::Destroyed) << frame;  // the boss sprite is drawn
    } else if (frame <= 109) {
      EXPECT_EQ(g.bossmode, BossMode::LastPuffs) << frame;
    } else if (frame <= 159) {
      EXPECT_EQ(g.bossmode, BossMode::Cleared) << frame;
      EXPECT_EQ(g.bossz, frame - 110) << frame;
      EXPECT_EQ(g.stage, 1);
    }
  }
  EXPECT_EQ(g.stage, 2);  // frame 160: the next stage and its banner
  EXPECT_EQ(g.bossmode, BossMode::None);
  EXPECT_EQ(g.bannermode, Banner::Stage);
  EXPECT_EQ(g.controls.caption, "STAGE2");
}

TEST(BossInPlay, SerpentFallsExplodesAndTheEndingFollows) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  playing(g, 7);
  g.mode = Mode::Play;
  ASSERT_EQ(g.controls.caption, "LAST BOSS");
  for (int f = 0; f < 200; ++f) main(g);
  g.sbossmode = Sboss::Falling;  // as after the 200th hit
  g.sbosshit = 200;
  g.bannermode = Banner::Quiet;
  int frame = 0, exploding = -1, pause = -1;
  while (g.mode == Mode::Play && frame < 1000) {
    ++frame;
    const int before = g.sbossmode;
    double ground[5];
    for (int n = 0; n <= 4; ++n) ground[n] = g.tekistate[n];
    main(g);
    if (before == 1 && g.sbossmode == Sboss::Exploding) exploding = frame;
    if (before == 2 && g.sbossmode == Sboss::ClosingPause) pause = frame;
    for (int n = 0; n <= 4; ++n)  // no new ground objects once the serpent is beaten
      EXPECT_FALSE(ground[n] == 0 && g.tekistate[n] == Teki::Active) << "frame " << frame;
  }
  ASSERT_GT(exploding, 0);
  EXPECT_EQ(pause - exploding, 81);
  EXPECT_EQ(frame - pause, 150);
  EXPECT_EQ(g.mode, Mode::EndingScroll);
  for (int n = 5; n <= 12; ++n) EXPECT_EQ(g.tekistate[n], Teki::Free) << n;  // the explosions have ended
  EXPECT_EQ(g.Picture11.height(), 1440);
}
