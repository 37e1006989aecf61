// The one-pass sprite blit gives exactly the picture of the AND blit of the mask followed by
// the OR blit of the sheet, wherever the rectangle lies, also when the mask and the sheet differ
// in size.
#include <gtest/gtest.h>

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
