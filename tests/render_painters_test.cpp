// The sprite painters and the missile frames: which cell of a sheet lands where on the back
// buffer. Every sheet pixel holds its own sheet coordinates, so each drawn pixel tells where it
// was read from.
#include <gtest/gtest.h>

#include "support/play_world.h"
#include "render/render.h"

using namespace velkaron;
using playtest::PlayGame;

namespace {
constexpr uint32_t kUntouched = 0xFF000000u;  // outside the 21 bits of any coded pixel

uint32_t code(int x, int y) { return static_cast<uint32_t>(x) << 10 | static_cast<uint32_t>(y); }

Surface codedSheet(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.setPixel(x, y, code(x, y));
  return s;
}

// A back buffer of untouched pixels; every mask black (the sprite covers its whole rectangle).
void prepare(Game& g) {
  g.Picture2.resize(600, 450, kUntouched);
  for (Surface* m : {&g.Picture12, &g.Picture14, &g.Picture9, &g.Picture16, &g.Picture7}) {
    const int w = m->width(), h = m->height();
    m->resize(w, h, 0);
  }
  g.Picture8 = codedSheet(1320, 720);
  g.Picture13 = codedSheet(1320, 720);
  g.Picture15 = codedSheet(1320, 480);
  g.Picture6 = codedSheet(660, 120);
}

// Every pixel of the w x h rectangle at (x, y) came from (u, v) onwards in the sheet, and the
// pixels just around it are untouched.
void expectRect(const Surface& dst, int x, int y, int w, int h, int u, int v) {
  for (int r = -1; r <= h; ++r)
    for (int c = -1; c <= w; ++c) {
      const int px = x + c, py = y + r;
      if (px < 0 || py < 0 || px >= dst.width() || py >= dst.height()) continue;
      const bool inside = r >= 0 && c >= 0 && r < h && c < w;
      const uint32_t want = inside ? code(u + c, v + r) : kUntouched;
      ASSERT_EQ(dst.pixel(px, py), want) << "at (" << px << ", " << py << ")";
    }
}

// Draw entry 0 at (x, y, z) with frame f.
void entry(Game& g, double x, double y, double z, int32_t f) {
  g.n = 0;
  g.drawx[0] = x, g.drawy[0] = y, g.drawz[0] = z, g.drawframe[0] = f;
  project(g, x, y, z);
}
}  // namespace

TEST(RenderProjection, DepthClassScaleAndOffsets) {
  PlayGame p;
  Game& g = p.g();
  struct Case {
    double z, a;
  };
  const Case cases[] = {{150, 0}, {140.5, 0}, {140, 1}, {60.5, 8}, {60, 9}, {50.5, 9}, {50, 10}, {150.5, -1},
                        {160, -1}, {160.5, -2}};
  for (const Case& c : cases) {
    project(g, 30, -60, c.z);
    EXPECT_EQ(g.a, c.a) << c.z;
    EXPECT_DOUBLE_EQ(g.sc, c.z / 150);
    EXPECT_DOUBLE_EQ(g.sx, c.z / 150 * 30);
    EXPECT_DOUBLE_EQ(g.sy, c.z / 150 * -60);
  }
}

TEST(RenderPainters, GridCellsOfDepthClass0And10AndTheFrameRow) {
  struct Case {
    void (*painter)(Game&);
    double z;
    int32_t frame;
    int side, left, top, u, v;  // left and top without the projected offsets sx, sy
  };
  // Class 0: 120 x 120 at (240 + sx, 165 + sy); class 10: 40 x 40 at (280 + sx, 205 + sy).
  const Case cases[] = {
      {kuchupaint, 150, 0, 120, 240, 165, 0, 0},
      {kuchupaint, 50, 2, 40, 280, 205, 1200, 240},
      {bakuhatsupaint, 145, 5, 120, 240, 165, 0, 600},
      {bakuhatsupaint, 95, 3, 80, 260, 185, 600, 360},
      {ballpaint, 50, 1, 40, 280, 205, 1200, 120},
  };
  for (const Case& c : cases) {
    PlayGame p;
    Game& g = p.g();
    prepare(g);
    g.Picture10.resize(1320, 40, 0xFFFFFFFF);  // shadows that change nothing
    entry(g, 30, -150, c.z, c.frame);
    const int sx = roundHalfEven(g.sx), sy = roundHalfEven(g.sy);
    c.painter(g);
    SCOPED_TRACE(c.z);
    expectRect(g.Picture2, c.left + sx, c.top + sy, c.side, c.side, c.u, c.v);
  }
}

TEST(RenderPainters, ShadowsLieOnTheGroundOrTheCeiling) {
  struct Case {
    void (*painter)(Game&);
    int32_t groundside;
    double z;
    int w, h, left, top, u;
  };
  // x 30: class 0 (sx 30) 120 x 40 with its top at 210 + 225 * groundside; class 10 (sx 10)
  // 40 x 20 with its top at 220 + 75 * groundside.
  const Case cases[] = {
      {kuchupaint, 1, 150, 120, 40, 270, 435, 0},
      {kuchupaint, -1, 150, 120, 40, 270, -15, 0},
      {ballpaint, 1, 50, 40, 20, 290, 295, 1200},
      {kuchupaint, -1, 50, 40, 20, 290, 145, 1200},
  };
  for (const Case& c : cases) {
    PlayGame p;
    Game& g = p.g();
    prepare(g);
    g.Picture10 = codedSheet(1320, 40);
    g.Picture2.resize(600, 450, 0xFFFFFFFF);  // the shadow is ANDed onto what lies below
    g.groundside = c.groundside;
    entry(g, 30, 0, c.z, 0);
    g.sy = -2000;  // the sprite itself far out of the picture: only the shadow shows
    c.painter(g);
    SCOPED_TRACE(c.z);
    for (int r = -1; r <= c.h; ++r)
      for (int k = -1; k <= c.w; ++k) {
        const int px = c.left + k, py = c.top + r;
        if (py < 0 || py >= 450) continue;
        const bool inside = r >= 0 && k >= 0 && r < c.h && k < c.w;
        ASSERT_EQ(g.Picture2.pixel(px, py), inside ? code(c.u + k, r) : 0xFFFFFFFF) << px << "," << py;
      }
  }
}

TEST(RenderPainters, DepthClassMinus1DrawsNothingOutsideItsSheet) {
  PlayGame p;
  Game& g = p.g();
  prepare(g);
  g.Picture10.resize(1320, 40, 0xFFFFFFFF);  // a shadow that changes nothing
  entry(g, 0, 0, 150.5, 1);                   // class -1, sx = sy = 0
  kuchupaint(g);
  // The rectangle is 128 x 128 from x = -120 at (236, 161): its first 120 columns lie left of
  // the sheet and draw nothing; the last 8 show the sheet's columns 0..7.
  for (int r = 0; r < 128; ++r) {
    for (int c = 0; c < 120; ++c) ASSERT_EQ(g.Picture2.pixel(236 + c, 161 + r), kUntouched);
    for (int c = 120; c < 128; ++c) ASSERT_EQ(g.Picture2.pixel(236 + c, 161 + r), code(c - 120, 120 + r));
  }
  EXPECT_EQ(g.Picture2.pixel(364, 161), kUntouched);
  // A ground object of class -1: 16/15 of full size from x = -chijow.
  g.Picture2.resize(600, 450, kUntouched);
  g.Picture11 = codedSheet(800, 60);
  g.Picture12.resize(800, 60, 0);
  g.chijow = 80, g.chijoh = 60;
  entry(g, 0, 0, 150.5, 0);
  chijopaint(g);
  // w = 85.33 -> 85, h = 64; left 300 - 2.67 - 40 = 257.33 -> 257, top 225 - 2 - 30 = 193.
  for (int r = 0; r < 60; ++r) {
    for (int c = 0; c < 80; ++c) ASSERT_EQ(g.Picture2.pixel(257 + c, 193 + r), kUntouched);
    for (int c = 80; c < 85; ++c) ASSERT_EQ(g.Picture2.pixel(257 + c, 193 + r), code(c - 80, r));
  }
  for (int c = 0; c < 90; ++c) EXPECT_EQ(g.Picture2.pixel(257 + c, 193 + 60), kUntouched);  // the sheet ends
}

TEST(RenderPainters, GroundObjectCellsWithAFractionalWidth) {
  struct Case {
    double z;
    int w, h, left, top, u;
  };
  // chijow 80.5, chijoh 60; the projected point at (300 + sx, 225 + sy).
  const Case cases[] = {
      // class 0 at z 150, sx 15, sy 30: 80.5 x 60 -> 80 (half to even), left 315 - 40.25 -> 275
      {150, 80, 60, 275, 225, 0},
      // class 9 at z 60 (sx 6, sy 12): w 32.2 -> 32, h 24, from x 724.5 -> 724;
      // left 306 + 24.15 - 40.25 = 289.9 -> 290; top 237 + 18 - 30 = 225
      {60, 32, 24, 290, 225, 724},
  };
  for (const Case& c : cases) {
    PlayGame p;
    Game& g = p.g();
    prepare(g);
    g.Picture11 = codedSheet(805, 60);
    g.Picture12.resize(805, 60, 0);
    g.chijow = 80.5, g.chijoh = 60;
    entry(g, 15, 30, c.z, 0);
    chijopaint(g);
    SCOPED_TRACE(c.z);
    expectRect(g.Picture2, c.left, c.top, c.w, c.h, c.u, 0);
  }
}

TEST(RenderPaint, MissilesAndShotsAreCentredSquaresOfTheirDepthClass) {
  struct Case {
    double z;
    bool shot;
    int side, left, top, u, v;
  };
  // x 60, y -30: sx = 60 z / 150, sy = -30 z / 150.
  const Case cases[] = {
      {50, false, 20, 290 + 20, 215 - 10, 600, 0},  // the last active depth: cell 10, 20 x 20
      {150, false, 60, 270 + 60, 195 - 30, 0, 0},
      {150, true, 60, 270 + 60, 195 - 30, 0, 60},
      {100, true, 40, 280 + 40, 205 - 20, 300, 60},
  };
  for (const Case& c : cases) {
    PlayGame p;
    Game& g = p.g();
    playtest::quiet(g);
    g.bannermode = Banner::None;
    g.misstate.fill(0);
    g.tamastate.fill(0);
    g.jikistate = 3;  // no ship over the picture
    g.barrier = 0;
    prepare(g);
    g.Picture3.resize(720, 300, kUntouched);
    g.groundcolor = 0;
    g.linestate.fill(0);
    if (c.shot) g.tamastate[2] = Tama::Flying, g.tamax[2] = 60, g.tamay[2] = -30, g.tamaz[2] = c.z;
    else g.misstate[7] = Mis::Flying, g.misx[7] = 60, g.misy[7] = -30, g.misz[7] = c.z;
    g.haikeiy = 150;      // the background puts untouched pixels on rows 150..449, the rows
    g.groundtop = -1000;  // above keep them, and the ground band is out of sight
    paint(g);
    SCOPED_TRACE(c.z);
    expectRect(g.Picture2, c.left, c.top, c.side, c.side, c.u, c.v);
  }
}
