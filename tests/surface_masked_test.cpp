// The one-pass sprite blit gives exactly the picture of the AND blit of the mask followed by
// the OR blit of the sheet, wherever the rectangle lies, also when the mask and the sheet differ
// in size.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "platform/surface.h"
#include "support/noise.h"

using namespace velkaron;

namespace {

struct Case {
  const char* what;
  int x, y, w, h, sx, sy;
  int maskW, maskH;  // the mask's size (the sheet is 50 x 40)
};

const Case kCases[] = {
    {"inside both", 10, 10, 20, 15, 5, 5, 50, 40},
    {"off the left and top of the destination", -7, -3, 20, 15, 5, 5, 50, 40},
    {"off the right and bottom of the destination", 55, 25, 20, 15, 0, 0, 50, 40},
    {"source rectangle left of and above the sheet", 10, 10, 30, 30, -12, -6, 50, 40},
    {"source rectangle beyond the sheet", 5, 5, 40, 30, 30, 25, 50, 40},
    {"source wholly outside", 5, 5, 10, 10, 60, 0, 50, 40},
    {"empty rectangle", 5, 5, 0, 10, 0, 0, 50, 40},
    {"mask narrower than the sheet", 0, 0, 50, 40, 0, 0, 30, 40},
    {"mask shorter than the sheet", 3, 2, 50, 40, 0, 10, 50, 20},
};
}  // namespace

TEST(MaskedBlit, SameAsMaskAndThenSheet) {
  const Surface sheet = noise(50, 40, 1);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const Surface mask = noise(c.maskW, c.maskH, 2);
    Surface twoPasses = noise(64, 36, 3);
    Surface onePass = twoPasses;
    bitblt(twoPasses, c.x, c.y, c.w, c.h, mask, c.sx, c.sy, Rop::And);
    bitblt(twoPasses, c.x, c.y, c.w, c.h, sheet, c.sx, c.sy, Rop::Paint);
    maskedBitblt(onePass, c.x, c.y, c.w, c.h, sheet, mask, c.sx, c.sy);
    EXPECT_EQ(onePass.pixels(), twoPasses.pixels());
  }
}

TEST(MaskedBlit, OntoItsOwnSheet) {
  Surface sheet = noise(40, 30, 4);
  Surface twoPasses = sheet;
  const Surface mask = noise(40, 30, 5);
  bitblt(twoPasses, 3, 4, 20, 20, mask, 0, 0, Rop::And);
  bitblt(twoPasses, 3, 4, 20, 20, twoPasses, 0, 0, Rop::Paint);
  maskedBitblt(sheet, 3, 4, 20, 20, sheet, mask, 0, 0);
  EXPECT_EQ(sheet.pixels(), twoPasses.pixels());
}

namespace {

// A sheet and mask as the game's are drawn: cells whose mask is black where the sheet shows and
// white (in the colour bits) where it is black, with a few pixels of any value between, and
// some masked-out pixels whose mask has every bit set.
struct Sprite {
  Surface sheet, mask;
};

Sprite sprite(uint32_t seed) {
  const Surface colours = noise(40, 30, seed), mixed = noise(40, 30, seed + 1);
  Sprite s{Surface(40, 30), Surface(40, 30)};
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const int dx = x % 20 - 10, dy = y - 15;
      const bool shows = dx * dx + dy * dy < 60;
      const bool between = (x * 7 + y * 3) % 23 == 0;
      s.sheet.setPixel(x, y, shows || between ? colours.pixel(x, y) : 0);
      s.mask.setPixel(x, y, between ? mixed.pixel(x, y) : shows ? 0 : (x + y) % 5 == 0 ? 0xFFFFFFFF : 0x00FFFFFF);
    }
  return s;
}

// The destination's top bytes: zero everywhere, or set on some pixels.
Surface ground(bool topBytes) {
  Surface d = noise(64, 36, 9);
  if (topBytes)
    for (int y = 0; y < 36; y += 3)
      for (int x = y % 4; x < 64; x += 4) d.setPixel(x, y, d.pixel(x, y) | 0xA5000000);
  return d;
}

void expectTwoPasses(const Surface& before, const Surface& after, int x, int y, const Sprite& s) {
  Surface twoPasses = before;
  bitblt(twoPasses, x, y, 40, 30, s.mask, 0, 0, Rop::And);
  bitblt(twoPasses, x, y, 40, 30, s.sheet, 0, 0, Rop::Paint);
  EXPECT_EQ(after.pixels(), twoPasses.pixels());
}

}  // namespace

// A mask white in its colour bits clears the top bytes of what it keeps, as the AND blit does,
// whether or not the destination had any.
TEST(MaskedBlit, SpriteOntoDestinationsWithAndWithoutTopBytes) {
  const Sprite s = sprite(11);
  for (bool topBytes : {false, true}) {
    SCOPED_TRACE(topBytes ? "top bytes set" : "top bytes zero");
    const Surface before = ground(topBytes);
    Surface d = before;
    maskedBitblt(d, 7, 3, 40, 30, s.sheet, s.mask, 0, 0);
    expectTwoPasses(before, d, 7, 3, s);
    Surface again = d;  // the same sheet a second time, now that its runs are known
    maskedBitblt(again, -5, 9, 40, 30, s.sheet, s.mask, 0, 0);
    expectTwoPasses(d, again, -5, 9, s);
  }
}

// What a destination's earlier writes left in its top bytes decides the next sprite's picture;
// each way of writing them is followed by a sprite over the place it wrote.
TEST(MaskedBlit, AfterEachWayOfWritingTopBytes) {
  const Sprite s = sprite(21);
  Surface high(64, 36, 0xC3000000);  // a picture whose pixels carry top bytes
  struct Way {
    const char* what;
    void (*write)(Surface& d, const Surface& high);
  };
  const Way ways[] = {
      {"copy blit", [](Surface& d, const Surface& h) { bitblt(d, 10, 5, 8, 8, h, 0, 0, Rop::Copy); }},
      {"OR blit", [](Surface& d, const Surface& h) { bitblt(d, 10, 5, 8, 8, h, 0, 0, Rop::Paint); }},
      {"copy and fill, part of the rows",
       [](Surface& d, const Surface& h) {
         const FillRect band{0, 20, 63, 25, 3};
         copyThenFill(d, 0, 0, 64, 12, h, 0, 0, &band, 1);
       }},
      {"a row written", [](Surface& d, const Surface&) { d.row(8)[12] |= 0x11000000; }},
      {"a pixel set", [](Surface& d, const Surface&) { d.setPixel(14, 9, 0x7F123456); }},
      {"filled whole", [](Surface& d, const Surface&) { d.clear(0x01000000); }},
      {"made anew", [](Surface& d, const Surface&) { d.resize(64, 36, 0xFF000000); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    Surface d = ground(false);
    maskedBitblt(d, 3, 2, 40, 30, s.sheet, s.mask, 0, 0);  // a sprite on a destination without top bytes
    w.write(d, high);
    const Surface before = d;
    maskedBitblt(d, 0, 0, 40, 30, s.sheet, s.mask, 0, 0);
    expectTwoPasses(before, d, 0, 0, s);
  }
}

// A sheet or mask changed after a sprite was drawn from it draws its new pixels; a copy changed
// leaves the original's sprite as it was.
TEST(MaskedBlit, DrawsWhatTheSheetAndMaskHoldNow) {
  struct Change {
    const char* what;
    void (*change)(Sprite& s);
  };
  const Change changes[] = {
      {"mask pixel", [](Sprite& s) { s.mask.setPixel(10, 15, 0x00FFFFFF); }},
      {"sheet pixel", [](Sprite& s) { s.sheet.setPixel(2, 2, 0x00ABCDEF); }},
      {"mask row", [](Sprite& s) { std::fill_n(s.mask.row(16), 40, 0u); }},
      {"blit into the mask", [](Sprite& s) { bitblt(s.mask, 0, 10, 40, 5, s.mask, 0, 20, Rop::Copy); }},
      {"blit into the sheet", [](Sprite& s) { fillBox(s.sheet, 0, 0, 39, 3, 12); }},
      {"mask swapped with the sheet's", [](Sprite& s) { std::swap(s.mask, s.sheet); }},
      {"mask replaced", [](Sprite& s) { s.mask = noise(40, 30, 77); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    Sprite s = sprite(31);
    const Sprite original = s;
    Surface d = ground(false);
    maskedBitblt(d, 0, 0, 40, 30, s.sheet, s.mask, 0, 0);  // the runs are made for the first pixels
    c.change(s);
    const Surface before = ground(false);
    d = before;
    maskedBitblt(d, 0, 0, 40, 30, s.sheet, s.mask, 0, 0);
    expectTwoPasses(before, d, 0, 0, s);
    d = before;
    maskedBitblt(d, 0, 0, 40, 30, original.sheet, original.mask, 0, 0);
    expectTwoPasses(before, d, 0, 0, original);
  }
}
