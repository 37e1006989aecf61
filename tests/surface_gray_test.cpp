// A gray picture (a mask) held one byte a pixel draws exactly what it draws held as 32-bit
// pixels, through every blit, and stays held so; anything else that reads or writes it gets
// its 32-bit pixels.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <tuple>

#include "platform/bmp.h"
#include "platform/surface.h"
#include "support/noise.h"
#include "support/play_world.h"

using namespace velkaron;

namespace {

// Black where the sheet shows, white where it does not, and a few grays between.
Surface grayMask(int w, int h) {
  Surface m(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int dx = x % 20 - 10, dy = y % 30 - 15;
      const uint32_t v = (x * 7 + y * 3) % 23 == 0 ? (x * 31 + y) % 256 : dx * dx + dy * dy < 60 ? 0 : 255;
      m.setPixel(x, y, v * 0x010101u);
    }
  return m;
}

struct Draw {
  const char* what;
  void (*draw)(Surface& d, const Surface& sheet, const Surface& mask);
};

const Draw kDraws[] = {
    {"AND blit", [](Surface& d, const Surface&, const Surface& m) { bitblt(d, 5, 3, 30, 20, m, 4, 2, Rop::And); }},
    {"OR blit", [](Surface& d, const Surface&, const Surface& m) { bitblt(d, -6, 9, 30, 20, m, 0, 0, Rop::Paint); }},
    {"copy blit", [](Surface& d, const Surface&, const Surface& m) { bitblt(d, 50, 20, 30, 30, m, 10, 5, Rop::Copy); }},
    {"sprite", [](Surface& d, const Surface& s, const Surface& m) { maskedBitblt(d, 7, 3, 40, 30, s, m, 0, 0); }},
    {"sprite, clipped",
     [](Surface& d, const Surface& s, const Surface& m) { maskedBitblt(d, -9, 20, 40, 30, s, m, 12, 4); }},
    {"sprite of a mask narrower than the sheet",
     [](Surface& d, const Surface& s, const Surface& m) { maskedBitblt(d, 3, 3, 50, 30, s, m, 0, 0); }},
};

}  // namespace

TEST(GraySurface, DrawsWhatItsPixelsDraw) {
  const Surface sheet = noise(50, 30, 41);
  for (const Draw& draw : kDraws) {
    SCOPED_TRACE(draw.what);
    const int maskW = std::string(draw.what).find("narrower") != std::string::npos ? 40 : 50;
    const Surface wide = grayMask(maskW, 30);
    Surface gray = wide;
    ASSERT_TRUE(gray.holdGray());
    for (bool topBytes : {false, true}) {
      Surface expected = noise(64, 36, 9), got = expected;
      if (topBytes) {
        expected.clear(0xA5123456);
        got.clear(0xA5123456);
      }
      draw.draw(expected, sheet, wide);
      draw.draw(got, sheet, gray);
      draw.draw(got, sheet, gray);  // again, from the runs made the first time
      draw.draw(expected, sheet, wide);
      EXPECT_EQ(got.pixels(), expected.pixels());
    }
    EXPECT_TRUE(gray.heldGray());  // the blits read it as it is held
    EXPECT_EQ(gray.pixels(), wide.pixels());
  }
}

TEST(GraySurface, OnlyGrayPicturesAreHeldSo) {
  struct Case {
    const char* what;
    uint32_t pixel;
    bool gray;
  };
  const Case cases[] = {
      {"black", 0x000000, true},          {"white", 0xFFFFFF, true},          {"gray", 0x7F7F7F, true},
      {"white with a top byte", 0xFFFFFFFF, false}, {"red differs", 0x80FFFF, false}, {"blue differs", 0xFFFFFE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Surface s = grayMask(30, 20);
    s.setPixel(17, 11, c.pixel);
    const Surface before = s;
    EXPECT_EQ(s.holdGray(), c.gray);
    EXPECT_EQ(s.heldGray(), c.gray);
    EXPECT_EQ(s.pixels(), before.pixels());
  }
  Surface empty;
  EXPECT_FALSE(empty.holdGray());
}

// Each way of changing a surface held gray changes it as it changes a 32-bit one, and a sprite
// drawn with it as its mask afterwards shows the change.
TEST(GraySurface, ChangesTakeHoldAsOnAnyPicture) {
  struct Change {
    const char* what;
    void (*change)(Surface& m);
  };
  const Change changes[] = {
      {"a pixel set", [](Surface& m) { m.setPixel(10, 15, 0x00FFFFFF); }},
      {"a row written", [](Surface& m) { m.row(16)[3] = 0x12345678; }},
      {"a blit into it", [](Surface& m) { bitblt(m, 0, 10, 40, 5, m, 0, 20, Rop::Copy); }},
      {"a box filled", [](Surface& m) { fillBox(m, 2, 2, 20, 8, 12); }},
      {"filled whole", [](Surface& m) { m.clear(0x00FFFFFF); }},
      {"made anew", [](Surface& m) { m.resize(40, 30, 0); }},
  };
  const Surface sheet = noise(40, 30, 51);
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    Surface wide = grayMask(40, 30), gray = wide;
    ASSERT_TRUE(gray.holdGray());
    Surface d = noise(64, 36, 9);
    maskedBitblt(d, 0, 0, 40, 30, sheet, gray, 0, 0);  // the runs are made for the first pixels
    c.change(wide);
    c.change(gray);
    EXPECT_EQ(gray.pixels(), wide.pixels());
    Surface expected = noise(64, 36, 9), got = expected;
    maskedBitblt(expected, 0, 0, 40, 30, sheet, wide, 0, 0);
    maskedBitblt(got, 0, 0, 40, 30, sheet, gray, 0, 0);
    EXPECT_EQ(got.pixels(), expected.pixels());
  }
}

TEST(GraySurface, AMaskIsLoadedGrayAndAPictureIsNot) {
  const std::string dir = ::testing::TempDir();
  const Surface mask = grayMask(45, 17), picture = noise(45, 17, 3);
  for (const auto& [name, s, gray] : {std::tuple{"mask.bmp", &mask, true}, std::tuple{"picture.bmp", &picture, false}}) {
    SCOPED_TRACE(name);
    const std::string path = dir + "/" + name;
    ASSERT_TRUE(saveBmp(*s, path));
    const Surface loaded = loadBmp(path);
    EXPECT_EQ(loaded.heldGray(), gray);
    EXPECT_EQ(loaded.pixels(), s->pixels());
    std::remove(path.c_str());
  }
}

// The game holds its masks gray from their load on and every other picture as 32-bit pixels,
// even where the pictures of its data are gray, as the test data's sheets are.
TEST(GraySurface, TheGameHoldsItsMasksGrayAndItsOtherPicturesWide) {
  playtest::PlayGame p;
  const Game& g = p.g();
  for (const Surface* mask : {&g.Picture5, &g.Picture9, &g.Picture14, &g.Picture16, &g.Picture18, &g.Picture20})
    EXPECT_TRUE(mask->heldGray());
  for (const Surface* other : {&g.Picture1, &g.Picture2, &g.Picture3, &g.Picture4, &g.Picture8, &g.Picture13, &g.Picture17})
    EXPECT_FALSE(other->heldGray());
}
