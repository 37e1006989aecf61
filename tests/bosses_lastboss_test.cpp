// The last boss: the serpent's trail and head, its fall and explosion, the defeat bonus with its
// two-second hold, and the pictures of the ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bosses/bosses.h"
#include "support/bosses_helpers.h"
#include "platform/headless.h"
#include "play/play.h"
#include "shell/shell.h"

using namespace velkaron;
using fixture::HeadlessGame;

namespace {

// The serpent as stage 7 starts, after its banner.
void serpent(Game& g) {
  g.random.seed(4242);  // the same draws on every run
  gamestart(g);
  g.stage = 6;
  stagesakusei(g);
  g.bannermode = Banner::None;
  g.stagetime = 100;
  g.barrier = 100;  // nothing here is about the ship
}

// The letter sheet with a distinct colour in every 40 x 45 cell, its mask with another.
void markedLetters(Game& g) {
  g.Picture24.resize(1200, 90, 0);
  g.Picture25.resize(1200, 90, 0);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 1200; ++x) {
      g.Picture24.setPixel(x, y, 0x010000u * static_cast<uint32_t>(x / 40 + 1) + static_cast<uint32_t>(y));
      g.Picture25.setPixel(x, y, 0x000100u * static_cast<uint32_t>(x / 40 + 1) + static_cast<uint32_t>(y));
    }
}

std::string endingText(int codes, const std::string& bad = "") {
  std::string t;
  for (int k = 0; k < codes; ++k) {
    const int c = (k * 7) % 31;  // 0..30: with the blank 27 among them
    t += (k % 15 ? "," : "") + (k == 100 && !bad.empty() ? bad : std::to_string(c));
    if (k % 15 == 14) t += "\r\n";
  }
  return t;
}

// Missile k is put where body j will stand in the next frame of the fight (the trail point
// 4 j - 1 before the trail moves up), a fresh missile whose first contact counts.
void missileOnBody(Game& g, int k, int j, double dx) {
  const int p = 4 * j - 1;
  g.misstate[k] = Mis::Flying;
  g.mishit[k] = 0;
  g.misx[k] = g.sbossx[p] + dx;
  g.misy[k] = g.sbossy[p] + 10;
  g.misz[k] = g.sbossz[p];
  g.misdx[k] = 0;
  g.misdy[k] = 0;
}

// The passes of the all-clear hold as the frame loop runs them, each followed by its wait.
void holdPasses(HeadlessGame& h) {
  while (h.g.held.passesLeft > 0) waitFrame(h.platform, stepFrame(h.g));
}

// The serpent in its fight, one hit from its defeat, with a missile on body 2 for the 200th.
void oneHitFromDefeat(Game& g) {
  serpent(g);
  for (int f = 0; f < 60; ++f) sboss(g);
  g.sbosshit = 199;
  missileOnBody(g, 0, 2, 0);
}

void closingPauseEnds(Game& g) {
  g.sbossmode = Sboss::ClosingPause;
  g.sbosshit = 199;
  sboss(g);
}

}  // namespace

TEST(LastBoss, HeadSwingsInDepthAndShowsItsBackWhileReceding) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  serpent(g);
  std::vector<double> turnsAt;
  for (int f = 1; f <= 1000; ++f) {
    const double back = g.sbossback;
    sboss(g);
    EXPECT_GE(g.sbossz[0], 50);
    EXPECT_LE(g.sbossz[0], 150);
    EXPECT_EQ(g.tekiframe[5], g.sbossback == 1 ? 1 : 0) << f;
    EXPECT_EQ(g.tekiz[5], g.sbossz[0]);
    if (back != g.sbossback) turnsAt.push_back(f);
    // Runs never stand still and the head keeps inside its limits.
    EXPECT_TRUE(g.sbossdx == 1 || g.sbossdx == -1);
    EXPECT_TRUE(g.sbossdy == 1 || g.sbossdy == -1);
    EXPECT_GE(g.sbosscntx, 1);
    EXPECT_LE(g.sbosscntx, 29);
    EXPECT_LE(std::fabs(g.sbossx[0]), 400);
    EXPECT_LE(std::fabs(g.sbossy[0]), 200);
    EXPECT_EQ(g.stagetime, 100);
  }
  // 50 -> 150 in 100 frames, back to 51 in 99, to 150 in 99 ...
  ASSERT_GE(turnsAt.size(), 4u);
  EXPECT_EQ(turnsAt[0], 100);
  EXPECT_EQ(turnsAt[1], 199);
  EXPECT_EQ(turnsAt[2], 298);
  EXPECT_EQ(turnsAt[3], 397);
}

TEST(LastBoss, BodiesFollowTheTrailFourPointsApart) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  serpent(g);
  std::vector<double> hx, hy, hz;  // the head's path
  for (int f = 1; f <= 60; ++f) {
    sboss(g);
    hx.push_back(g.sbossx[0]);
    hy.push_back(g.sbossy[0]);
    hz.push_back(g.sbossz[0]);
  }
  for (int j = 0; j < 8; ++j) {
    const size_t back = hx.size() - 1 - 4 * j;  // body j is where the head was 4 j frames ago
    EXPECT_EQ(g.tekix[5 + j], hx[back]) << j;
    EXPECT_EQ(g.tekiy[5 + j], hy[back]) << j;
    EXPECT_EQ(g.tekiz[5 + j], hz[back]) << j;
    EXPECT_EQ(g.tekistate[5 + j], Teki::Active);
    EXPECT_EQ(g.tekihp[5 + j], 4);
  }
}

TEST(LastBoss, AHitBodyCountsOnceAFrameAndIsWholeAgain) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  serpent(g);
  for (int f = 0; f < 60; ++f) sboss(g);  // the bodies spread out between depths 50 and 110
  // Three missiles on body 2 in one frame, one on body 5.
  missileOnBody(g, 0, 2, -5);
  missileOnBody(g, 1, 2, 0);
  missileOnBody(g, 2, 2, 5);
  missileOnBody(g, 3, 5, 0);
  const size_t mark = h.platform.events.size();
  sboss(g);
  EXPECT_EQ(g.sbosshit, 2);
  for (int n = 5; n <= 12; ++n) {
    EXPECT_EQ(g.tekihp[n], 4) << n;
    EXPECT_EQ(g.tekistate[n], Teki::Active) << n;
  }
  EXPECT_EQ(bosstest::eventsFrom(h, mark), std::vector<std::string>(4, "sound wave\\crash4.wav"));
  // A missile whose contact lasts into the next frame flips its toggle back: no count.
  for (int k = 0; k < 9; ++k) g.misstate[k] = Mis::Free;
  g.misstate[3] = Mis::Flying;
  g.mishit[3] = 1;
  missileOnBody(g, 3, 5, 0);
  g.mishit[3] = 1;
  sboss(g);
  EXPECT_EQ(g.sbosshit, 2);
  // 200 hits spread over the bodies defeat the serpent. One missile a frame: it counts on its
  // body (none at depth 150, where no missile hits), and where the bodies crowd (the head
  // turning in depth) on every second body it touches, its toggle flipping at each.
  int frames = 0;
  while (g.sbossmode == Sboss::Fighting && frames < 1000) {
    ++frames;
    for (int k = 0; k < 9; ++k) g.misstate[k] = Mis::Free;
    missileOnBody(g, 0, 1 + frames % 7, 3);
    sboss(g);
    for (int n = 5; n <= 12; ++n) ASSERT_EQ(g.tekihp[n], 4) << n;
  }
  EXPECT_LE(frames, 260);
  EXPECT_EQ(g.sbosshit, 200);
  EXPECT_EQ(g.sbossmode, Sboss::Falling);
}

TEST(LastBoss, TheTwoHundredthHitEndsTheFight) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  oneHitFromDefeat(g);
  g.score = 70000;
  missileOnBody(g, 1, 6, 0);  // on a body after it in the loop: no longer tested
  const uint32_t clock = h.platform.clock;
  const size_t mark = h.platform.events.size();
  sboss(g);
  EXPECT_EQ(g.held.body, 2);  // the step halts at the body hit, and goes on after the hold
  holdPasses(h);
  sbossAfterHold(g);
  EXPECT_FALSE(g.held.halted());
  EXPECT_EQ(g.sbossmode, Sboss::Falling);
  EXPECT_EQ(g.sbosshit, 200);
  EXPECT_EQ(g.tekiboss[5], 1);  // the head fires no more
  EXPECT_EQ(g.bannermode, Banner::Quiet);
  EXPECT_EQ(g.score, 170000);
  EXPECT_EQ(g.controls.label[1], "170000");
  EXPECT_EQ(h.platform.clock - clock, 2000u);  // the hold of the defeat bonus
  EXPECT_EQ(bosstest::eventsFrom(h, mark),
            (std::vector<std::string>{"sound wave\\crash4.wav", "music stop"}));
  EXPECT_EQ(g.misstate[1], Mis::Flying);
  EXPECT_EQ(g.mishit[1], 0);
  for (int n = 5; n <= 12; ++n) EXPECT_EQ(g.tekihp[n], 4) << n;
  // From now on no missile touches the falling serpent.
  missileOnBody(g, 2, 3, 0);
  const double y = g.sbossy[11];
  sboss(g);
  EXPECT_EQ(g.sbosshit, 200);
  EXPECT_EQ(g.mishit[2], 0);
  EXPECT_EQ(g.sbossy[11], std::min(y + 2, 200.0 + (y >= 200 ? y - 200 : 0)));
}

TEST(LastBoss, StageTimeStaysBelowTheBossTime) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  serpent(g);
  g.bosstime = 5000;
  g.stagetime = 4990;
  for (int f = 0; f < 100; ++f) {
    sboss(g);
    EXPECT_LT(g.stagetime, g.bosstime);
    g.stagetime += 1;  // the frame's count
  }
}

TEST(LastBoss, DeathTimelineFallExplosionPauseEnding) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  serpent(g);
  for (int f = 0; f < 300; ++f) sboss(g);  // a trail spread over the field
  g.sbossmode = Sboss::Falling;                         // the 200th hit has just been taken
  g.sbosshit = 200;
  double maxFall = 0;
  for (int k = 0; k < 32; ++k) maxFall = std::max(maxFall, std::ceil((200 - g.sbossy[k]) / 2));
  int frame = 0, start2 = -1, head = -1, ending = -1;
  int explodedAt[8];
  for (int& e : explodedAt) e = -1;
  int crash2 = 0;
  while (frame < 1000 && ending < 0) {
    ++frame;
    const size_t mark = h.platform.events.size();
    const int before = g.sbossmode;
    sboss(g);
    for (const std::string& e : bosstest::eventsFrom(h, mark)) crash2 += e == "sound wave\\crash2.wav";
    if (before == 1 && g.sbossmode == Sboss::Exploding) {
      start2 = frame;
      EXPECT_EQ(g.shake, 50);
      EXPECT_EQ(g.sbosshit, 0);
      EXPECT_EQ(g.sbossst[31], 2);
      int landed = 0;
      for (int k = 0; k < 32; ++k) landed += g.sbossst[k] == 1;
      EXPECT_GE(landed, 30);  // 31 landed, the last of them now exploding
    }
    for (int j = 0; j < 8; ++j)
      if (explodedAt[j] < 0 && g.tekistate[5 + j] == Teki::Exploding) explodedAt[j] = frame;
    if (before == 2 && g.sbossmode == Sboss::ClosingPause) {
      head = frame;
      EXPECT_EQ(g.sbosshit, 50);
    }
    if (g.mode == Mode::EndingScroll) ending = frame;
    for (int k = 0; k < 32; ++k) EXPECT_LE(g.sbossy[k], 201);
  }
  ASSERT_GT(start2, 0);
  EXPECT_LE(start2, maxFall + 1);
  // 50 frames of pause, then the tail body (point 28) in the third step and one body every
  // four frames, the head (point 0) in the 31st step.
  for (int j = 0; j < 8; ++j) EXPECT_EQ(explodedAt[j], start2 + 50 + 31 - 4 * j) << j;
  EXPECT_EQ(head, start2 + 81);
  EXPECT_EQ(ending, head + 150);
  EXPECT_EQ(crash2, 1 + 8);
  for (int k = 0; k < 32; ++k) EXPECT_EQ(g.sbossst[k], 2);
}

TEST(LastBoss, EndingBuildsItsPicturesWithBlankCellsTransparent) {
  const bosstest::DataDir dir("ending");
  fixture::writeText(hostPath(dir, "boss\\ending.txt"), endingText(180) + "99,98\r\n");
  HeadlessGame h(dir);
  Game& g = h.g;
  serpent(g);
  markedLetters(g);
  const size_t mark = h.platform.events.size();
  closingPauseEnds(g);
  EXPECT_EQ(g.mode, Mode::EndingScroll);
  EXPECT_EQ(g.menusel, 0);
  EXPECT_EQ(g.menuwait, 0);
  ASSERT_EQ(g.Picture3.width(), 600);
  ASSERT_EQ(g.Picture3.height(), 450);
  EXPECT_EQ(g.Picture3.pixel(300, 200), 0x000040u);  // "boss\end.end" of the fixture
  ASSERT_EQ(g.Picture11.width(), 600);
  ASSERT_EQ(g.Picture11.height(), 1440);
  ASSERT_EQ(g.Picture12.width(), 600);
  ASSERT_EQ(g.Picture12.height(), 1440);
  const uint32_t black = paletteColor(0), white = paletteColor(15);
  for (int y : {0, 449, 990, 1439})
    for (int x : {0, 299, 599}) {
      EXPECT_EQ(g.Picture11.pixel(x, y), black);
      EXPECT_EQ(g.Picture12.pixel(x, y), white);
    }
  int blanks = 0;
  for (int ln = 0; ln < 12; ++ln)
    for (int col = 0; col < 15; ++col) {
      const int c = ((ln * 15 + col) * 7) % 31;
      for (int dy : {0, 44})
        for (int dx : {0, 39}) {
          const int x = 40 * col + dx, y = 450 + 45 * ln + dy;
          if (c == 27 || c >= 30) {  // blank, or beyond the 30 cells of the sheet: nothing drawn
            EXPECT_EQ(g.Picture11.pixel(x, y), black) << ln << "," << col;
            EXPECT_EQ(g.Picture12.pixel(x, y), white) << ln << "," << col;
          } else {
            EXPECT_EQ(g.Picture11.pixel(x, y), g.Picture24.pixel(40 * c + dx, dy)) << ln << "," << col;
            EXPECT_EQ(g.Picture12.pixel(x, y), g.Picture25.pixel(40 * c + dx, dy)) << ln << "," << col;
          }
        }
      blanks += c == 27;
    }
  EXPECT_GT(blanks, 0);
  const auto ev = bosstest::eventsFrom(h, mark);
  EXPECT_NE(std::find(ev.begin(), ev.end(), "music open midi\\ending.mid"), ev.end());
  EXPECT_FALSE(g.ended);
}

TEST(LastBoss, EndingCodesOutsideTheLetterSheetLeaveTheirCellClear) {
  bosstest::DataDir dir("farcodes");
  std::string text = "-1,30,-3000000000,1e300,99999999999,0";
  for (int k = 6; k < 180; ++k) text += ",27";
  fixture::writeText(hostPath(dir, "boss\\ending.txt"), text);
  HeadlessGame h(dir);
  Game& g = h.g;
  serpent(g);
  markedLetters(g);
  closingPauseEnds(g);
  EXPECT_FALSE(g.ended);
  for (int col = 0; col < 5; ++col)
    for (int dx : {0, 39}) {
      EXPECT_EQ(g.Picture11.pixel(40 * col + dx, 460), paletteColor(0)) << col;
      EXPECT_EQ(g.Picture12.pixel(40 * col + dx, 460), paletteColor(15)) << col;
    }
  EXPECT_EQ(g.Picture11.pixel(200, 460), g.Picture24.pixel(0, 10));  // code 0 in column 5
}

TEST(LastBoss, EndingEntersTheFinalScoreOnlyWithoutALostShip) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  for (double shown : {0.0, 1.0}) {
    serpent(g);
    g.score = 345600;
    g.scoreshown = shown;
    g.rankscore[10] = 1200;
    setLabelNumber(g, 4, 1200);
    setLabel(g, 5, shown == 0 ? "HI-SCORE" : "YOUR SCORE");
    closingPauseEnds(g);
    EXPECT_EQ(g.mode, Mode::EndingScroll);
    EXPECT_EQ(g.rankscore[10], shown == 0 ? 345600 : 1200) << shown;
    EXPECT_EQ(g.controls.label[4], shown == 0 ? "345600" : "1200") << shown;
    EXPECT_EQ(g.controls.label[5], "YOUR SCORE") << shown;
    EXPECT_EQ(g.scoreshown, 1);
  }
}

TEST(LastBoss, ABrokenEndingTextEndsTheProgramWithAMessage) {
  const struct { const char* what; std::string text; bool write; } cases[] = {
      {"missing", "", false},
      {"short", endingText(179), true},
      {"not a number", endingText(180, "A"), true},
      {"empty item", endingText(180, " "), true},
  };
  for (const auto& c : cases) {
    const bosstest::DataDir dir("badending");
    std::remove(hostPath(dir, "boss\\ending.txt").c_str());
    if (c.write) fixture::writeText(hostPath(dir, "boss\\ending.txt"), c.text);
    HeadlessGame h(dir);
    Game& g = h.g;
    serpent(g);
    EXPECT_THROW(closingPauseEnds(g), ProgramEnd) << c.what;
    EXPECT_TRUE(g.ended) << c.what;
    bool message = false;
    for (const std::string& e : h.platform.events)
      message |= e.rfind("msgbox ", 0) == 0 && e.find("boss\\ending.txt") != std::string::npos;
    EXPECT_TRUE(message) << c.what;
  }
}

TEST(LastBoss, DefeatBonusHoldsTwoSecondsDeliveringEvents) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  serpent(g);
  g.score = 5000;
  g.fire = 0;
  InputEvent down;
  down.kind = InputEvent::Kind::KeyDown;
  down.key = kSpace;
  h.platform.queue.push_back(down);
  const uint32_t before = h.platform.clock;
  const double x = g.sbossx[0];
  allclear(g);
  holdPasses(h);
  EXPECT_EQ(g.score, 105000);
  EXPECT_EQ(h.platform.clock - before, 2000u);  // 100 frames of 20 ms on the virtual clock
  EXPECT_EQ(g.fire, 1);                          // the key went through during the hold
  EXPECT_EQ(g.sbossx[0], x);                     // nothing moved
}

// A key that changes during the hold reaches the game then; the rest of the halted frame runs
// after the hold with the keys as the hold left them, and moves the ship no more in that frame:
// the next frame does, by the new key.
TEST(LastBoss, AKeyChangedDuringTheHoldActsAfterItInTheNextFrame) {
  HeadlessGame h(bosstest::sharedDataDir());
  Game& g = h.g;
  oneHitFromDefeat(g);
  g.keyx = 0;
  g.jikistate = Jiki::Flying;
  g.jikix = 0;
  g.skip = 3;  // the picture every fourth frame: its count shows whether the frame's rest ran
  g.skipcnt = 0;
  g.held.start = h.platform.clock;
  sboss(g);  // as main runs it: the hold begins and the frame halts
  ASSERT_EQ(g.held.passesLeft, 100);
  ASSERT_EQ(g.held.body, 2);
  const uint32_t holdStart = h.platform.clock;
  for (int pass = 1; pass <= 100; ++pass) {
    if (pass == 40) {
      InputEvent left;
      left.kind = InputEvent::Kind::KeyDown;
      left.key = kLeft;
      h.platform.queue.push_back(left);
    }
    const uint32_t start = stepFrame(g);
    EXPECT_EQ(g.fstart, start) << pass;  // every pass notes its tick
    EXPECT_EQ(g.keyx, pass >= 40 ? -1 : 0) << pass;
    EXPECT_TRUE(frameHalted(g)) << pass;
    waitFrame(h.platform, start);
  }
  EXPECT_EQ(h.platform.clock - holdStart, 2000u);
  EXPECT_EQ(g.skipcnt, 0);  // nothing of the frame's rest ran during the hold
  // The rest of the frame: the bodies after the hit one, the steps after the last boss, the
  // frame's events; its 20 ms are long over, so the next frame follows without a wait.
  const uint32_t anchor = stepFrame(g);
  EXPECT_FALSE(frameHalted(g));
  EXPECT_EQ(anchor, g.held.start);
  EXPECT_EQ(g.skipcnt, 1);  // the frame's rest ran once
  EXPECT_EQ(g.jikix, 0);  // the ship moves at the start of a frame, not in its rest
  const uint32_t clock = h.platform.clock;
  waitFrame(h.platform, anchor);
  EXPECT_EQ(h.platform.clock, clock);
  stepFrame(g);  // the next frame: the ship moves by the key pressed during the hold
  EXPECT_LT(g.jikix, 0);
}
