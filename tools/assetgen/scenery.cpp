/*
 * Paints the stage backgrounds and composes the review mock-up of a play frame. paintBackdrop sets
 * up a 720 x 300 picture, flips it vertically for ceiling stages, seeds one Rng from the
 * backdrop's seed, paints the banded sky and then calls the scenery painter that kSceneries holds
 * for Backdrop::kind. The painters and their helpers (ridge, cloud, stars, spikes, blocks) all
 * draw from that one generator, so the order of their rng calls fixes the picture: the same
 * Backdrop repaints identically, and reordering or adding a draw changes every shape after it.
 * reviewStage pastes a background, ground, stripes, boss, ground objects and enemy cells into a
 * 600 x 450 frame with maskedBlit and hands it to review.
 */
#include "scenery.h"

#include <cmath>

#include "shapes.h"

namespace assetgen {

// Masking with 15 folds any index into the table, so 17 gives entry 1 and -1 gives entry 15
// instead of reading outside the array.
uint32_t paletteRgb(int index) {
  static const uint32_t p[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
                                 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  return p[index & 15];
}

namespace {

// Backdrop size in pixels; the helpers below also use W and H as the drawing extents and the
// bottom edge that filled shapes close down to.
constexpr double W = 720, H = 300;

// A ridge line across the whole width, filled down to the bottom edge.
PathFn ridge(double base, double amp, double wave, Rng& rng, bool sharp = false) {
  // The three phases are drawn once, when the path is built, and captured by value, so each call
  // of the returned path traces the same outline; every ridge consumes exactly three rng values.
  const double p1 = rng.range(0, 6.3), p2 = rng.range(0, 6.3), p3 = rng.range(0, 6.3);
  return [=](cairo_t* cr) {
    // Starting 10 px outside the bottom-left corner keeps the filled shape's side and bottom edges
    // out of the picture.
    cairo_move_to(cr, -10, H + 10);
    // Sharp ridges are sampled every 30 px, giving straight facets; the others every 8 px, which
    // reads as a smooth curve.
    for (double x = -10; x <= W + 10; x += sharp ? 30 : 8) {
      // Three sines with wavelengths wave, 0.43 wave and 0.17 wave, weighted 0.6, 0.3 and 0.15, so
      // v stays within -1.05..1.05.
      double v = 0.6 * std::sin(x / wave + p1) + 0.3 * std::sin(x / (wave * 0.43) + p2) +
                 0.15 * std::sin(x / (wave * 0.17) + p3);
      // Folding to |v| turns the troughs into cusps: |v| in 0..1.05 maps to -0.4..1.28, so the
      // peaks stand well above base and the notches dip only a little below it.
      if (sharp) v = std::abs(v) * 1.6 - 0.4;
      // y grows downward, so a positive v lifts the ridge amp * v above base.
      cairo_line_to(cr, x, base - amp * v);
    }
    // Closing through the bottom-right corner outside the picture makes the shape fill everything
    // under the ridge line.
    cairo_line_to(cr, W + 10, H + 10);
    cairo_close_path(cr);
  };
}

void sky(cairo_t* cr, const Backdrop& b) {
  const int bands = 10;
  for (int k = 0; k < bands; ++k) {
    const double t = double(k) / (bands - 1);
    // t runs 0..1 over the ten bands: the upper half blends sky[0] into sky[1], the lower half
    // sky[1] into sky[2], so the first band is exactly sky[0] and the last exactly sky[2]; for k =
    // 3, t = 1/3 gives mix(sky[0], sky[1], 0.67).
    const Col c = t < 0.5 ? mix(b.sky[0], b.sky[1], t * 2) : mix(b.sky[1], b.sky[2], (t - 0.5) * 2);
    // bands grow thinner towards the horizon
    const double y0 = H * (1 - std::pow(1 - double(k) / bands, 1.4));
    setCol(cr, c);
    // Each band reaches down to the bottom, so the next band overpaints it below its own y0 and no
    // gap can open between bands.
    cairo_rectangle(cr, 0, y0, W, H);
    cairo_fill(cr);
  }
}

void cloud(cairo_t* cr, double x, double y, double s, Col c) {
  // Five overlapping circles whose offsets and radii all scale with s, so s = 1.3 draws the same
  // cloud 30% larger around (x, y).
  const double dx[5] = {-30, -12, 8, 26, 0}, dy[5] = {6, -6, -10, 4, 8}, r[5] = {16, 20, 22, 16, 18};
  for (int k = 0; k < 5; ++k) body(cr, circle(x + dx[k] * s, y + dy[k] * s, r[k] * s), c, 4 * s, 0);
}

void stars(cairo_t* cr, Rng& rng, int count, double maxY) {
  for (int k = 0; k < count; ++k) {
    // About 15% of the stars get the larger radius; the random draws per star are position, size
    // test and brightness, in that order.
    const double x = rng.range(0, W), y = rng.range(0, maxY), r = rng.uni() < 0.15 ? 1.6 : 0.9;
    const double v = rng.range(0.55, 1.0);
    // The blue channel is 0.1 above the grey level, capped at 1, giving a faint blue tint.
    cairo_set_source_rgb(cr, v, v, std::min(1.0, v + 0.1));
    cairo_new_path(cr);
    circle(x, y, r)(cr);
    cairo_fill(cr);
  }
}

void spikes(cairo_t* cr, Rng& rng, int count, double base, double hMin, double hMax, double wMin, double wMax,
            Col c, Col glow) {
  for (int k = 0; k < count; ++k) {
    const double x = rng.range(-20, W + 20), h = rng.range(hMin, hMax), w = rng.range(wMin, wMax);
    // The base corners sit 10 px below base so the spike meets the bottom edge with no gap; the
    // tip is at base - h with shoulders at 80% and 75% of h.
    body(cr, poly({x - w, base + 10, x - w * 0.3, base - h * 0.8, x, base - h, x + w * 0.35, base - h * 0.75, x + w,
                   base + 10}),
         c, 4, 2);
    // An all-zero glow colour turns the dots off; otherwise every third spike (k = 0, 3, 6, ...)
    // gets one at 45% of its height. The dots take no rng values.
    if (glow.r + glow.g + glow.b > 0 && k % 3 == 0) {
      setCol(cr, glow);
      cairo_new_path(cr);
      circle(x, base - h * 0.45, 2.5)(cr);
      cairo_fill(cr);
    }
  }
}

void blocks(cairo_t* cr, Rng& rng, int count, double base, double hMin, double hMax, Col c, Col lights) {
  for (int k = 0; k < count; ++k) {
    const double x = rng.range(-20, W), w = rng.range(24, 60), h = rng.range(hMin, hMax);
    // A building with its roof corners cut 8 px high above base - h, reaching 10 px below base
    // like the spikes.
    body(cr, poly({x, base + 10, x, base - h, x + w * 0.2, base - h - 8, x + w * 0.8, base - h - 8, x + w, base - h,
                   x + w, base + 10}),
         c, 3, 2);
    setCol(cr, lights);
    // Window rows every 14 px from 10 px under the roof down to 6 px above base, columns every 12
    // px; each window is lit with probability 0.45, so the number of rng draws depends on the
    // building's size.
    for (double wy = base - h + 10; wy < base - 6; wy += 14)
      for (double wx = x + 6; wx < x + w - 8; wx += 12)
        if (rng.uni() < 0.45) {
          cairo_rectangle(cr, wx, wy, 5, 4);
          cairo_fill(cr);
        }
  }
}

// One function per scenery, each painted over the sky with the horizon at the bottom; `rng` is the
// backdrop's generator, seeded with the backdrop's seed.

void hills(cairo_t* cr, const Backdrop& b, Rng& rng) {
  // The sun's place is fixed; only the clouds, ridges and ellipses below vary with the seed.
  body(cr, circle(560, 70, 26), rgb(0xFFF4C0), 4, 0);
  for (int k = 0; k < 6; ++k) cloud(cr, rng.range(0, W), rng.range(40, 150), rng.range(0.7, 1.3), rgb(0xF4F8FF));
  body(cr, ridge(230, 50, 60, rng, true), b.far, 5, 0);
  body(cr, ridge(270, 18, 90, rng), b.near, 5, 0);
  // Forty small dark ellipses scattered just above the bottom edge, between y 272 and 296.
  for (int k = 0; k < 40; ++k) {
    const double x = rng.range(0, W), y = rng.range(272, 296);
    body(cr, ellipse(x, y, 7, 9), darker(b.near, 0.25), 2, 0);
  }
}

void dunes(cairo_t* cr, const Backdrop& b, Rng& rng) {
  body(cr, circle(240, 250, 70), rgb(0xFFD860), 6, 0);
  for (int k = 0; k < 5; ++k) {
    // Five triangles about 150 px apart, each jittered by up to 30 px, with a half-width equal to
    // its height h.
    const double x = 60 + k * 150 + rng.range(-30, 30), h = rng.range(40, 90);
    body(cr, poly({x - h, 262, x, 262 - h, x + h, 262}), b.far, 6, 0);
  }
  body(cr, ridge(262, 14, 110, rng), mix(b.near, b.far, 0.4), 5, 0);
  body(cr, ridge(284, 10, 70, rng), b.near, 5, 0);
}

void sea(cairo_t* cr, const Backdrop& b, Rng& rng) {
  for (int k = 0; k < 8; ++k) cloud(cr, rng.range(0, W), rng.range(30, 170), rng.range(0.8, 1.6), rgb(0xFFFFFF));
  for (int k = 0; k < 3; ++k) {
    const double x = 100 + k * 240 + rng.range(-40, 40);
    // Each island is centred on y 262 with a small green ellipse 15 px above its centre on top.
    body(cr, ellipse(x, 262, rng.range(50, 90), rng.range(18, 30)), b.far, 4, 0);
    body(cr, ellipse(x, 247, 14, 8), rgb(0x3A8A40), 2, 0);
  }
  setCol(cr, b.near);
  // The flat band from y 258 down is painted after the islands and hides their lower halves,
  // leaving their tops above the water.
  cairo_rectangle(cr, 0, 258, W, 50);
  cairo_fill(cr);
  setCol(cr, lighter(b.near, 0.45));
  // The lighter colour is set once for all 70 two-pixel streaks.
  for (int k = 0; k < 70; ++k) {
    const double x = rng.range(0, W), y = rng.range(262, 298), w = rng.range(8, 26);
    cairo_rectangle(cr, x, y, w, 2);
    cairo_fill(cr);
  }
}

void crystals(cairo_t* cr, const Backdrop& b, Rng& rng) {
  for (int k = 0; k < 60; ++k) {
    setCol(cr, mix(rgb(0xFF60E0), rgb(0x60E0FF), rng.uni()));
    cairo_new_path(cr);
    circle(rng.range(0, W), rng.range(0, 200), 1.2)(cr);
    cairo_fill(cr);
  }
  // Far spikes first, then the fewer and lower near ones, so the near row overlaps the far one.
  spikes(cr, rng, 28, 300, 90, 200, 14, 30, b.far, rgb(0xFF60E0));
  spikes(cr, rng, 14, 300, 40, 110, 20, 40, b.near, rgb(0x80F0FF));
}

void volcano(cairo_t* cr, const Backdrop& b, Rng& rng) {
  for (int k = 0; k < 7; ++k) cloud(cr, rng.range(0, W), rng.range(30, 140), rng.range(1.0, 1.8), rgb(0x503030));
  for (int k = 0; k < 3; ++k) {
    // top = 280 - h puts the crater between y 120 and 170.
    const double x = 120 + k * 240 + rng.range(-40, 40), h = rng.range(110, 160), top = 280 - h;
    body(cr, poly({x - 150, 290, x - 22, top, x + 22, top, x + 150, 290}), b.far, 6, 0);
    // The lava flow runs from the crater rim down to 70 px below it, over the mountain, with the
    // glow ellipse above the crater.
    body(cr, poly({x - 20, top, x + 20, top, x + 6, top + 30, x + 10, top + 70, x - 2, top + 40, x - 12, top + 18}),
         rgb(0xFF6018), 2, 0);
    body(cr, ellipse(x, top - 6, 26, 10), rgb(0xFFB030), 3, 0);
  }
  body(cr, ridge(280, 14, 40, rng, true), b.near, 4, 0);
  // Fifty sparks spread over the upper 250 px, each a random blend of two fixed colours.
  for (int k = 0; k < 50; ++k) {
    setCol(cr, mix(rgb(0xFFD040), rgb(0xFF4010), rng.uni()));
    cairo_new_path(cr);
    circle(rng.range(0, W), rng.range(0, 250), 1.5)(cr);
    cairo_fill(cr);
  }
}

// A ringed planet: the far half of the ring behind it, the near half in front.
void ringedPlanet(cairo_t* cr) {
  cairo_new_path(cr);
  // The whole ring is stroked first; the planet drawn next covers its middle.
  ellipse(170, 84, 72, 12)(cr);
  setCol(cr, rgb(0x607898));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  body(cr, circle(170, 82, 40), rgb(0x4878C0), 8, 0);
  cairo_save(cr);
  cairo_translate(cr, 170, 84);
  cairo_scale(cr, 72, 12);
  cairo_new_path(cr);
  // With y growing downward, angles 0..pi trace the lower half of the unit circle, which the scale
  // turns into the near half of the ring, drawn over the planet.
  cairo_arc(cr, 0, 0, 1, 0, M_PI);
  // Restoring before stroking keeps the path as built but drops the 72 x 12 scale, so the line
  // keeps its 4 px width instead of being stretched unevenly.
  cairo_restore(cr);
  setCol(cr, rgb(0x90A8D0));
  cairo_stroke(cr);
}

void spaceCity(cairo_t* cr, const Backdrop& b, Rng& rng) {
  stars(cr, rng, 160, 250);
  ringedPlanet(cr);
  // a glow over the city on the horizon
  for (int k = 0; k < 6; ++k) {
    // Six bands, each starting 10 px lower and ending at 300, overlap so the colour steps from
    // sky[2] at y 240 towards the fixed colour (k = 5 mixes 0.83 of it) near the horizon.
    setCol(cr, mix(b.sky[2], rgb(0x3C5888), k / 6.0));
    cairo_rectangle(cr, 0, 240 + 10 * k, W, 60 - 10 * k);
    cairo_fill(cr);
  }
  // far spires with beacons, then the blocks of the city down to the horizon
  for (int k = 0; k < 7; ++k) {
    const double x = 50 + k * 100 + rng.range(-30, 30), h = rng.range(130, 190), w = rng.range(8, 14);
    body(cr, poly({x - w, 300, x - w * 0.5, 300 - h, x + w * 0.5, 300 - h, x + w, 300}), mix(b.far, b.sky[1], 0.35),
         3, 2);
    // The beacon sits 4 px above each spire's tip.
    glowDot(cr, x, 300 - h - 4, 3, rgb(0xFF4040));
  }
  blocks(cr, rng, 22, 300, 40, 110, b.far, rgb(0xFFD060));
  blocks(cr, rng, 10, 300, 14, 40, b.near, rgb(0x60FF90));
}

void nebula(cairo_t* cr, const Backdrop& b, Rng& rng) {
  stars(cr, rng, 120, 280);
  // Nine ellipses, each coloured by a random blend of two fixed colours pulled halfway towards the
  // middle sky colour.
  for (int k = 0; k < 9; ++k)
    body(cr, ellipse(rng.range(0, W), rng.range(40, 200), rng.range(50, 110), rng.range(16, 40)),
         mix(mix(rgb(0x8030A0), rgb(0x3050C0), rng.uni()), b.sky[1], 0.5), 4, 0);
  body(cr, circle(520, 90, 36), rgb(0xF070C0), 8, 0);
  spikes(cr, rng, 24, 300, 50, 150, 12, 26, b.far, rgb(0xFFFF60));
  spikes(cr, rng, 12, 300, 20, 60, 18, 34, b.near, rgb(0xFFFFFF));
}

// paintBackdrop indexes this table with size_t(b.kind), so entry k must belong to the enumerator
// with value k; the static_assert below checks that order up to Nebula.
constexpr Drawing<Scenery, void(cairo_t*, const Backdrop&, Rng&)> kSceneries[] = {
    {Scenery::Hills, hills},       {Scenery::Dunes, dunes},     {Scenery::Sea, sea},
    {Scenery::Crystals, crystals}, {Scenery::Volcano, volcano}, {Scenery::SpaceCity, spaceCity},
    {Scenery::Nebula, nebula},
};
static_assert(inEnumOrder(kSceneries, Scenery::Nebula), "one painting per scenery, in the order of Scenery");

}  // namespace

Image paintBackdrop(const Backdrop& b, bool ceiling) {
  return paintPicture(int(W), int(H), [&](cairo_t* cr) {
    // The flip maps y to H - y, so the horizon drawn at the bottom lands at the top edge, next to
    // the ceiling band above it.
    if (ceiling) {
      cairo_translate(cr, 0, H);
      cairo_scale(cr, 1, -1);
    }
    // A fresh generator per call, so the same Backdrop gives the same pixels every time, and its
    // ceiling version shows the same shapes mirrored.
    Rng rng(b.seed);
    sky(cr, b);
    kSceneries[size_t(b.kind)].draw(cr, b, rng);
  });
}

// ---- review mock-up --------------------------------------------------------------------------

namespace {

// Copies a w x h block from sheet position (sx, sy) to (x, y), skipping every pixel outside either
// the destination or the sheet, so partly off-screen blits are clipped.
void maskedBlit(Image& dst, int x, int y, int w, int h, const Sheet& s, int sx, int sy) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const int dx = x + i, dy = y + j, px = sx + i, py = sy + j;
      if (dx < 0 || dy < 0 || dx >= dst.w || dy >= dst.h || px < 0 || py < 0 || px >= s.color.w || py >= s.color.h)
        continue;
      // The destination is ANDed with the mask and ORed with the colour: where the mask keeps all
      // bits and the colour is 0 the frame shows through, where the mask is 0 the sheet's colour
      // replaces it.
      dst.at(dx, dy) = (dst.at(dx, dy) & s.mask.at(px, py)) | s.color.at(px, py);
    }
}

}  // namespace

void reviewStage(const std::string& name, const Image& bg, bool ceiling, int groundColor, int stripeColor,
                 const Sheet& chijo, double chijoy, const Sheet& teki, const Sheet& boss, bool bossHangs,
                 double coreY) {
  Image f(600, 450);
  // Ceiling stages put the background on rows 150..449 and the ground band on rows 0..149; other
  // stages put the background on 0..299 and the ground on 300..449. side flips the stripes'
  // direction.
  const int haikeiy = ceiling ? 150 : 0, groundtop = ceiling ? 0 : 300, side = ceiling ? -1 : 1;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 600; ++x) f.at(x, y + haikeiy) = bg.at(x + 60, y);
  for (int y = groundtop; y < groundtop + 150; ++y)
    for (int x = 0; x < 600; ++x) f.at(x, y) = paletteRgb(groundColor);
  for (double z : {60.0, 95.0, 140.0}) {
    // For z = 60 on a floor stage: a = 9, top = 13.5 + 80 + 225 = 318.5 and bsz = 12, so rows
    // 318..330 take the stripe colour; on a ceiling stage top = 131.5 and bsz = -12, giving rows
    // 119..131.
    const int a = int(std::floor((150 - z) / 10));
    const double top = side * 1.5 * a + z / 150 * 200 * side + 225;
    const int bsz = side * int(std::floor(z / 5));
    // min and max order the span for ceiling stages, where bsz is negative; the loop below also
    // clamps it to the frame.
    const int y0 = int(std::min(top, top + bsz)), y1 = int(std::max(top, top + bsz));
    for (int y = std::max(0, y0); y <= std::min(449, y1); ++y)
      for (int x = 0; x < 600; ++x) f.at(x, y) = paletteRgb(stripeColor);
  }
  // the boss fully out: rising bosses at y 210, hanging ones at 241
  const int bossx = 470, bossy = bossHangs ? 241 : 210;
  // The boss sheet's top-left 120 x 180 cell is centred on (bossx, bossy).
  maskedBlit(f, bossx - 60, bossy - 90, 120, 180, boss, 0, 0);
  for (int k = -30; k <= 30; ++k) {  // hit square outline
    // coreY counts from the top of the boss cell, so hy is the core's frame row; the outline is a
    // square 30 px each way around (bossx, hy), with each point checked against the frame.
    const int hy = bossy + int(coreY) - 90;
    for (auto [x, y] : {std::pair{bossx + k, hy - 30}, {bossx + k, hy + 30}, {bossx - 30, hy + k}, {bossx + 30, hy + k}})
      if (x >= 0 && y >= 0 && x < 600 && y < 450) f.at(x, y) = 0xFFFFFF;
  }
  // The ground-object sheet holds ten cells side by side, each cw wide.
  const double cw = chijo.color.w / 10.0, ch = chijo.color.h;
  for (int a : {9, 5, 1}) {
    // z = 150 - 10a gives sc = 1 - a/15, the same factor by which the cell's width and height
    // shrink; for a = 9, sc = 0.4 and sx = 0.4 * 390 = 156.
    const double z = 150 - 10 * a, sc = z / 150, sx = sc * (-150 + 60 * a), sy = sc * chijoy;
    // Adding cw * a / 30 - cw / 2 centres the shrunk cell exactly on (300 + sx, 225 + sy).
    maskedBlit(f, int(300 + sx + cw * a / 30 - cw / 2), int(225 + sy + ch * a / 30 - ch / 2),
               int(cw - cw * a / 15), int(ch - ch * a / 15), chijo, int(cw * a), 0);
  }
  for (int row = 0; row < 6; ++row) {
    // Row r of the enemy sheet is drawn with cell a = 2r, taken from x 120a; for row 5, a = 10, sc
    // = 1/3 and the cell is 40 px, one third of 120.
    const int a = row * 2;
    const double z = 150 - 10 * a, sc = z / 150;
    const double x = -240 + 90 * row, y = -120 + (row % 2) * 90;
    // The offset 4a - 60 centres each shrunk cell on (300 + sc * x, 225 + sc * y).
    maskedBlit(f, int(300 + sc * x + 4 * a - 60), int(225 + sc * y + 4 * a - 60), 120 - 8 * a, 120 - 8 * a, teki,
               120 * a, 120 * row);
  }
  review(name, f);
}

}  // namespace assetgen
