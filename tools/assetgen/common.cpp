// The common sheets of "cara" and "caraM": ship, missiles and shots, explosion, shadow, item
// balls, banners, the continue caption with its digits, the letter sheet and the title logos.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "gfx.h"
#include "pictures.h"

namespace assetgen {

namespace {

const Col kShipHull = rgb(0xD8DEE8), kShipBlue = rgb(0x2E5BD8), kShipDark = rgb(0x4A5468), kFlame = rgb(0xFF9A1E);

// The player's ship seen from behind, drawn for 120 x 90 units around (60, 45).
void drawShip(cairo_t* cr) {
  // engine flames first, the hull covers their roots
  for (double x : {50.0, 70.0}) {
    setCol(cr, kFlame);
    cairo_new_path(cr);
    ellipse(x, 62, 6, 9)(cr);
    cairo_fill(cr);
    setCol(cr, rgb(0xFFF4A0));
    cairo_new_path(cr);
    ellipse(x, 61, 3, 5)(cr);
    cairo_fill(cr);
  }
  // wings: swept back, tips bent down
  PathFn wing = poly({56, 40, 10, 52, 4, 66, 14, 64, 54, 56});
  body(cr, wing, kShipHull, 4, 2.5);
  body(cr, mirrorX(wing, 60), kShipHull, 4, 2.5);
  // blue stripes on the wings
  PathFn stripe = poly({40, 47, 18, 53, 16, 58, 40, 52});
  body(cr, stripe, kShipBlue, 2, 0);
  body(cr, mirrorX(stripe, 60), kShipBlue, 2, 0);
  // tail fins
  PathFn fin = poly({50, 38, 40, 14, 45, 14, 56, 36});
  body(cr, fin, kShipBlue, 3, 2.5);
  body(cr, mirrorX(fin, 60), kShipBlue, 3, 2.5);
  // fuselage with the two engine nozzles
  body(cr, poly({60, 18, 70, 30, 76, 56, 66, 66, 54, 66, 44, 56, 50, 30}), kShipHull, 5, 2.5);
  for (double x : {50.0, 70.0}) body(cr, circle(x, 58, 6), kShipDark, 2, 2);
  for (double x : {50.0, 70.0}) {
    setCol(cr, rgb(0xFFE070));
    cairo_new_path(cr);
    circle(x, 58, 3)(cr);
    cairo_fill(cr);
  }
  // canopy
  body(cr, ellipse(60, 32, 5, 9), rgb(0x40D0FF), 2, 2);
}

void writeShip(const fs::path& root) {
  Sheet s(360, 90);
  for (int t = -1; t <= 1; ++t) {
    renderCell(s, 120 * (t + 1), 0, 120, 90, 120, 90, [t](cairo_t* cr) {
      cairo_translate(cr, 60, 45);
      cairo_rotate(cr, -0.26 * t);
      cairo_scale(cr, 1 - 0.08 * std::abs(t), 1);
      cairo_translate(cr, -60, -45);
      drawShip(cr);
    });
  }
  writeSheet(root, "cara", "jibun", s);
}

// Player missile (flying away, seen from behind) and enemy shot, drawn for 60 x 60 units.
void drawMissile(cairo_t* cr) {
  // four fins round a glowing lance, seen from behind
  for (int k = 0; k < 4; ++k) {
    cairo_save(cr);
    cairo_translate(cr, 30, 30);
    cairo_rotate(cr, k * M_PI / 2 + M_PI / 4);
    body(cr, poly({-4, 8, 4, 8, 2, 24, -2, 24}), rgb(0x3070E0), 2, 2);
    cairo_restore(cr);
  }
  body(cr, circle(30, 30, 15), rgb(0x20C8FF), 4, 2.5);
  body(cr, circle(30, 30, 9), rgb(0xB0F4FF), 2, 0);
  setCol(cr, {1, 1, 1});
  cairo_new_path(cr);
  circle(29, 29, 5)(cr);
  cairo_fill(cr);
}
void drawShot(cairo_t* cr) {
  // a spiked red orb, clearly hostile
  body(cr, star(30, 30, 8, 26, 16), rgb(0xFF3018), 4, 2.5);
  body(cr, circle(30, 30, 10), rgb(0xFFE040), 3, 0);
  setCol(cr, {1, 1, 1});
  cairo_new_path(cr);
  circle(27, 27, 4)(cr);
  cairo_fill(cr);
}

void writeMissiles(const fs::path& root) {
  Sheet s(660, 120);
  for (int a = 0; a <= 10; ++a) {
    const int side = 60 - 4 * a;
    renderCell(s, 60 * a, 0, side, side, 60, 60, drawMissile);
    renderCell(s, 60 * a, 60, side, side, 60, 60, drawShot);
  }
  writeSheet(root, "cara", "missile", s);
}

// Explosion frame f (0..5) for 120 x 120 units: a flash, a fireball, then smoke.
void drawExplosion(cairo_t* cr, int f) {
  Rng rng(100 + f);
  const double grow[6] = {0.45, 0.75, 0.95, 1.0, 0.95, 0.85};
  const double g = grow[f];
  const Col fire[6] = {rgb(0xFFF6B0), rgb(0xFFD040), rgb(0xFF9020), rgb(0xE05018), rgb(0x905040), rgb(0x605858)};
  const Col core = f < 3 ? rgb(0xFFFFF0) : mix(fire[f], rgb(0xFFB040), 0.5);
  const int blobs = 9;
  for (int k = 0; k < blobs; ++k) {
    const double ang = k * 2 * M_PI / blobs + rng.range(-0.3, 0.3);
    const double dist = g * rng.range(22, 34) * (f >= 4 ? 1.1 : 1.0);
    const double r = g * rng.range(14, 22) * (f == 5 ? 0.75 : 1.0);
    if (f == 5 && k % 2) continue;  // the last frame thins out
    body(cr, circle(60 + dist * std::cos(ang), 60 + dist * std::sin(ang), r), fire[f], 4 * g, 2);
  }
  if (f < 5) body(cr, circle(60, 60, g * (f < 2 ? 30 : 24)), f < 4 ? fire[std::max(0, f - 1)] : fire[f], 5 * g, 2);
  if (f < 4) body(cr, circle(58, 58, g * (f < 2 ? 18 : 12)), core, 3 * g, 0);
  if (f == 0) {  // spikes of the flash
    body(cr, star(60, 60, 8, 52, 20, 0.2), rgb(0xFFF0A0), 3, 0);
    body(cr, circle(60, 60, 14), rgb(0xFFFFFF), 2, 0);
  }
}

void writeExplosion(const fs::path& root) {
  Sheet s(1320, 720);
  for (int f = 0; f < 6; ++f) renderDepthRow(s, f, [f](cairo_t* cr) { drawExplosion(cr, f); });
  writeSheet(root, "cara", "crash", s);
}

void writeShadow(const fs::path& root) {
  Sheet s(1320, 40);
  for (int a = 0; a <= 10; ++a)
    renderCell(s, 120 * a, 0, 120 - 8 * a, 40 - 2 * a, 120, 40, [](cairo_t* cr) {
      setCol(cr, {0, 0, 0});
      cairo_new_path(cr);
      ellipse(60, 20, 60, 20)(cr);
      cairo_fill(cr);
    });
  writeBmp(root / "caraM" / "zkage.bmp", s.mask);
  review("caraM_zkage", s.mask);
}

// Item ball of kind k: 0 plain, 1 weapon up, 2 barrier, 3 bonus score.
void drawBall(cairo_t* cr, int k) {
  const Col colors[4] = {rgb(0x9098A8), rgb(0xF03828), rgb(0x28A8F0), rgb(0xF0C020)};
  body(cr, circle(60, 60, 44), colors[k], 9, 4);
  // a ring round the ball
  cairo_save(cr);
  cairo_new_path(cr);
  ellipse(60, 60, 52, 14)(cr);
  setCol(cr, darker(colors[k], 0.75));
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  cairo_new_path(cr);
  ellipse(60, 60, 52, 14)(cr);
  setCol(cr, lighter(colors[k], 0.35));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_restore(cr);
  const char* sym[4] = {"", "W", "B", "S"};
  if (k > 0) captionCentered(cr, sym[k], 60, 38, 44, 7, {1, 1, 1}, darker(colors[k], 0.7));
  // glint
  setCol(cr, {1, 1, 1});
  cairo_new_path(cr);
  ellipse(42, 34, 8, 5)(cr);
  cairo_fill(cr);
}

void writeBalls(const fs::path& root) {
  Sheet s(1320, 480);
  for (int k = 0; k < 4; ++k) renderDepthRow(s, k, [k](cairo_t* cr) { drawBall(cr, k); });
  writeSheet(root, "cara", "opt", s);
}

// Banners: 270 x 45 at y = 50k.
void writeBanners(const fs::path& root) {
  Sheet s(270, 450);
  const char* texts[9] = {"WARNING", "GAME OVER", "STAGE 1", "STAGE 2", "STAGE 3",
                          "STAGE 4", "STAGE 5", "STAGE 6", "LAST BOSS"};
  for (int k = 0; k < 9; ++k) {
    const std::string t = texts[k];
    // the closing banner is shown 250 wide, so it is centred in that width
    const double cx = k == 1 ? 125 : 135;
    const Col face = k == 0 ? rgb(0xFF4030) : k == 1 ? rgb(0xE8E8F0) : k == 8 ? rgb(0xFF60E0) : rgb(0xFFD848);
    const Col edge = k == 0 ? rgb(0x300000) : rgb(0x101028);
    renderCell(s, 0, 50 * k, 270, 45, 270, 45, [&](cairo_t* cr) {
      if (k == 0) {  // warning stripes behind the word
        for (int x = -40; x < 300; x += 30) {
          PathFn band = poly({double(x), 40, double(x) + 14, 40, double(x) + 28, 5, double(x) + 14, 5});
          body(cr, band, rgb(0xF0C020), 2, 0);
        }
      }
      const double h = k == 1 ? 26 : 29;
      captionCentered(cr, t, cx, 22.5 - h / 2, h, 4.4, face, edge);
    });
  }
  writeSheet(root, "cara", "stage", s);
}

// Continue caption and the ten countdown digits (cell j shows 9 - j; the options screen
// reads 48 x 78 from one pixel inside the cell, so digits keep within that).
void writeContinue(const fs::path& root) {
  Sheet s(500, 140);
  renderCell(s, 0, 0, 400, 60, 400, 60, [](cairo_t* cr) {
    captionCentered(cr, "CONTINUE?", 200, 8, 42, 6, rgb(0x60E0FF), rgb(0x001030));
  });
  for (int j = 0; j < 10; ++j) {
    const std::string d(1, char('0' + 9 - j));
    renderCell(s, 50 * j + 1, 61, 48, 78, 48, 78, [&](cairo_t* cr) {
      captionCentered(cr, d, 24, 9, 60, 7, rgb(0xFFE040), rgb(0x302000));
    });
  }
  writeSheet(root, "cara", "cont", s);
}

// Letter sheet: codes 0..29 in row 0, digits and the rank number 10 in row 1.
void writeLetters(const fs::path& root) {
  Sheet s(1200, 90);
  const Col face = rgb(0xF4F4FF), edge = rgb(0x182048);
  for (int c = 0; c < 30; ++c) {
    if (c == 27) continue;  // the blank
    renderCell(s, 40 * c, 0, 40, 45, 40, 45, [&](cairo_t* cr) {
      if (c < 26)
        captionCentered(cr, std::string(1, char('A' + c)), 20, 7, 30, 4, face, edge);
      else if (c == 26)
        captionText(cr, ".", 4, 7, 30, 5, rgb(0xFFD848), edge);  // the mark after a rank number
      else if (c == 28)
        captionCentered(cr, "<", 20, 7, 30, 4, rgb(0x80FF80), edge);
      else {  // end: a small "END" on a plate
        body(cr, poly({3, 12, 37, 12, 37, 33, 3, 33}), rgb(0xC03030), 2, 2);
        captionCentered(cr, "END", 20, 17, 11, 2, face, rgb(0x400000));
      }
    });
  }
  for (int d = 0; d <= 10; ++d) {
    const std::string t = d == 10 ? "10" : std::string(1, char('0' + d));
    renderCell(s, 20 * d, 45, 20, 45, 20, 45, [&](cairo_t* cr) {
      if (d == 10) {
        // Two digits in a cell one digit wide: the "1" (ink from 1 to 3 of its grid) set close
        // to the "0", and both narrowed until their ink and outline fit whole with a pixel
        // to spare on each side.
        const double unit = 30.0 / 6, lw = 3.6, advance = 4.5, pen = 1.1 * lw;
        const double inkLeft = 1 * unit, inkRight = (advance + 4) * unit;
        const double sx = 18 / (inkRight - inkLeft + 2 * pen);
        cairo_scale(cr, sx, 1);
        captionText(cr, t, 10 / sx - (inkLeft + inkRight) / 2, 7, 30, lw, rgb(0xFFD848), edge, advance);
      } else {
        cairo_scale(cr, 0.62, 1);
        captionCentered(cr, t, 10 / 0.62, 7, 30, 4, rgb(0xFFD848), edge);
      }
    });
  }
  writeSheet(root, "cara", "abc", s);
}

// Title logos: logo 0 the name, logo 1 a pair of wings drawn over it as it sways.
void writeLogos(const fs::path& root) {
  Sheet s(400, 200);
  renderCell(s, 0, 0, 400, 100, 400, 100, [](cairo_t* cr) {
    body(cr, poly({10, 78, 40, 88, 360, 88, 390, 78, 360, 70, 40, 70}), rgb(0x2E5BD8), 3, 2.5);
    // As large as fits the 400-pixel cell with its outline.
    const double h = std::min(58.0, 58.0 * 372 / textWidth("VELKARON", 58));
    captionCentered(cr, "VELKARON", 200, 12 + (58 - h) / 2, h, 8, rgb(0xFFD040), rgb(0x200800));
  });
  renderCell(s, 0, 100, 400, 100, 400, 100, [](cairo_t* cr) {
    PathFn wing = poly({196, 50, 150, 30, 40, 20, 90, 40, 30, 44, 110, 56, 60, 66, 150, 64, 196, 62});
    body(cr, wing, rgb(0xD8DEE8), 3, 2.5);
    body(cr, mirrorX(wing, 200), rgb(0xD8DEE8), 3, 2.5);
    body(cr, poly({200, 24, 214, 56, 200, 82, 186, 56}), rgb(0xF03828), 4, 2.5);
  });
  writeSheet(root, "cara", "title", s);
}

}  // namespace

// The desktop icon: the player's ship climbing over a night-blue disc with a horizon glow,
// rendered at each size from the same shapes (a transparent picture; premultiplied alpha, as
// Cairo keeps it).
static cairo_surface_t* drawIcon(int size) {
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surf);
  cairo_scale(cr, size / 128.0, size / 128.0);
  // the disc: dark sky above, the glow of the horizon below
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 4, 0, 124);
  cairo_pattern_add_color_stop_rgb(sky, 0.0, 0.04, 0.06, 0.20);
  cairo_pattern_add_color_stop_rgb(sky, 0.62, 0.10, 0.16, 0.42);
  cairo_pattern_add_color_stop_rgb(sky, 1.0, 0.95, 0.55, 0.20);
  cairo_new_path(cr);
  circle(64, 64, 60)(cr);
  cairo_set_source(cr, sky);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(sky);
  setCol(cr, rgb(0x101830));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // the ship, a little tilted, filling most of the disc
  cairo_save(cr);
  cairo_translate(cr, 64, 66);
  cairo_rotate(cr, -0.18);
  cairo_scale(cr, 0.92, 0.92);
  cairo_translate(cr, -60, -45);
  drawShip(cr);
  cairo_restore(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surf);
  return surf;
}

// One PNG per size for the menu entry ("icon-N.png"); 192 and 512 for the web page's manifest.
void writeIcons(const fs::path& dir) {
  fs::create_directories(dir);
  for (int size : {16, 24, 32, 48, 64, 128, 192, 256, 512}) {
    cairo_surface_t* surf = drawIcon(size);
    const fs::path file = dir / ("icon-" + std::to_string(size) + ".png");
    const bool written = cairo_surface_write_to_png(surf, file.string().c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surf);
    if (!written) throw std::runtime_error("cannot write " + file.string());
  }
}

// The game window's own icon, "icon.bmp" at 64 x 64 with its alpha, for the window manager and
// the task bar.
void writeWindowIcon(const fs::path& root) {
  cairo_surface_t* surf = drawIcon(64);
  const unsigned char* data = cairo_image_surface_get_data(surf);
  const int stride = cairo_image_surface_get_stride(surf);
  std::vector<uint32_t> argb(64 * 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const uint32_t p = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride)[x];
      const uint32_t a = p >> 24;
      // straight alpha, as a BMP holds it
      auto straight = [a](uint32_t c) { return a == 0 ? 0u : std::min(255u, (c * 255 + a / 2) / a); };
      argb[size_t(y) * 64 + x] =
          a << 24 | straight((p >> 16) & 255) << 16 | straight((p >> 8) & 255) << 8 | straight(p & 255);
    }
  }
  cairo_surface_destroy(surf);
  writeBmpWithAlpha(root / "icon.bmp", 64, 64, argb);
}

void writeCommonSheets(const fs::path& root) {
  writeShip(root);
  writeMissiles(root);
  writeExplosion(root);
  writeShadow(root);
  writeBalls(root);
  writeBanners(root);
  writeContinue(root);
  writeLetters(root);
  writeLogos(root);
}

}  // namespace assetgen
