#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bosses/bosses.h"
#include "frontend/frontend.h"
#include "support/frontend_support.h"
#include "shell/shell.h"
#include "support/fixture.h"
#include "support/records.h"

using namespace velkaron;
using fixture::HeadlessGame;
using fetest::cellColor;

namespace {

// The screen as the ship's explosion leaves it: mode 2, counting from 9.
void enterContinue(Game& g) {
  g.mode = Mode::Continue;
  g.menusel = 0;
  g.menuwait = 0;
  g.menutime = 0;
  g.stage = 2;
  g.bannermode = Banner::None;
  g.skip = 0;
  g.skipcnt = 0;
  g.fire = 0;
}

}  // namespace

TEST(Continue, CountLowersOneDigitEveryFiftyFramesAndRunsOutAfterFiveHundred) {
  HeadlessGame h(fixture::makeDataDir("count"));
  Game& g = h.g;
  fetest::codedCont(g.Picture22, g.Picture23);
  enterContinue(g);
  for (int f = 1; f <= 500; ++f) {
    continue_(g);
    // The digit drawn in this frame is the one of the count before the frame's step.
    EXPECT_EQ(g.Picture1.pixel(290, 150), cellColor((f - 1) / 50, 2)) << f;
    if (f < 500) {
      EXPECT_EQ(g.menutime, f / 50) << f;
    }
    if (f == 25) {
      EXPECT_EQ(g.menuwait, 100);
      EXPECT_EQ(g.menusel, 1);
    }
    if (f == 26) {
      EXPECT_EQ(g.menuwait, 96);
    }
  }
  EXPECT_EQ(g.menutime, 10);
  EXPECT_EQ(g.menusel, -46);
  EXPECT_EQ(g.bannermode, Banner::Quiet);
  EXPECT_EQ(g.mode, Mode::Continue);
  EXPECT_TRUE(h.logged("music stop"));
}

TEST(Continue, CaptionSwingsOverTheSceneAndSitsLowerUnderACeiling) {
  for (double ceiling : {0.0, 150.0}) {
    HeadlessGame h(fixture::makeDataDir("caption"));
    Game& g = h.g;
    fetest::codedCont(g.Picture22, g.Picture23);
    enterContinue(g);
    g.skip = 3;  // no repaint of the scene over Picture1 in the frames looked at (1st and 26th)
    g.haikeiy = ceiling;
    const int top = static_cast<int>(ceiling);
    g.Picture1.clear(0x123456);
    continue_(g);  // the caption is drawn at offset 0, then sinks by 4
    EXPECT_EQ(g.Picture1.pixel(100, 50 + top), cellColor(0, 9)) << ceiling;
    EXPECT_EQ(g.Picture1.pixel(100, 49 + top), 0x123456u) << ceiling;
    EXPECT_EQ(g.Picture1.pixel(270, 110 + top), cellColor(0, 2)) << ceiling;
    EXPECT_EQ(g.Picture1.pixel(269, 110 + top), 0x123456u) << ceiling;
    for (int f = 0; f < 24; ++f) continue_(g);
    g.Picture1.clear(0x123456);
    continue_(g);  // offset 100 now
    EXPECT_EQ(g.Picture1.pixel(499, 150 + top), cellColor(0, 9)) << ceiling;
    EXPECT_EQ(g.Picture1.pixel(499, 210 + top), 0x123456u) << ceiling;
  }
}

TEST(Continue, RepaintsTheFrozenSceneOnceEverySkipPlusOneFrames) {
  HeadlessGame h(fixture::makeDataDir("skipcnt"));
  Game& g = h.g;
  enterContinue(g);
  g.skip = 3;
  std::vector<double> seen;
  for (int f = 0; f < 8; ++f) {
    continue_(g);
    seen.push_back(g.skipcnt);
  }
  EXPECT_EQ(seen, (std::vector<double>{1, 2, 3, 0, 1, 2, 3, 0}));
}

TEST(Continue, SpaceContinuesRestoringExactlyTheListedState) {
  HeadlessGame h(fixture::makeDataDir("restore"));
  Game& g = h.g;
  // Every variable gets a value of its own, so that any stray change shows.
  int k = 0;
  fixture::forEachVariable(g, [&](const std::string&, const VarRef& ref) {
    ++k;
    if (ref.number) *ref.number = 1000 + k + 0.25;
    if (ref.integer) *ref.integer = 1000 + k;
  });
  g.mode = Mode::Continue;
  g.menutime = 4;  // counting
  g.menusel = 1;
  g.menuwait = 40;
  g.stage = 3;
  g.skip = 3;
  g.skipcnt = 0;     // no repaint in this frame
  g.bannermode = Banner::Stage;  // no music upkeep
  g.fire = 1;
  g.deathy = -35;
  g.Picture21.clear(paletteColor(7));
  const auto before = fixture::recordSnapshot(g);
  continue_(g);
  const auto after = fixture::recordSnapshot(g);
  const std::vector<std::string> changed{"mode", "barrier", "jikistate", "jikiy", "life",
                                         "menuwait", "b", "skipcnt"};
  ASSERT_EQ(before.size(), after.size());
  for (size_t e = 0; e < before.size(); ++e) {
    if (std::find(changed.begin(), changed.end(), before[e].first) != changed.end()) continue;
    EXPECT_EQ(before[e].second, after[e].second) << before[e].first;
  }
  EXPECT_EQ(g.mode, Mode::Play);
  EXPECT_EQ(g.barrier, 100);
  EXPECT_EQ(g.jikistate, Jiki::Flying);
  EXPECT_EQ(g.jikiy, -35);
  EXPECT_EQ(g.life, 99);
  EXPECT_EQ(g.Picture21.pixel(0, 0), paletteColor(2));
  EXPECT_EQ(g.Picture21.pixel(99, 29), paletteColor(2));
  EXPECT_EQ(g.Picture21.pixel(100, 15), paletteColor(7));
}

TEST(Continue, SpaceInTheFrameTheCountRunsOutDoesNotContinue) {
  HeadlessGame h(fixture::makeDataDir("late"));
  Game& g = h.g;
  enterContinue(g);
  for (int f = 1; f < 500; ++f) continue_(g);
  EXPECT_EQ(g.menutime, 9);
  g.life = -2;
  g.fire = 1;
  continue_(g);
  EXPECT_EQ(g.menutime, 10);
  EXPECT_EQ(g.mode, Mode::Continue);
  EXPECT_EQ(g.life, -2);
  for (int f = 0; f < 50; ++f) continue_(g);
  EXPECT_EQ(g.mode, Mode::Continue);
  EXPECT_EQ(g.life, -2);
}

TEST(Continue, SpaceHeldFromTheExplosionContinuesInTheFirstFrame) {
  HeadlessGame h(fixture::makeDataDir("early"));
  Game& g = h.g;
  enterContinue(g);
  g.fire = 1;
  continue_(g);
  EXPECT_EQ(g.mode, Mode::Play);
  EXPECT_EQ(g.life, 99);
}

TEST(Continue, ClosingBannerTakesTwoHundredFortyEightFramesThenTitleOrNameEntry) {
  struct Case {
    double score;
    int mode;
  };
  // The tenth entry of the fixture's table is 1000: an equal score does not enter it.
  const Case cases[] = {{1000, 0}, {999, 0}, {1000.5, 3}, {50000, 3}};
  for (const Case& c : cases) {
    HeadlessGame h(fixture::makeDataDir("banner"));
    Game& g = h.g;
    fetest::blankSheet(g.Picture19, g.Picture20, 270, 450);
    fetest::putCell(g.Picture19, g.Picture20, 0, 50, 270, 45, 0x00AA00);
    enterContinue(g);
    g.menutime = 10;
    g.menusel = -46;
    g.rankscore[10] = c.score;
    g.mode = Mode::Continue;
    g.controls.caption = "STAGE2";
    int frames = 0;
    while (g.mode == Mode::Continue && frames < 1000) {
      if (g.menusel == 448) g.Picture1.clear(0x123456);
      continue_(g);
      ++frames;
      if (frames == 100 && g.mode == Mode::Continue) {
        // The banner at row -46 + 200, 250 wide from column 165.
        EXPECT_EQ(g.Picture1.pixel(165, 154), 0x00AA00u);
        EXPECT_EQ(g.Picture1.pixel(414, 198), 0x00AA00u);
        EXPECT_NE(g.Picture1.pixel(415, 170), 0x00AA00u);
        EXPECT_NE(g.Picture1.pixel(300, 199), 0x00AA00u);
      }
    }
    EXPECT_EQ(frames, 248) << c.score;
    EXPECT_EQ(g.mode, c.mode) << c.score;
    if (c.mode == Mode::Title) {
      EXPECT_EQ(g.controls.caption, "VELKARON");
      EXPECT_EQ(g.rankscore[9], 1000);
      EXPECT_EQ(g.rankscore[8], 2000);
      // No banner flashes at the top of the screen on the way to the title.
      EXPECT_NE(g.Picture1.pixel(200, 10), 0x00AA00u);
    } else {
      EXPECT_EQ(g.controls.caption, "RANKING");
      EXPECT_TRUE(h.logged("music open midi\\musice.mid"));
      EXPECT_EQ(g.rankscore[c.score > 10000 ? 0 : 9], c.score);
    }
  }
}

TEST(Continue, AfterTheEndingTheBannerRunsOnWhite) {
  HeadlessGame h(fixture::makeDataDir("white"));
  Game& g = h.g;
  enterContinue(g);
  g.stage = 8;
  g.menutime = 10;
  g.menusel = -46;
  g.Picture1.clear(0x123456);
  continue_(g);
  EXPECT_EQ(g.Picture1.pixel(0, 0), paletteColor(15));
  EXPECT_EQ(g.Picture1.pixel(599, 449), paletteColor(15));
  EXPECT_EQ(g.skipcnt, 0);  // the scene is not repainted
}

TEST(GameEnd, TextRisesOnePixelEverySecondFrameThenTheBannerOnWhite) {
  HeadlessGame h(fixture::makeDataDir("ending"));
  Game& g = h.g;
  g.Picture3.resize(600, 450, 0x000040);
  g.Picture11.resize(600, 1440, 0);
  g.Picture12.resize(600, 1440, 0xFFFFFF);
  for (int x = 0; x < 600; ++x) {  // one line of text at row 500 of the sheet
    g.Picture11.setPixel(x, 500, 0xEEEE00);
    g.Picture12.setPixel(x, 500, 0);
  }
  g.mode = Mode::EndingScroll;
  g.menusel = 0;
  g.menuwait = 0;
  g.stage = 7;
  g.bannermode = Banner::Quiet;
  int frames = 0;
  while (g.mode == Mode::EndingScroll && frames < 3000) {
    gameend(g);
    ++frames;
    if (frames == 1) {
      EXPECT_EQ(g.Picture1.pixel(300, 200), 0x000040u);  // the bare picture first
      EXPECT_EQ(g.menusel, 0);
    }
    if (frames == 200) {
      // Shown band started at row 99 this frame: the text line is on screen row 401.
      EXPECT_EQ(g.menusel, 100);
      EXPECT_EQ(g.Picture1.pixel(300, 401), 0xEEEE00u);
      EXPECT_EQ(g.Picture1.pixel(300, 400), 0x000040u);
    }
  }
  EXPECT_EQ(frames, 1980);
  EXPECT_EQ(g.mode, Mode::Continue);
  EXPECT_EQ(g.menusel, -46);
  EXPECT_EQ(g.menutime, 10);
  EXPECT_EQ(g.stage, 8);
  EXPECT_TRUE(h.logged("music stop"));
}

TEST(GameEnd, EndOfTheScrollHandsOverToTheContinueScreenInTheNextPass) {
  HeadlessGame h(fixture::makeDataDir("handover"));
  Game& g = h.g;
  g.Picture3.resize(600, 450, 0x000040);
  g.Picture11.resize(600, 1440, 0);
  g.Picture12.resize(600, 1440, 0xFFFFFF);
  g.mode = Mode::EndingScroll;
  g.menusel = 989;
  g.menuwait = 1;
  g.rankscore[10] = 0;
  runModeSteps(g);
  EXPECT_EQ(g.mode, Mode::Continue);
  EXPECT_EQ(g.Picture1.pixel(300, 200), 0x000040u);  // the continue step has not run yet
  runModeSteps(g);
  EXPECT_EQ(g.Picture1.pixel(10, 10), paletteColor(15));
  EXPECT_EQ(g.menusel, -44);
}

TEST(GameEnd, AfterTheLastBossTheScoreOfTheFirstLossEntersTheTable) {
  struct Case {
    double scoreshown, firstLoss, score;
    int mode, place;
    double entered;
  };
  const Case cases[] = {
      {0, 0, 123456, 3, 0, 123456},  // no ship lost: the final score, bonus included
      {1, 500, 223456, 0, 9, 1000},  // a continue was used: the score of the first loss, too low
      {1, 5500, 223456, 3, 5, 5500},
  };
  for (const Case& c : cases) {
    HeadlessGame h(fixture::makeDataDir("lastboss"));
    Game& g = h.g;
    g.mode = Mode::Play;
    g.stage = 7;
    g.sbossmode = Sboss::ClosingPause;
    g.sbosshit = 199;
    g.scoreshown = c.scoreshown;
    g.rankscore[10] = c.firstLoss;
    g.score = c.score;
    sboss(g);  // the closing pause ends: the ending begins
    ASSERT_EQ(g.mode, Mode::EndingScroll);
    int frames = 0;
    while ((g.mode == Mode::EndingScroll || g.mode == Mode::Continue) && frames < 5000) {
      h.frames(1);
      ++frames;
    }
    // 1980 frames of text scroll, then 248 of the banner on white (its first one in the next pass).
    EXPECT_EQ(frames, 1980 + 248) << c.score;
    EXPECT_EQ(g.mode, c.mode) << c.firstLoss;
    EXPECT_EQ(g.rankscore[c.place], c.entered) << c.firstLoss;
    EXPECT_NE(g.rankscore[0], 223456);
  }
}
