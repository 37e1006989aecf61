// The client area scaled into windows of any size, and presses mapped back to it.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/viewport.h"

using namespace velkaron;

TEST(Viewport, SharpFitsTheLargestWholeMultipleWithBlackBordersAround) {
  const struct {
    int outW, outH;
    double scale;
    int x, y, w, h;
  } cases[] = {
      {600, 510, 1, 0, 0, 600, 510},        {1200, 1020, 2, 0, 0, 1200, 1020},
      {1300, 1100, 2, 50, 40, 1200, 1020},  {1330, 1133, 2, 65, 56, 1200, 1020},
      {1800, 1530, 3, 0, 0, 1800, 1530},    {1920, 1080, 2, 360, 30, 1200, 1020},
      {3840, 2160, 4, 720, 60, 2400, 2040}, {4800, 4080, 8, 0, 0, 4800, 4080},
      {599, 510, 599.0 / 600, 0, 0, 599, 509},  // smaller than the client: shrunk to fit
  };
  for (const auto& c : cases) {
    const Viewport v = fitClient(c.outW, c.outH, 600, 510, false);
    SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
    EXPECT_DOUBLE_EQ(v.scale, c.scale);
    EXPECT_EQ(v.x, c.x);
    EXPECT_EQ(v.y, c.y);
    EXPECT_EQ(v.w, c.w);
    EXPECT_EQ(v.h, c.h);
    EXPECT_EQ(v.enlarge, 1) << "drawn at its scale directly";
  }
}

// Where the largest whole multiple leaves more than a tenth of the limiting side empty, the
// client fills the space and is drawn crisp: enlarged by the next whole multiple, then stepped
// down. The screens: a laptop in fullscreen, a 1440 x 900 page at 2 device pixels a point, a
// phone of 844 x 390 points at 3 in both orientations, a window a pixel short of scale 3, and
// the 90% line itself (1133 high: scale 2 fills 90.03%; 1134: 89.95%).
TEST(Viewport, SharpBetweenWholeMultiplesFillsTheSpaceDrawnCrisp) {
  const struct {
    int outW, outH;
    int enlarge, x, y, w, h;
  } cases[] = {
      {1366, 768, 2, 231, 0, 904, 768},     {2880, 1800, 4, 381, 0, 2118, 1800},
      {2532, 1170, 3, 578, 0, 1376, 1170},  {1170, 2532, 2, 0, 768, 1170, 995},
      {1799, 1529, 3, 0, 0, 1799, 1529},    {3000, 1134, 3, 833, 0, 1334, 1134},
  };
  for (const auto& c : cases) {
    const Viewport v = fitClient(c.outW, c.outH, 600, 510, false);
    SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH));
    EXPECT_DOUBLE_EQ(v.scale, std::min(c.outW / 600.0, c.outH / 510.0));
    EXPECT_EQ(v.enlarge, c.enlarge);
    EXPECT_GE(v.enlarge, v.scale) << "an enlargement is stepped down, never up";
    EXPECT_EQ(v.x, c.x);
    EXPECT_EQ(v.y, c.y);
    EXPECT_EQ(v.w, c.w);
    EXPECT_EQ(v.h, c.h);
  }
  // Smooth scaling never enlarges first.
  EXPECT_EQ(fitClient(2880, 1800, 600, 510, true).enlarge, 1);
}

TEST(Viewport, SmoothFillsTheWindowKeepingTheAspect) {
  Viewport v = fitClient(1920, 1080, 600, 510, true);
  EXPECT_DOUBLE_EQ(v.scale, 1080.0 / 510);
  EXPECT_EQ(v.h, 1080);
  EXPECT_EQ(v.w, 1271);
  EXPECT_EQ(v.x, 324);
  EXPECT_EQ(v.y, 0);
  v = fitClient(1000, 2000, 600, 510, true);  // a tall window: borders above and below
  EXPECT_EQ(v.w, 1000);
  EXPECT_EQ(v.h, 850);
  EXPECT_EQ(v.y, 575);
}

TEST(Viewport, PressesLandOnThePixelTheyAreSeenOn) {
  // Scales 1, 2 and 3 in windows with borders, smooth in a full HD screen, and a high-DPI
  // window of 1200 x 1020 points shown in twice as many pixels.
  const struct {
    int outW, outH;
    bool smooth;
    double density;
  } cases[] = {{600, 510, false, 1}, {1300, 1100, false, 1}, {1900, 1600, false, 1},
               {1920, 1080, true, 1}, {2400, 2040, false, 2}, {1000, 900, true, 1}};
  for (const auto& c : cases) {
    const Viewport v = fitClient(c.outW, c.outH, 600, 510, c.smooth);
    SCOPED_TRACE(std::to_string(c.outW) + "x" + std::to_string(c.outH) + " scale " + std::to_string(v.scale));
    // Every client column along the strip's row and every row along the info button's column:
    // the middle of where the pixel is drawn maps back to it.
    auto roundTrip = [&](int cx, int cy) {
      int ox, oy, ow, oh;
      v.map(cx, cy, 1, 1, ox, oy, ow, oh);
      const int wx = static_cast<int>((ox + ow / 2.0) / c.density), wy = static_cast<int>((oy + oh / 2.0) / c.density);
      int bx = -1, by = -1;
      ASSERT_TRUE(pressToClient(v, c.density, wx, wy, bx, by)) << cx << "," << cy;
      EXPECT_EQ(bx, cx);
      EXPECT_EQ(by, cy);
    };
    if (v.scale / c.density >= 1) {  // a window point covers at most one client pixel
      for (int x = 0; x < 600; ++x) roundTrip(x, 475);
      for (int y = 0; y < 510; ++y) roundTrip(400, y);
    }
    // The info button's corners (350..449, 450..499) and the client's own corners.
    for (auto [x, y] : {std::pair{350, 450}, {449, 499}, {0, 0}, {599, 509}}) roundTrip(x, y);
    // The borders are outside the client.
    int bx, by;
    if (v.x > 0) {
      EXPECT_FALSE(pressToClient(v, c.density, static_cast<int>((v.x - 1) / c.density), c.outH / 2 / c.density, bx, by));
    }
    if (v.y > 0) {
      EXPECT_FALSE(pressToClient(v, c.density, c.outW / 2 / c.density, static_cast<int>((v.y - 1) / c.density), bx, by));
    }
    EXPECT_FALSE(pressToClient(v, c.density, static_cast<int>((v.x + v.w) / c.density), static_cast<int>((v.y + v.h) / c.density), bx, by));
  }
}

TEST(Viewport, MappedRectanglesMeetWithoutGaps) {
  const Viewport v = fitClient(1920, 1080, 600, 510, true);
  int ax, ay, aw, ah, bx, by, bw, bh;
  v.map(0, 450, 150, 30, ax, ay, aw, ah);    // Label3
  v.map(150, 450, 50, 30, bx, by, bw, bh);   // what comes right of it
  EXPECT_EQ(ax + aw, bx);
  v.map(0, 480, 200, 30, bx, by, bw, bh);    // the life bar below
  EXPECT_EQ(ay + ah, by);
  v.map(0, 0, 600, 510, ax, ay, aw, ah);
  EXPECT_EQ(ax, v.x);
  EXPECT_EQ(aw, v.w);
  EXPECT_EQ(ah, v.h);
}

// A new window is made no larger than the usable screen: the info window (600 x 520) at the game
// window's scale 2 would be 1040 pixels tall, off a screen of 1024.
TEST(Viewport, ANewWindowTakesTheLargestScaleThatFitsTheScreen) {
  const struct {
    int wanted, usableW, usableH, clientW, clientH, scale;
  } cases[] = {
      {2, 1280, 1024, 600, 520, 1},  // 1040 > 1024
      {2, 1920, 1080, 600, 520, 2},
      {3, 1920, 1080, 600, 520, 2},  // as far as the height allows
      {4, 1200, 4000, 600, 510, 2},  // as far as the width allows
      {2, 1280, 1020, 600, 510, 2},  // the game window's 1020 fits exactly
      {1, 800, 400, 600, 520, 1},    // never below 1, even where nothing fits
      {3, 0, 0, 600, 520, 3},        // the screen's size unknown: as wanted
  };
  for (const auto& c : cases)
    EXPECT_EQ(fittingScale(c.wanted, c.usableW, c.usableH, c.clientW, c.clientH), c.scale)
        << c.wanted << " on " << c.usableW << " x " << c.usableH;
}
