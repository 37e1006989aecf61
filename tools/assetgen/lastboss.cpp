// The "boss" folder: the last boss's background and serpent sheet, the ending picture and text.
#include <cmath>
#include <fstream>
#include <sstream>

#include "pictures.h"
#include "scenery.h"
#include "shapes.h"

namespace assetgen {

namespace {

// Shared by all four rows of the serpent sheet, the head drawn by drawLook included.
const EnemyColors kSerpent = {rgb(0x7A2CA8), rgb(0xE8C040), rgb(0x60FF70)};

// Head seen from behind while it recedes: the crest, horns and the back of the skull.
void drawHeadBack(cairo_t* cr) {
  // Each part is drawn once and mirrored about x = 60, the centre of the 120-unit frame.
  PathFn horn = poly({36, 44, 8, 12, 16, 8, 48, 36});
  body(cr, horn, kSerpent.trim, 3, 3);
  body(cr, mirrorX(horn, 60), kSerpent.trim, 3, 3);
  body(cr, poly({60, 22, 94, 40, 100, 70, 84, 96, 36, 96, 20, 70, 26, 40}), darker(kSerpent.body, 0.2), 8, 3);
  // Four chevrons down the back of the skull, 16 units apart from y = 30.
  for (int k = 0; k < 4; ++k)
    body(cr, poly({52, 30.0 + 16 * k, 68, 30.0 + 16 * k, 60, 46.0 + 16 * k}), kSerpent.trim, 2, 2);
}

void drawBody(cairo_t* cr) {
  PathFn fin = poly({26, 52, 4, 40, 10, 76, 28, 70});
  body(cr, fin, kSerpent.trim, 3, 3);
  body(cr, mirrorX(fin, 60), kSerpent.trim, 3, 3);
  body(cr, circle(60, 60, 36), kSerpent.body, 8, 3);
  // Three bands at y = 44, 60 and 76, the middle one 30 wide and the outer ones 22, with no
  // outline.
  for (int k = -1; k <= 1; ++k) body(cr, ellipse(60, 60 + 16 * k, 30 - 8 * std::abs(k), 5), lighter(kSerpent.body, 0.25), 2, 0);
  glowDot(cr, 60, 60, 7, kSerpent.glow);
}

void drawTail(cairo_t* cr) {
  body(cr, poly({60, 112, 38, 50, 48, 20, 72, 20, 82, 50}), kSerpent.body, 6, 3);
  body(cr, poly({60, 118, 50, 88, 60, 70, 70, 88}), kSerpent.trim, 3, 3);
  PathFn spur = poly({42, 34, 16, 20, 40, 50});
  body(cr, spur, kSerpent.trim, 2, 3);
  body(cr, mirrorX(spur, 60), kSerpent.trim, 2, 3);
}

// The ending's background: dawn over the home planet, the ship flying home.
Image endingPicture() {
  return paintPicture(600, 450, [](cairo_t* cr) {
    const Col top = rgb(0x06081C), mid = rgb(0x283878), low = rgb(0xE08850);
    // 14 bands over the top 340 pixels, t from 0 to 1: the first 60% blends top into mid, the rest
    // mid into low.
    for (int k = 0; k < 14; ++k) {
      const double t = k / 13.0;
      setCol(cr, t < 0.6 ? mix(top, mid, t / 0.6) : mix(mid, low, (t - 0.6) / 0.4));
      // Each band is one pixel taller to hide seams; the last reaches below the frame.
      cairo_rectangle(cr, 0, 340.0 * k / 14, 600, k == 13 ? 450 : 340.0 / 14 + 1);
      cairo_fill(cr);
    }
    // A fixed seed gives the same stars each run.
    Rng rng(77);
    for (int k = 0; k < 90; ++k) {
      const double v = rng.range(0.5, 1.0);
      cairo_set_source_rgb(cr, v, v, v);
      cairo_new_path(cr);
      // About one star in ten is drawn larger.
      circle(rng.range(0, 600), rng.range(0, 200), rng.uni() < 0.1 ? 1.5 : 0.8)(cr);
      cairo_fill(cr);
    }
    body(cr, circle(300, 330, 40), rgb(0xFFE0A0), 6, 0);
    // The planet is drawn after the sun, so it hides the sun's lower part; its top is at y = 320.
    body(cr, circle(300, 1060, 740), rgb(0x2A5A8A), 20, 0);
    for (int k = 0; k < 5; ++k)
      body(cr, ellipse(rng.range(40, 560), rng.range(350, 420), rng.range(40, 90), rng.range(6, 12)), rgb(0xE8F0F8), 2, 0);
    // the ship, small, heading for the sunrise
    cairo_save(cr);
    // The ship is drawn in a 120-unit frame and halved, so it spans 60 pixels from (270, 250).
    cairo_translate(cr, 270, 250);
    cairo_scale(cr, 0.5, 0.5);
    body(cr, poly({60, 10, 76, 50, 116, 62, 70, 66, 60, 80, 50, 66, 4, 62, 44, 50}), rgb(0xD8DEE8), 4, 3);
    cairo_restore(cr);
  });
}

// Letter codes of a line of text: A..Z 0..25, '.' 26, blank 27; centred in 15 places.
std::vector<int> codeLine(const std::string& text) {
  // Fifteen blanks, then the text placed at (15 - size) / 2, e.g. "THE SERPENT" (11 letters)
  // starts at 2; an empty line stays blank.
  std::vector<int> codes(15, 27);
  const size_t start = (15 - text.size()) / 2;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    // Only capitals, '.' and space have the codes listed above.
    codes[start + k] = c == '.' ? 26 : c == ' ' ? 27 : c - 'A';
  }
  return codes;
}

void writeEndingText(const fs::path& file) {
  const char* lines[12] = {"CONGRATULATIONS", "", "THE SERPENT", "IS NO MORE.", "", "PEACE RETURNS",
                           "TO THE STARS.", "", "THANK YOU", "FOR PLAYING", "", "VELKARON"};
  std::ostringstream s;
  for (const char* line : lines) {
    const std::vector<int> codes = codeLine(line);
    // Fifteen comma-separated codes per line, each ending in CRLF, which binary mode writes
    // unchanged.
    for (int k = 0; k < 15; ++k) s << codes[k] << (k < 14 ? "," : "\r\n");
  }
  std::ofstream out(file, std::ios::binary);
  out << s.str();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void writeLastBoss(const fs::path& root) {
  const fs::path dir = root / "boss";
  fs::create_directories(dir);
  const Backdrop nebula{Scenery::Nebula, {rgb(0x100420), rgb(0x401060), rgb(0xA03090)}, rgb(0x701880), rgb(0xC040B0), 77};
  const Image bg = paintBackdrop(nebula, false);
  writeBmp(dir / "haikei.bmp", bg);
  review("boss_haikei", bg);

  // 11 depth cells of 120 pixels across, 4 rows of 120 down.
  Sheet t(1320, 480);
  renderDepthRow(t, 0, [](cairo_t* cr) { drawLook(cr, Look::Head, kSerpent); });
  renderDepthRow(t, 1, drawHeadBack);
  renderDepthRow(t, 2, drawBody);
  renderDepthRow(t, 3, drawTail);
  // Writes boss/teki.bmp and boss/tekiM.bmp.
  writeSheet(root, "boss", "teki", t);

  const Image end = endingPicture();
  // BMP data despite the .end extension.
  writeBmp(dir / "end.end", end);
  review("boss_end", end);
  writeEndingText(dir / "ending.txt");
}

}  // namespace assetgen
