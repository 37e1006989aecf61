#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/frontend.h"
#include "support/frontend_support.h"
#include "platform/paths.h"
#include "shell/shell.h"
#include "support/fixture.h"

using namespace velkaron;
using fixture::HeadlessGame;
using fetest::cellColor;

namespace {

constexpr uint32_t kRankColor = 0x300020;

std::string rankDir(const std::string& tag) {
  const std::string d = fixture::makeDataDir(tag);
  fixture::writePicture(d, "rank.bmp", 600, 450, kRankColor);
  // A playable name-entry track: a header and one track holding a single note.
  const std::string track("\x00\x90\x3C\x40\x60\x80\x3C\x00\x00\xFF\x2F\x00", 12);
  fixture::writeText(hostPath(d, "midi\\musice.mid"),
                     std::string("MThd\0\0\0\6\0\1\0\1\0\x60MTrk\0\0\0\x0C", 22) + track);
  return d;
}

// A game whose table is 10000, 9000, ..., 1000, entry r named with the letter r and blanks,
// with a letter sheet whose cells can be told apart.
struct EntryGame {
  HeadlessGame h;
  Game& g;
  explicit EntryGame(const std::string& tag) : h(rankDir(tag)), g(h.g) {
    fetest::codedLetters(g.Picture24, g.Picture25);
    for (int r = 0; r <= 9; ++r) {
      for (int p = 0; p <= 9; ++p) g.rankname[p][r] = p == 0 ? r : 27;
    }
  }
  // The game over with this score: the continue screen sets mode 3 and calls kakijun.
  void enter(double score) {
    g.rankscore[10] = score;
    g.mode = Mode::NameEntry;
    kakijun(g);
  }
  // Runs name-entry frames while the entry lasts.
  void run(int frames) {
    for (int f = 0; f < frames && g.mode == Mode::NameEntry; ++f) kakikomi(g);
  }
  void release() {
    g.keyx = 0;
    g.fire = 0;
    run(1);
  }
  void press(int key) {
    Form_KeyDown(g, key);
    run(1);
    Form_Keyup(g, key);
    run(1);
  }
  uint32_t place(int entry, int p) const { return g.Picture1.pixel(200 + 40 * p + 20, 45 * entry + 20); }
};

}  // namespace

TEST(Ranking, NewScoreGoesBelowHigherAndAboveEqualScores) {
  struct Case {
    double score;
    int place;
  };
  const Case cases[] = {{20000, 0}, {10000, 0}, {9999, 1}, {5000, 5}, {1001, 9}, {1000.5, 9}};
  for (const Case& c : cases) {
    EntryGame e("place");
    Game& g = e.g;
    e.enter(c.score);
    EXPECT_EQ(g.menuwait, c.place) << c.score;
    for (int r = 0; r <= 9; ++r) {
      if (r < c.place) {
        EXPECT_EQ(g.rankscore[r], 10000 - 1000 * r) << c.score << " " << r;
        EXPECT_EQ(g.rankname[0][r], r);
      } else if (r == c.place) {
        EXPECT_EQ(g.rankscore[r], c.score);
        for (int p = 0; p <= 9; ++p) EXPECT_EQ(g.rankname[p][r], 27) << p;
      } else {  // pushed down by one; the old tenth entry is lost
        EXPECT_EQ(g.rankscore[r], 10000 - 1000 * (r - 1)) << c.score << " " << r;
        EXPECT_EQ(g.rankname[0][r], r - 1);
      }
    }
    EXPECT_EQ(g.i, 0);
    EXPECT_EQ(g.n, 0);
    EXPECT_EQ(g.b, 11);
    EXPECT_EQ(g.controls.caption, "RANKING");
    EXPECT_TRUE(e.h.logged("music open midi\\musice.mid"));
    // The new entry's name strip is black; the score beside it is drawn.
    EXPECT_EQ(g.Picture1.pixel(200, 45 * c.place), 0u);
    EXPECT_EQ(g.Picture1.pixel(599, 45 * c.place + 44), 0u);
    EXPECT_NE(g.Picture1.pixel(190, 45 * c.place + 20), 0u);
  }
}

TEST(NameEntry, ArrowsRepeatFromTheTwentyFirstFrameAndSpaceFromTheFiftyFirst) {
  struct Case {
    int key, startN, frames, n, places;
  };
  const Case cases[] = {
      {kRight, 0, 1, 1, 0},   {kRight, 0, 20, 1, 0},  {kRight, 0, 21, 2, 0}, {kRight, 0, 25, 6, 0},
      {kRight, 29, 1, 0, 0},  {kLeft, 0, 1, 29, 0},   {kLeft, 5, 22, 2, 0},  {kSpace, 5, 1, 5, 1},
      {kSpace, 5, 50, 5, 1},  {kSpace, 5, 51, 5, 2},  {kSpace, 5, 58, 5, 9},
  };
  for (const Case& c : cases) {
    EntryGame e("hold");
    Game& g = e.g;
    e.enter(5500);
    e.release();
    g.n = c.startN;
    Form_KeyDown(g, c.key);
    e.run(c.frames);
    EXPECT_EQ(g.n, c.n) << c.key << " " << c.frames;
    EXPECT_EQ(g.i, c.places) << c.key << " " << c.frames;
    for (int p = 0; p < c.places; ++p) EXPECT_EQ(g.rankname[p][5], c.startN) << p;
    EXPECT_EQ(g.rankname[c.places][5], 27);
    EXPECT_EQ(g.mode, Mode::NameEntry);
  }
}

TEST(NameEntry, TenCharactersEndTheEntryAtOnce) {
  EntryGame e("ten");
  Game& g = e.g;
  e.enter(5500);
  e.release();
  g.n = 7;
  Form_KeyDown(g, kSpace);
  e.run(59);  // the 1st frame and frames 51..59: ten characters
  EXPECT_EQ(g.mode, Mode::Title);
  EXPECT_EQ(g.controls.caption, "VELKARON");
  EXPECT_TRUE(e.h.logged("music stop"));
  for (int p = 0; p <= 9; ++p) EXPECT_EQ(g.rankname[p][5], 7) << p;
  EXPECT_EQ(g.rankscore[5], 5500);
  EXPECT_EQ(g.b, 1);  // the title waits for Space to be released
}

TEST(NameEntry, CursorCellsStayAndStepBackBlanksThePlace) {
  EntryGame e("steps");
  Game& g = e.g;
  e.enter(9500);  // entry 1
  e.release();
  EXPECT_EQ(e.place(1, 0), cellColor(0, 0));  // the cursor shows character 0 at place 0
  // Step back at place 0 does nothing.
  g.n = 28;
  e.press(kSpace);
  EXPECT_EQ(g.i, 0);
  EXPECT_EQ(g.rankname[0][1], 27);
  EXPECT_EQ(g.mode, Mode::NameEntry);
  // Three characters: 4, 5, 6.
  for (int code : {4, 5, 6}) {
    g.n = code;
    e.release();  // the cursor shows the character before it is accepted
    e.press(kSpace);
  }
  EXPECT_EQ(g.i, 3);
  EXPECT_EQ(e.place(1, 0), cellColor(4, 0));
  EXPECT_EQ(e.place(1, 1), cellColor(5, 0));
  EXPECT_EQ(e.place(1, 2), cellColor(6, 0));
  EXPECT_EQ(e.place(1, 3), cellColor(6, 0));  // the cursor at place 3
  e.press(kRight);  // 7, drawn unmasked over place 3
  EXPECT_EQ(g.n, 7);
  EXPECT_EQ(e.place(1, 3), cellColor(7, 0));
  g.n = 28;
  e.press(kSpace);  // step back: place 3 blanked, the cursor back on place 2
  EXPECT_EQ(g.i, 2);
  EXPECT_EQ(g.rankname[3][1], 27);
  EXPECT_EQ(g.rankname[2][1], 6);  // stays stored until overwritten
  EXPECT_EQ(g.Picture1.pixel(200 + 40 * 3, 45), 0u);
  EXPECT_EQ(g.Picture1.pixel(239 + 40 * 3, 45 + 44), 0u);
  EXPECT_EQ(e.place(1, 2), cellColor(28, 0));
  // The end command blanks its place and ends the entry.
  g.n = 29;
  e.press(kSpace);
  EXPECT_EQ(g.rankname[0][1], 4);
  EXPECT_EQ(g.rankname[1][1], 5);
  EXPECT_EQ(g.rankname[2][1], 27);
  EXPECT_EQ(g.mode, Mode::Title);
  EXPECT_EQ(g.i, 10);
  EXPECT_TRUE(e.h.logged("music stop"));
}

TEST(Ranking, DrawsRankMarkSevenDigitsAndNamesWithoutBlanks) {
  EntryGame e("draw");
  Game& g = e.g;
  g.rankscore[0] = 12345678;  // the last seven digits
  g.rankscore[1] = 500;       // leading zeros
  g.rankscore[2] = 9999999;
  g.rankscore[3] = 0;
  g.rankscore[9] = 10000000;
  const int name0[10] = {3, 27, 5, 27, 27, 27, 27, 27, 27, 0};
  for (int p = 0; p <= 9; ++p) g.rankname[p][0] = name0[p];
  junhyou(g);
  EXPECT_EQ(g.controls.caption, "RANKING");
  EXPECT_EQ(g.Picture2.pixel(0, 0), kRankColor);
  const char* digits[10] = {"2345678", "0000500", "9999999", "0000000", "0006000",
                            "0005000", "0004000", "0003000", "0002000", "0000000"};
  for (int r = 0; r <= 9; ++r) {
    const int y = 45 * r + 20;
    EXPECT_EQ(g.Picture1.pixel(10, y), cellColor(r + 1, 1)) << r;  // the rank number (10 last)
    EXPECT_EQ(g.Picture1.pixel(40, y), cellColor(26, 0)) << r;     // the mark
    for (int k = 0; k < 7; ++k) {
      const int d = digits[r][6 - k] - '0';
      EXPECT_EQ(g.Picture1.pixel(180 - 20 * k + 10, y), cellColor(d, 1)) << r << " digit " << k;
    }
  }
  for (int p = 0; p <= 9; ++p) {
    EXPECT_EQ(e.place(0, p), name0[p] == 27 ? kRankColor : cellColor(name0[p], 0)) << p;
  }
  EXPECT_EQ(e.place(4, 0), cellColor(4, 0));
  EXPECT_EQ(e.place(4, 1), kRankColor);
}

TEST(Ranking, CodesOutsideTheLetterSheetDrawNothingHoweverLarge) {
  EntryGame e("farcodes");
  Game& g = e.g;
  // 107374183 * 40 wraps a 32-bit int to 24, inside the sheet; the others are far outside.
  const int32_t codes[] = {-1, -2147483647 - 1, g.Picture24.width() / 40, 107374183, 2147483647};
  for (int p = 0; p < 5; ++p) g.rankname[p][0] = codes[p];
  junhyou(g);
  for (int p = 0; p < 5; ++p) {
    for (int y = 0; y < 45; ++y) {
      for (int x = 0; x < 40; ++x) {
        ASSERT_EQ(g.Picture1.pixel(200 + 40 * p + x, y), kRankColor) << "code " << codes[p] << " at " << x << "," << y;
      }
    }
  }
}

// The game counts every change to its table, so that a host that keeps the table as it goes
// writes it then and only then: a new entry, a letter, a step back and the end each count;
// moving the cursor, or a step back with nothing to take back, does not.
TEST(NameEntry, EveryChangeToTheTableIsCounted) {
  struct Case {
    const char* what;
    int n, place;  // the character chosen, and the place the cursor is on
    uint32_t counted;
  };
  const Case cases[] = {
      {"a letter", 7, 0, 1}, {"a step back", 28, 3, 1}, {"a step back at the first place", 28, 0, 0},
      {"the end", 29, 2, 1},
  };
  for (const Case& c : cases) {
    EntryGame e("counted");
    Game& g = e.g;
    const uint32_t before = g.tableChanges;
    e.enter(5500);
    EXPECT_EQ(g.tableChanges, before + 1) << "a new entry";
    e.release();
    e.press(kRight);  // the cursor moves: no change to the table
    EXPECT_EQ(g.tableChanges, before + 1) << c.what;
    g.n = c.n;
    g.i = c.place;
    e.press(kSpace);
    EXPECT_EQ(g.tableChanges, before + 1 + c.counted) << c.what;
  }
}
