// Full-screen pictures: the title, the options and the ranking backgrounds, and the three
// pictures of the info window's other-works page.
#include <cmath>

#include "gfx.h"
#include "pictures.h"
#include "shapes.h"

namespace assetgen {

namespace {

// Twelve bands blend top into bottom, each 1 px taller than 450 / 12 = 37.5 so rounding leaves no
// seam; k / 11 makes the first band exactly top and the last exactly bottom.
void spaceBackground(cairo_t* cr, uint32_t seed, Col top, Col bottom) {
  for (int k = 0; k < 12; ++k) {
    setCol(cr, mix(top, bottom, k / 11.0));
    cairo_rectangle(cr, 0, 450.0 * k / 12, 600, 450.0 / 12 + 1);
    cairo_fill(cr);
  }
  // Each screen passes its own seed, so its star field is fixed from run to run and differs
  // between screens.
  Rng rng(seed);
  for (int k = 0; k < 180; ++k) {
    // About 12% of the 180 stars get the larger radius; blue sits 0.15 above grey, capped at 1.
    const double v = rng.range(0.5, 1.0), r = rng.uni() < 0.12 ? 1.6 : 0.9;
    cairo_set_source_rgb(cr, v, v, std::min(1.0, v + 0.15));
    cairo_new_path(cr);
    circle(rng.range(0, 600), rng.range(0, 450), r)(cr);
    cairo_fill(cr);
  }
}

// A light plate for menu labels; the game's cursor boxes are dark blue and must show on it.
void plate(cairo_t* cr, double x0, double y0, double x1, double y1) {
  // An octagon-like plate with its top-left and bottom-right corners cut off by 8 px.
  body(cr, poly({x0 + 8, y0, x1, y0, x1, y1 - 8, x1 - 8, y1, x0, y1, x0, y0 + 8}), rgb(0xB8C8E4), 4, 3);
}

Image titleScreen() {
  return paintPicture(600, 450, [](cairo_t* cr) {
    spaceBackground(cr, 7, rgb(0x040818), rgb(0x183070));
    // a planet rising at the lower right, lit from the upper left
    body(cr, circle(520, 470, 200), rgb(0x3060B0), 18, 0);
    body(cr, ellipse(470, 380, 60, 22), rgb(0x5080C8), 5, 0);
    body(cr, ellipse(580, 330, 40, 14), rgb(0x5080C8), 4, 0);
    plate(cr, 90, 290, 290, 430);
    const char* items[3] = {"START", "OPTION", "EXIT"};
    // The three labels stand 50 px apart, from y 302, inside the plate spanning y 290..430.
    for (int k = 0; k < 3; ++k) captionText(cr, items[k], 132, 302 + 50 * k, 16, 3, rgb(0xFFFFFF), rgb(0x102050));
    captionText(cr, "ARROWS: CHOOSE   SPACE: GO", 330, 420, 10, 2, rgb(0xC0D0F0), rgb(0x000818));
  });
}

Image optionScreen() {
  return paintPicture(600, 450, [](cairo_t* cr) {
    spaceBackground(cr, 8, rgb(0x0A1430), rgb(0x20306A));
    // Subtracting half the width measured at the same size, 22, centres the title on x 300.
    captionText(cr, "OPTION", 300 - textWidth("OPTION", 22) / 2, 12, 22, 4, rgb(0xFFD040), rgb(0x201000));
    // Plates at y 50..90, 150..190 and 250..290 hold the labels drawn at 62, 162 and 262; the
    // first reaches x 520 so that ON at 276 and OFF at 426 sit on it.
    for (int row = 0; row < 3; ++row) plate(cr, 4, 50 + 100 * row, row == 0 ? 520 : 300, 90 + 100 * row);
    captionText(cr, "MUSIC", 40, 62, 16, 3, rgb(0xFFFFFF), rgb(0x102050));
    captionText(cr, "ON", 276, 62, 16, 3, rgb(0xFFFFFF), rgb(0x102050));
    captionText(cr, "OFF", 426, 62, 16, 3, rgb(0xFFFFFF), rgb(0x102050));
    captionText(cr, "FRAME SKIP", 40, 162, 16, 3, rgb(0xFFFFFF), rgb(0x102050));
    captionText(cr, "BACK", 40, 262, 16, 3, rgb(0xFFFFFF), rgb(0x102050));
    // the dark window behind the skip digit drawn at (350, 140), 48 x 78
    body(cr, poly({338, 128, 410, 128, 410, 230, 338, 230}), rgb(0x101830), 3, 3);
    // Centred the same way as the title, with width measured at the caption's size of 10.
    captionText(cr, "UP DOWN: CHOOSE   LEFT RIGHT: CHANGE   SPACE: OK", 300 - textWidth("UP DOWN: CHOOSE   LEFT RIGHT: CHANGE   SPACE: OK", 10) / 2, 410, 10, 2,
                rgb(0xC0D0F0), rgb(0x000818));
  });
}

Image rankScreen() {
  return paintPicture(600, 450, [](cairo_t* cr) {
    spaceBackground(cr, 9, rgb(0x060A20), rgb(0x101C48));
    for (int r = 0; r < 10; ++r) {
      const Col band = (r % 2) ? rgb(0x18244C) : rgb(0x101A3C);
      setCol(cr, band);
      // Ten rows at a 45 px pitch, each 41 px high from y 2, leaving 4 px of the star field
      // between rows.
      cairo_rectangle(cr, 0, 45 * r + 2, 600, 41);
      cairo_fill(cr);
      // A 2 px line lighter by 0.15 along each row's top.
      setCol(cr, lighter(band, 0.15));
      cairo_rectangle(cr, 0, 45 * r + 2, 600, 2);
      cairo_fill(cr);
    }
    // the top three rows in gold, silver and bronze at their left edge
    const Col medal[3] = {rgb(0xE0B030), rgb(0xB8C0CC), rgb(0xB87040)};
    for (int r = 0; r < 3; ++r) {
      setCol(cr, medal[r]);
      // The medal colour replaces the 2 px top line of the first three rows, across the full
      // width.
      cairo_rectangle(cr, 0, 45 * r + 2, 600, 2);
      cairo_fill(cr);
    }
  });
}

// The three other works: a falling-blocks puzzle, a road race and a space shooter.
Image workPicture(int k) {
  return paintPicture(160, 120, [k](cairo_t* cr) {
    // k chooses the picture: 0 the blocks, 1 the road, any other value the space scene; the seed
    // 40 + k keeps each one's random parts fixed.
    Rng rng(40 + k);
    if (k == 0) {
      setCol(cr, rgb(0x182040));
      cairo_paint(cr);
      const Col colors[5] = {rgb(0xF04040), rgb(0x40C0F0), rgb(0xF0D040), rgb(0x60E060), rgb(0xC060F0)};
      // A 10 x 8 grid of 11 px blocks at a 12 px pitch from (44, 14); rows 0..2 stay empty and a
      // block appears with probability 0.2 + 0.1y, from 0.5 on row 3 to 0.9 on row 7, coloured by
      // rng.next() % 5.
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x)
          if (y >= 3 && rng.uni() < 0.2 + y * 0.1) body(cr, poly({44 + 12.0 * x, 14 + 12.0 * y, 55 + 12.0 * x, 14 + 12.0 * y, 55 + 12.0 * x, 25 + 12.0 * y, 44 + 12.0 * x, 25 + 12.0 * y}), colors[rng.next() % 5], 2, 1);
      captionText(cr, "BLOX", 6, 8, 10, 2, rgb(0xFFD040), rgb(0x000000));
    } else if (k == 1) {
      setCol(cr, rgb(0x60A8F0));
      cairo_rectangle(cr, 0, 0, 160, 50);
      cairo_fill(cr);
      setCol(cr, rgb(0x40A040));
      cairo_rectangle(cr, 0, 50, 160, 70);
      cairo_fill(cr);
      // The road narrows from 140 px at the bottom to 12 px at the horizon line y 50.
      body(cr, poly({74, 50, 86, 50, 150, 120, 10, 120}), rgb(0x606070), 3, 0);
      for (int s = 0; s < 4; ++s) {
        // The centre stripes start at y 54 + 5s^2 (54, 59, 74, 99) and grow 2, 4, 6, 8 px tall and
        // 2..5 px wide, so the nearer ones look larger.
        const double y0 = 54 + s * s * 5.0, y1 = y0 + 2 + s * 2;
        setCol(cr, rgb(0xF0F0F0));
        cairo_rectangle(cr, 79 - s * 0.5, y0, 2 + s, y1 - y0);
        cairo_fill(cr);
      }
      body(cr, poly({62, 92, 98, 92, 104, 112, 56, 112}), rgb(0xE03030), 3, 2);
      body(cr, poly({68, 84, 92, 84, 96, 94, 64, 94}), rgb(0x404858), 2, 2);
    } else {
      setCol(cr, rgb(0x040818));
      cairo_paint(cr);
      for (int s = 0; s < 40; ++s) {
        setCol(cr, {1, 1, 1});
        cairo_rectangle(cr, rng.range(0, 160), rng.range(0, 120), 1, 1);
        cairo_fill(cr);
      }
      // drawLook draws into a 120 x 120 cell, so scale 0.5 fits it into 60 x 60 at (20, 20);
      // restoring keeps the transform from reaching the next drawing.
      cairo_save(cr);
      cairo_translate(cr, 20, 20);
      cairo_scale(cr, 0.5, 0.5);
      drawLook(cr, Look::Saucer, {rgb(0x40C060), rgb(0xE0E0E0), rgb(0xFF4040)});
      cairo_restore(cr);
      cairo_save(cr);
      cairo_translate(cr, 90, 10);
      cairo_scale(cr, 0.4, 0.4);
      // At 0.4 the second look is 48 x 48, placed from (90, 10).
      drawLook(cr, Look::Dart, {rgb(0xE05020), rgb(0xF0C040), rgb(0x40F0FF)});
      cairo_restore(cr);
      // A small arrow-like shape pointing up from the bottom centre.
      body(cr, poly({80, 80, 92, 108, 80, 102, 68, 108}), rgb(0xD8DEE8), 2, 2);
    }
  });
}

}  // namespace

void writeScreens(const fs::path& root) {
  const std::pair<const char*, Image> screens[3] = {
      {"title", titleScreen()}, {"option", optionScreen()}, {"rank", rankScreen()}};
  for (const auto& [name, img] : screens) {
    // Each screen goes to ROOT/NAME.bmp and to review under "screen_" plus its name.
    writeBmp(root / (std::string(name) + ".bmp"), img);
    review(std::string("screen_") + name, img);
  }
  for (int k = 0; k < 3; ++k) {
    const Image img = workPicture(k);
    const std::string name = "work" + std::to_string(k + 1);
    // The three work pictures go to the sonota folder as work1.bmp .. work3.bmp, numbered from k +
    // 1.
    writeBmp(root / "sonota" / (name + ".bmp"), img);
    review("sonota_" + name, img);
  }
}

}  // namespace assetgen
