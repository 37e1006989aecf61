#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "frontend/frontend.h"
#include "support/frontend_support.h"
#include "platform/paths.h"
#include "shell/shell.h"
#include "support/fixture.h"

using namespace velkaron;
using fixture::HeadlessGame;
using fetest::cellColor;

namespace {

constexpr uint32_t kTitleColor = 0x203000, kOptionColor = 0x002030, kRankColor = 0x300020;

// A data folder whose three full-screen pictures can be told apart.
std::string frontDir(const std::string& tag) {
  const std::string d = fixture::makeDataDir(tag);
  fixture::writePicture(d, "title.bmp", 600, 450, kTitleColor);
  fixture::writePicture(d, "option.bmp", 600, 450, kOptionColor);
  fixture::writePicture(d, "rank.bmp", 600, 450, kRankColor);
  return d;
}

void down(Game& g, int key) { Form_KeyDown(g, key); }
void up(Game& g, int key) { Form_Keyup(g, key); }

// Opens the options from a fresh title: cursor to entry 1, Space, everything released.
void openOptions(HeadlessGame& h) {
  Game& g = h.g;
  h.frames(1);
  down(g, kDown);
  h.frames(1);
  up(g, kDown);
  h.frames(1);
  down(g, kSpace);
  h.frames(1);
  up(g, kSpace);
  ASSERT_EQ(g.mode, Mode::Options);
}

uint32_t blue() { return paletteColor(1); }

}  // namespace

TEST(Title, EnteringSetsCaptionPageCursorLogosLatchAndButton) {
  HeadlessGame h(frontDir("titles"));
  Game& g = h.g;
  EXPECT_EQ(g.controls.caption, "VELKARON");
  EXPECT_TRUE(h.logged("caption VELKARON"));
  EXPECT_EQ(g.mode, Mode::Title);
  EXPECT_EQ(g.b, 1);
  EXPECT_EQ(g.menusel, 0);
  EXPECT_EQ(g.menuwait, 0);
  EXPECT_EQ(g.menutime, 0);
  EXPECT_TRUE(g.controls.command1Visible);
  EXPECT_EQ(g.controls.label[5], "HI-SCORE");
  EXPECT_EQ(g.controls.label[4], "10000");
  EXPECT_EQ(g.Picture2.pixel(10, 10), kTitleColor);
  EXPECT_EQ(g.Picture11.width(), 400);
  EXPECT_EQ(g.Picture12.height(), 200);
  EXPECT_EQ(g.tekix[0], 300);
  EXPECT_EQ(g.tekiy[0], 100);
  EXPECT_EQ(g.tekix[1], 300);
  EXPECT_EQ(g.tekiy[1], 50);
  EXPECT_EQ(g.tekiframe[0], 10);
  EXPECT_EQ(g.tekisheet[0], 1);
  EXPECT_EQ(g.tekiw1[0], 0);
  EXPECT_EQ(g.tekihp[0], 0);
}

TEST(Title, LogosSwayRoundTheirCirclesOnceEveryFortyFrames) {
  HeadlessGame h(frontDir("sway"));
  Game& g = h.g;
  double minX0 = 1e9, maxX0 = -1e9, minY0 = 1e9, maxY0 = -1e9;
  double minX1 = 1e9, maxX1 = -1e9, minY1 = 1e9, maxY1 = -1e9;
  std::vector<double> speeds;
  for (int f = 1; f <= 80; ++f) {
    title(g);
    speeds.push_back(g.tekiframe[0]);
    minX0 = std::min(minX0, g.tekix[0]), maxX0 = std::max(maxX0, g.tekix[0]);
    minY0 = std::min(minY0, g.tekiy[0]), maxY0 = std::max(maxY0, g.tekiy[0]);
    minX1 = std::min(minX1, g.tekix[1]), maxX1 = std::max(maxX1, g.tekix[1]);
    minY1 = std::min(minY1, g.tekiy[1]), maxY1 = std::max(maxY1, g.tekiy[1]);
    if (f % 40 == 0) {
      EXPECT_EQ(g.tekix[0], 300) << f;
      EXPECT_EQ(g.tekiy[0], 100) << f;
      EXPECT_EQ(g.tekix[1], 300) << f;
      EXPECT_EQ(g.tekiy[1], 50) << f;
    }
  }
  EXPECT_EQ(minX0, 245);
  EXPECT_EQ(maxX0, 345);
  EXPECT_EQ(minY0, 100);
  EXPECT_EQ(maxY0, 200);
  EXPECT_EQ(minX1, 190);
  EXPECT_EQ(maxX1, 390);
  EXPECT_EQ(minY1, 50);
  EXPECT_EQ(maxY1, 250);
  // The speed turns at 10 and at -10 without repeating a value: 9, 8, ..., -10, -9, ..., 10, 9.
  const std::vector<double> first{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, -1, -2, -3, -4, -5, -6, -7, -8, -9, -10, -9, -8};
  EXPECT_TRUE(std::equal(first.begin(), first.end(), speeds.begin()));
  EXPECT_EQ(speeds[38], 9);
  EXPECT_EQ(speeds[39], 10);
  EXPECT_EQ(speeds[40], 9);
  // Both logos are drawn over the title picture: logo 0 centred on its centre.
  EXPECT_EQ(g.Picture1.pixel(300, 100), 0x404040u);
  EXPECT_EQ(g.Picture1.pixel(5, 445), kTitleColor);
}

TEST(Title, OnePressMovesTheCursorOnceAndAgainOnlyAfterDownAndSpaceAreReleased) {
  HeadlessGame h(frontDir("cursor"));
  Game& g = h.g;
  h.frames(1);  // keys released: the latch of the title's entry is freed
  down(g, kDown);
  h.frames(10);
  EXPECT_EQ(g.menutime, 1);
  EXPECT_EQ(g.Picture1.pixel(110, 360), blue());
  EXPECT_NE(g.Picture1.pixel(110, 310), blue());
  up(g, kDown);
  h.frames(1);
  down(g, kDown);
  h.frames(1);
  EXPECT_EQ(g.menutime, 2);
  // Space pressed while Down is held, Down released and pressed anew: Space still holds the latch.
  down(g, kSpace);
  h.frames(1);
  up(g, kDown);
  h.frames(1);
  down(g, kDown);
  h.frames(5);
  EXPECT_EQ(g.menutime, 2);
  EXPECT_FALSE(g.ended);
  up(g, kDown);
  up(g, kSpace);
  h.frames(1);
  down(g, kDown);
  h.frames(1);
  EXPECT_EQ(g.menutime, 0);  // after 2 comes 0
  up(g, kDown);
  h.frames(1);
  down(g, kUp);
  h.frames(3);
  EXPECT_EQ(g.menutime, 2);  // before 0 comes 2
  EXPECT_EQ(g.Picture1.pixel(110, 410), blue());
}

TEST(Title, SpaceHeldFromThePreviousScreenDoesNothingUntilReleased) {
  HeadlessGame h(frontDir("heldspace"));
  Game& g = h.g;
  down(g, kSpace);
  titles(g);  // the title is entered with Space held, the cursor on "start"
  down(g, kDown);
  h.frames(30);
  EXPECT_EQ(g.mode, Mode::Title);
  EXPECT_EQ(g.menutime, 0);
  EXPECT_EQ(g.stage, 0);
  EXPECT_TRUE(g.controls.command1Visible);
  up(g, kDown);
  up(g, kSpace);
  h.frames(1);
  down(g, kDown);
  h.frames(1);
  up(g, kDown);
  EXPECT_EQ(g.menutime, 1);
  h.frames(1);
  down(g, kSpace);
  h.frames(1);
  EXPECT_EQ(g.mode, Mode::Options);
}

TEST(Title, MenuPageForThreeHundredFramesThenTheRankingForTwoHundred) {
  HeadlessGame h(frontDir("pages"));
  Game& g = h.g;
  h.frames(299);
  EXPECT_EQ(g.menusel, 0);
  EXPECT_EQ(g.menuwait, 299);
  h.frames(1);
  EXPECT_EQ(g.menusel, 1);
  EXPECT_EQ(g.controls.caption, "RANKING");
  EXPECT_EQ(g.Picture1.pixel(420, 5), kRankColor);  // the ranking picture shows through a blank
  const Surface shown = g.Picture1;
  h.frames(198);
  EXPECT_EQ(g.menusel, 1);
  EXPECT_TRUE(g.Picture1.pixels() == shown.pixels());  // drawn once, unchanged while shown
  h.frames(1);  // the ranking page's 200th frame turns back to the menu
  EXPECT_EQ(g.menusel, 0);
  EXPECT_EQ(g.menuwait, 0);
  EXPECT_EQ(g.controls.caption, "VELKARON");
  EXPECT_EQ(g.Picture2.pixel(300, 5), kTitleColor);
  h.frames(1);
  EXPECT_EQ(g.Picture1.pixel(5, 445), kTitleColor);
  EXPECT_EQ(g.menuwait, 1);
}

TEST(Title, SpaceOnTheRankingPageReturnsToTheMenuWithoutChoosing) {
  for (int entry : {0, 1}) {
    HeadlessGame h(frontDir("rankspace"));
    Game& g = h.g;
    h.frames(1);
    if (entry == 1) {
      down(g, kDown);
      h.frames(1);
      up(g, kDown);
    }
    while (g.menusel == 0) h.frames(1);
    h.frames(20);
    down(g, kSpace);
    h.frames(1);
    EXPECT_EQ(g.menusel, 0) << entry;
    EXPECT_EQ(g.menuwait, 0) << entry;
    EXPECT_EQ(g.mode, Mode::Title) << entry;
    EXPECT_EQ(g.menutime, entry);
    EXPECT_EQ(g.b, 1) << entry;
    EXPECT_EQ(g.controls.caption, "VELKARON") << entry;
    EXPECT_EQ(g.Picture2.pixel(10, 10), kTitleColor) << entry;
    EXPECT_TRUE(g.controls.command1Visible) << entry;
    EXPECT_EQ(g.stage, 0) << entry;
    h.frames(20);  // still held: nothing more
    EXPECT_EQ(g.mode, Mode::Title) << entry;
    EXPECT_EQ(g.menuwait, 20) << entry;
  }
}

TEST(Title, ChoosingOptionsRunsTheFirstOptionsStepInTheSamePass) {
  HeadlessGame h(frontDir("samepass"));
  Game& g = h.g;
  g.b = 0;
  g.menutime = 1;
  g.fire = 1;
  runModeSteps(g);
  EXPECT_EQ(g.mode, Mode::Options);
  EXPECT_EQ(g.controls.caption, "OPTION");
  EXPECT_EQ(g.menusel, 0);
  EXPECT_EQ(g.b, 1);
  // The options step has drawn its screen: the background and the cursor on row 0.
  EXPECT_EQ(g.Picture1.pixel(300, 400), kOptionColor);
  EXPECT_EQ(g.Picture1.pixel(20, 70), blue());
  EXPECT_EQ(g.bgmok, 0);  // the Space that chose the options does not act there
}

TEST(Title, StartingAGameRunsTheFirstPlayStepInTheSamePass) {
  HeadlessGame h(frontDir("start"));
  Game& g = h.g;
  g.b = 0;
  g.menutime = 0;
  g.fire = 1;
  runModeSteps(g);
  EXPECT_EQ(g.mode, Mode::Play);
  EXPECT_EQ(g.stage, 1);
  EXPECT_EQ(g.controls.caption, "STAGE1");
  EXPECT_FALSE(g.controls.command1Visible);
  EXPECT_EQ(g.stagetime, 1);  // the first play frame has run
  EXPECT_EQ(g.bannertime, 49);
}

TEST(Title, QuitWritesTheScoreFileAndThenEnds) {
  const std::string dir = frontDir("quit");
  HeadlessGame h(dir);
  Game& g = h.g;
  g.rankscore[3] = 7777;
  g.rankname[0][3] = 12;
  h.frames(1);
  down(g, kUp);  // before 0 comes 2: quit
  h.frames(1);
  up(g, kUp);
  h.frames(1);
  EXPECT_EQ(g.menutime, 2);
  down(g, kSpace);
  EXPECT_FALSE(h.frames(1));
  EXPECT_TRUE(g.ended);
  const auto& ev = h.platform.events;
  const auto write = std::find(ev.begin(), ev.end(), "write score.txt");
  const auto exit = std::find(ev.begin(), ev.end(), "exit");
  ASSERT_NE(write, ev.end());
  ASSERT_NE(exit, ev.end());
  EXPECT_LT(write - ev.begin(), exit - ev.begin());
  std::ifstream in(hostPath(dir, "score.txt"), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\r\n7777,12,1,2,27,27,27,27,27,27,27\r\n"), std::string::npos);
}

TEST(Options, MusicRowFollowsTheHeldArrowWithoutRelease) {
  HeadlessGame h(frontDir("music"));
  Game& g = h.g;
  openOptions(h);
  down(g, kRight);
  for (int f = 0; f < 5; ++f) {
    h.frames(1);
    EXPECT_EQ(g.bgmok, 1) << f;
  }
  EXPECT_EQ(g.Picture1.pixel(410, 70), paletteColor(2));
  EXPECT_NE(g.Picture1.pixel(260, 70), paletteColor(2));
  down(g, kLeft);  // Right still held, Left pressed: on again at once
  h.frames(1);
  EXPECT_EQ(g.bgmok, 0);
  EXPECT_EQ(g.Picture1.pixel(260, 70), paletteColor(2));
  down(g, kRight);
  h.frames(1);
  EXPECT_EQ(g.bgmok, 1);
  EXPECT_EQ(g.menusel, 0);
  EXPECT_FALSE(h.logged("music stop"));  // the switch plays or stops nothing by itself
}

TEST(Options, FrameSkipWrapsBothWaysAndTheDigitShowsIt) {
  struct Case {
    int from, key, to;
  };
  const Case cases[] = {{0, kRight, 1}, {3, kRight, 0}, {0, kLeft, 3}, {2, kLeft, 1},
                        {3, kSpace, 0}, {1, kSpace, 2}};
  HeadlessGame h(frontDir("skip"));
  Game& g = h.g;
  fetest::codedCont(g.Picture22, g.Picture23);
  openOptions(h);
  g.menusel = 1;
  for (const Case& c : cases) {
    g.skip = c.from;
    g.b = 0;
    down(g, c.key);
    opt(g);
    EXPECT_EQ(g.skip, c.to) << c.from << " key " << c.key;
    EXPECT_EQ(g.b, 1);
    opt(g);  // still held: the latch stops a second step
    EXPECT_EQ(g.skip, c.to) << c.from << " key " << c.key;
    // Cell j shows the digit 9 - j: the cell drawn is 9 - skip.
    EXPECT_EQ(g.Picture1.pixel(370, 170), cellColor(9 - c.to, 2)) << c.to;
    EXPECT_EQ(g.Picture1.pixel(350, 140), cellColor(9 - c.to, 2)) << c.to;
    EXPECT_EQ(g.Picture1.pixel(397, 217), cellColor(9 - c.to, 2)) << c.to;
    EXPECT_EQ(g.Picture1.pixel(398, 218), kOptionColor) << c.to;  // 48 x 78 only
    up(g, c.key);
  }
  EXPECT_EQ(g.menusel, 1);
}

TEST(Options, RowsWrapSpaceActsOnTheRowAndBackReturnsToTheTitle) {
  HeadlessGame h(frontDir("rows"));
  Game& g = h.g;
  openOptions(h);
  h.frames(1);
  auto press = [&](int key) {
    down(g, key);
    h.frames(1);
    up(g, key);
    h.frames(1);
  };
  press(kUp);
  EXPECT_EQ(g.menusel, 2);
  EXPECT_EQ(g.Picture1.pixel(20, 270), blue());
  press(kDown);
  EXPECT_EQ(g.menusel, 0);
  press(kSpace);
  EXPECT_EQ(g.bgmok, 1);
  press(kSpace);
  EXPECT_EQ(g.bgmok, 0);
  press(kDown);
  press(kSpace);
  EXPECT_EQ(g.skip, 1);
  press(kDown);
  EXPECT_EQ(g.menusel, 2);
  down(g, kSpace);
  h.frames(1);
  EXPECT_EQ(g.mode, Mode::Title);
  EXPECT_EQ(g.controls.caption, "VELKARON");
  EXPECT_EQ(g.b, 1);
  EXPECT_EQ(g.menutime, 0);
  EXPECT_EQ(g.skip, 1);  // the settings stay for the run of the program
  h.frames(5);           // Space still held from the options: the title does not start a game
  EXPECT_EQ(g.mode, Mode::Title);
  EXPECT_EQ(g.Picture1.pixel(5, 445), kTitleColor);
}
