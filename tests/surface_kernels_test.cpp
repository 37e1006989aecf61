// The one-pass drawing kernels give exactly the picture of the plain operations they stand for,
// done one after another: the background copy with the ground boxes over it, wherever the
// rectangles lie.
#include <gtest/gtest.h>

#include <vector>

#include "platform/surface.h"
#include "support/noise.h"

using namespace velkaron;

namespace {

// One case: a copy rectangle, then boxes {x1, y1, x2, y2, color} filled in their order, so a later
// box covers an earlier one where they overlap.
struct CopyCase {
  const char* what;
  int x, y, w, h, sx, sy;  // the copy, from a 72 x 30 source to a 60 x 45 destination
  std::vector<FillRect> boxes;
};

// The "part box over a whole one" case and the next hold the same two boxes in opposite orders, so
// only a kernel that keeps the fill order passes both.
const CopyCase kCopyCases[] = {
    {"ground below, stripes in it", 0, 0, 60, 30, 6, 0, {{0, 30, 60, 45, 6}, {0, 33, 60, 36, 11}, {0, 40, 60, 48, 11}}},
    {"ground above, a stripe off the top", 0, 15, 60, 30, 6, 0, {{0, 0, 60, 15, 2}, {0, -3, 60, 4, 14}, {0, 9, 60, 12, 14}}},
    {"corners given the other way round", 0, 0, 60, 30, 0, 0, {{60, 45, 0, 28, 3}, {59, 31, 0, 29, 9}}},
    {"boxes short of the edges", 0, 0, 60, 30, 0, 0, {{5, 10, 40, 35, 4}, {-4, 20, 30, 25, 12}, {20, 0, 70, 3, 1}}},
    {"a part box over a whole one", 0, 0, 60, 30, 3, 0, {{0, 20, 60, 40, 5}, {10, 25, 20, 50, 13}}},
    {"a whole box over a part one", 0, 0, 60, 30, 3, 0, {{10, 25, 20, 50, 13}, {0, 20, 60, 40, 5}}},
    {"the copy cut by the source's edge", 0, 0, 60, 30, 40, 0, {{0, 28, 60, 45, 7}}},
    {"the copy cut by the destination", -5, 30, 70, 30, 0, 0, {{0, 0, 60, 2, 8}, {0, 44, 60, 44, 10}}},
    {"no copy left, boxes only", 0, 0, 60, 30, 80, 0, {{0, 5, 60, 9, 15}, {3, 7, 8, 12, 1}}},
    {"boxes wholly outside", 0, 0, 60, 30, 0, 0, {{0, 46, 60, 50, 3}, {61, 0, 70, 45, 4}}},
    {"no boxes", 2, 3, 50, 20, 1, 1, {}},
    {"palette index out of range", 0, 0, 60, 30, 0, 0, {{0, 30, 60, 45, 22}, {0, 35, 60, 38, -3}}},
    {"more boxes than one pass takes",
     0,
     0,
     60,
     30,
     0,
     0,
     {{0, 0, 60, 2, 1}, {0, 3, 60, 4, 2}, {0, 5, 60, 6, 3}, {0, 7, 60, 8, 4}, {0, 9, 60, 10, 5},
      {0, 11, 60, 12, 6}, {0, 13, 60, 14, 7}, {0, 15, 60, 16, 8}, {0, 17, 60, 18, 9}}},
};
}  // namespace

TEST(CopyThenFill, SameAsTheCopyAndThenEachBox) {
  const Surface src = noise(72, 30, 1);
  for (const CopyCase& c : kCopyCases) {
    SCOPED_TRACE(c.what);
    Surface plain = noise(60, 45, 2);
    Surface onePass = plain;
    // The reference picture: a plain copy blit and then each box filled, in list order.
    bitblt(plain, c.x, c.y, c.w, c.h, src, c.sx, c.sy, Rop::Copy);
    for (const FillRect& b : c.boxes) fillBox(plain, b.x1, b.y1, b.x2, b.y2, b.color);
    // For the "no boxes" case the count is 0, whatever pointer an empty vector's data() returns.
    copyThenFill(onePass, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.boxes.data(), static_cast<int>(c.boxes.size()));
    EXPECT_EQ(onePass.pixels(), plain.pixels());
  }
}

TEST(CopyThenFill, OntoItsOwnSource) {
  Surface onePass = noise(60, 45, 3);
  Surface plain = onePass;
  const FillRect boxes[] = {{0, 30, 60, 45, 6}};
  // The copy overlaps itself: rows 10..39 come from rows 0..29 of the same surface, so the
  // one-pass kernel must give whatever bitblt gives for that overlap.
  bitblt(plain, 0, 10, 60, 30, plain, 0, 0, Rop::Copy);
  // The box then covers rows 30..44, over part of what the copy wrote.
  fillBox(plain, 0, 30, 60, 45, 6);
  copyThenFill(onePass, 0, 10, 60, 30, onePass, 0, 0, boxes, 1);
  EXPECT_EQ(onePass.pixels(), plain.pixels());
}
