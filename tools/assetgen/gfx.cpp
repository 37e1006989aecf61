/*
 * Turns vector drawing callbacks into in-memory pixel images and writes them as BMP files, with
 * optional PNG copies for review. The colour helpers feed the shape helpers (shaded, outline,
 * body), which draw PathFn closures built by poly, ellipse, star and mirrorX. renderCell runs one
 * callback twice, antialiased for colour and aliased for coverage, and merges both passes into a
 * Sheet. writeSheet saves a sheet's colour and mask and also writes a preview when setReviewDir
 * was earlier given a non-empty folder. The stroke font maps characters to digit-coded polylines,
 * and captionText stacks four strokes of it.
 */
#include "gfx.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>

namespace assetgen {

// Each channel is one byte of the value scaled to 0..1, e.g. 0xFF8000 gives {1, 0.502, 0}.
Col rgb(int hex) { return {((hex >> 16) & 255) / 255.0, ((hex >> 8) & 255) / 255.0, (hex & 255) / 255.0}; }
// Nothing is clamped, so a t outside 0..1 extrapolates past either colour.
Col mix(Col a, Col b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
Col lighter(Col c, double t) { return mix(c, {1, 1, 1}, t); }
Col darker(Col c, double t) { return mix(c, {0, 0, 0}, t); }
void setCol(cairo_t* cr, Col c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// ---- files -------------------------------------------------------------------------------

static void put16(std::vector<unsigned char>& b, unsigned v) {
  // Low byte first, the little-endian order BMP headers use.
  b.push_back(v & 255);
  b.push_back((v >> 8) & 255);
}
static void put32(std::vector<unsigned char>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

void writeBmp(const fs::path& file, const Image& img) {
  fs::create_directories(file.parent_path());
  // BMP rows are padded to a multiple of four bytes: a 5-pixel row needs 15 bytes and is stored in
  // 16.
  const uint32_t stride = (uint32_t(img.w) * 3 + 3) & ~3u;
  const uint32_t dataSize = stride * uint32_t(img.h);
  std::vector<unsigned char> b;
  b.reserve(54 + dataSize);
  b.push_back('B');
  b.push_back('M');
  // The 14-byte file header plus the 40-byte info header make the 54-byte offset to the pixels.
  put32(b, 54 + dataSize);
  put32(b, 0);
  put32(b, 54);
  put32(b, 40);
  put32(b, uint32_t(img.w));
  put32(b, uint32_t(img.h));  // positive height: rows bottom-up
  // One plane, 24 bits per pixel.
  put16(b, 1);
  put16(b, 24);
  put32(b, 0);  // no compression
  put32(b, dataSize);
  put32(b, 2835);  // 72 dpi
  put32(b, 2835);
  put32(b, 0);
  put32(b, 0);
  // Positive height means bottom-up, so the last image row goes out first; each pixel is written
  // as blue, green, red bytes.
  for (int y = img.h - 1; y >= 0; --y) {
    for (int x = 0; x < img.w; ++x) {
      const uint32_t p = img.at(x, y);
      b.push_back(p & 255);
      b.push_back((p >> 8) & 255);
      b.push_back((p >> 16) & 255);
    }
    // Zero padding up to the stride.
    for (uint32_t k = uint32_t(img.w) * 3; k < stride; ++k) b.push_back(0);
  }
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  // A failed open and a failed write both leave the stream failed, so this one check covers both.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void writeBmpWithAlpha(const fs::path& file, int w, int h, const std::vector<uint32_t>& argb) {
  fs::create_directories(file.parent_path());
  // Four bytes per pixel are always a multiple of four, so rows need no padding.
  const uint32_t dataSize = uint32_t(w) * uint32_t(h) * 4;
  constexpr uint32_t kHeader = 14 + 108;  // file header and BITMAPV4HEADER
  std::vector<unsigned char> b;
  b.reserve(kHeader + dataSize);
  b.push_back('B');
  b.push_back('M');
  put32(b, kHeader + dataSize);
  put32(b, 0);
  put32(b, kHeader);
  put32(b, 108);
  put32(b, uint32_t(w));
  put32(b, uint32_t(h));  // rows bottom-up
  put16(b, 1);
  put16(b, 32);
  put32(b, 3);  // BI_BITFIELDS: the masks below
  put32(b, dataSize);
  put32(b, 2835);
  put32(b, 2835);
  put32(b, 0);
  put32(b, 0);
  put32(b, 0x00FF0000);  // red, green, blue and alpha masks
  put32(b, 0x0000FF00);
  put32(b, 0x000000FF);
  put32(b, 0xFF000000);
  put32(b, 0x73524742);  // "sRGB"
  for (int k = 0; k < 12; ++k) put32(b, 0);  // end points and gamma, unused with sRGB
  // put32 writes each 0xAARRGGBB value low byte first, giving B, G, R, A to match the masks; argb
  // must hold at least w * h values.
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) put32(b, argb[size_t(y) * w + x]);
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void writeSheet(const fs::path& root, const std::string& folder, const std::string& name, const Sheet& s) {
  // "cara" keeps colours and masks in sibling folders under the same file name; any other folder
  // gets both side by side, e.g. boss/teki.bmp and boss/tekiM.bmp.
  if (folder == "cara") {
    writeBmp(root / "cara" / (name + ".bmp"), s.color);
    writeBmp(root / "caraM" / (name + ".bmp"), s.mask);
  } else {
    writeBmp(root / folder / (name + ".bmp"), s.color);
    writeBmp(root / folder / (name + "M.bmp"), s.mask);
  }
  // The preview is named folder_name, e.g. boss_teki.
  reviewSheet(folder + "_" + name, s);
}

// An empty path means previews are off; review and reviewSheet test it before doing anything.
static fs::path g_review;
void setReviewDir(const fs::path& dir) {
  g_review = dir;
  if (!dir.empty()) fs::create_directories(dir);
}

// RGB24 keeps each pixel as a native 32-bit word with an unused top byte, so 0x00RRGGBB values
// copy straight in; rows are addressed by the surface stride, which can exceed 4 * w.
static cairo_surface_t* toSurface(const Image& img) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, img.w, img.h);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < img.h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < img.w; ++x) row[x] = img.at(x, y);
  }
  // Tells cairo the pixels were changed behind its back, after the flush that made direct access
  // valid.
  cairo_surface_mark_dirty(s);
  return s;
}

void review(const std::string& name, const Image& img) {
  if (g_review.empty()) return;
  cairo_surface_t* s = toSurface(img);
  cairo_surface_write_to_png(s, (g_review / (name + ".png")).string().c_str());
  cairo_surface_destroy(s);
}

// The sheet over a grey checkerboard where it is transparent, so that dark parts of the
// sprites and the cell bounds both show.
void reviewSheet(const std::string& name, const Sheet& s) {
  if (g_review.empty()) return;
  Image v(s.color.w, s.color.h);
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x)
      v.at(x, y) = s.mask.at(x, y) == 0 ? s.color.at(x, y) : (((x / 8 + y / 8) & 1) ? 0x707070 : 0x8C8C8C);
  review(name, v);
}

// Reads any image surface as 0x00RRGGBB by dropping the top byte; an ARGB32 surface therefore
// yields premultiplied colours.
Image fromSurface(cairo_surface_t* s) {
  cairo_surface_flush(s);
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < w; ++x) img.at(x, y) = row[x] & 0xFFFFFF;
  }
  return img;
}

Image paintPicture(int w, int h, const std::function<void(cairo_t*)>& draw) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(s);
  // Paints black first, so every area the callback leaves untouched ends up black.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  draw(cr);
  cairo_destroy(cr);
  Image img = fromSurface(s);
  cairo_surface_destroy(s);
  return img;
}

// ---- shapes ------------------------------------------------------------------------------

void shaded(cairo_t* cr, const PathFn& path, Col base, double d) {
  cairo_save(cr);
  cairo_new_path(cr);
  path(cr);
  // The first clip limits all three paints to the shape, which is filled dark.
  cairo_clip(cr);
  setCol(cr, darker(base, 0.45));
  cairo_paint(cr);
  // light everywhere but the rim away from the light
  cairo_new_path(cr);
  // The path is built shifted up-left by d, and the clip is the intersection with the earlier one;
  // the CTM is moved back before clipping, since the path already holds its coordinates.
  cairo_translate(cr, -d, -d);
  path(cr);
  cairo_translate(cr, d, d);
  cairo_clip(cr);
  setCol(cr, lighter(base, 0.5));
  cairo_paint(cr);
  // base everywhere but the two rims
  cairo_new_path(cr);
  // A further clip, shifted down-right by 0.6 d, leaves the light shade on an upper-left rim 0.6 d
  // wide; with d = 4, a 4-unit dark rim on the lower right and a 2.4-unit light rim.
  cairo_translate(cr, d * 0.6, d * 0.6);
  path(cr);
  cairo_translate(cr, -d * 0.6, -d * 0.6);
  cairo_clip(cr);
  setCol(cr, base);
  cairo_paint(cr);
  // The restore drops all three clips; the new path leaves no current path for the caller.
  cairo_restore(cr);
  cairo_new_path(cr);
}

void outline(cairo_t* cr, const PathFn& path, Col c, double width) {
  cairo_new_path(cr);
  path(cr);
  // darker by 0.8 keeps a fifth of each channel.
  setCol(cr, darker(c, 0.8));
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void body(cairo_t* cr, const PathFn& path, Col base, double d, double lineWidth) {
  shaded(cr, path, base, d);
  // A lineWidth of zero or less gives a fill without edges.
  if (lineWidth > 0) outline(cr, path, base, lineWidth);
}

PathFn poly(std::vector<double> xy) {
  // The capture copies xy into the closure, so the path can be drawn long after the call; an
  // unpaired trailing number is skipped by the k + 1 bound.
  return [xy](cairo_t* cr) {
    cairo_move_to(cr, xy[0], xy[1]);
    for (size_t k = 2; k + 1 < xy.size(); k += 2) cairo_line_to(cr, xy[k], xy[k + 1]);
    cairo_close_path(cr);
  };
}

PathFn ellipse(double cx, double cy, double rx, double ry) {
  // Scaling a unit circle gives the ellipse; the new sub-path stops a line from any earlier
  // current point, and the restore keeps the scale from reaching later strokes.
  return [=](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_close_path(cr);
  };
}

PathFn circle(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }

// 2 * points vertices π / points apart, even ones at r1 (tips) and odd ones at r2; with 5 points,
// tips lie at turn, turn + 72°, and so on.
PathFn star(double cx, double cy, int points, double r1, double r2, double turn) {
  std::vector<double> xy;
  for (int k = 0; k < points * 2; ++k) {
    const double r = (k % 2) ? r2 : r1, ang = k * M_PI / points + turn;
    xy.push_back(cx + r * std::cos(ang));
    xy.push_back(cy + r * std::sin(ang));
  }
  return poly(xy);
}

// Maps x to 2 * axis - x: with axis 60, x = 36 draws at 84.
PathFn mirrorX(const PathFn& p, double axis) {
  return [=](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, axis, 0);
    cairo_scale(cr, -1, 1);
    cairo_translate(cr, -axis, 0);
    p(cr);
    cairo_restore(cr);
  };
}

// ---- cells ---------------------------------------------------------------------------------

void renderCell(Sheet& s, int x0, int y0, int w, int h, double unitW, double unitH, const DrawFn& draw) {
  if (w <= 0 || h <= 0) return;
  // Both ARGB32 surfaces start transparent, so only drawn areas gain alpha.
  cairo_surface_t* cs = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_t* ms = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  for (int pass = 0; pass < 2; ++pass) {
    cairo_t* cr = cairo_create(pass == 0 ? cs : ms);
    // The mask pass is aliased, so a pixel's coverage is all or nothing.
    cairo_set_antialias(cr, pass == 0 ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    // Maps drawing units to pixels, e.g. an 80-pixel cell drawn for 120 units is scaled by 2/3.
    cairo_scale(cr, w / unitW, h / unitH);
    draw(cr);
    cairo_destroy(cr);
  }
  cairo_surface_flush(cs);
  cairo_surface_flush(ms);
  const unsigned char* cd = cairo_image_surface_get_data(cs);
  const unsigned char* md = cairo_image_surface_get_data(ms);
  // Both surfaces share size and format, so one stride serves both.
  const int stride = cairo_image_surface_get_stride(cs);
  // Rows and columns past the sheet's edges are skipped.
  for (int y = 0; y < h && y0 + y < s.color.h; ++y) {
    auto* crow = reinterpret_cast<const uint32_t*>(cd + size_t(y) * stride);
    auto* mrow = reinterpret_cast<const uint32_t*>(md + size_t(y) * stride);
    for (int x = 0; x < w && x0 + x < s.color.w; ++x) {
      // Pixels failing this test leave the sheet as it was.
      if ((mrow[x] >> 24) >= 128) {
        s.mask.at(x0 + x, y0 + y) = 0;
        // premultiplied colour is the colour over black: edges darken into the outline
        s.color.at(x0 + x, y0 + y) = crow[x] & 0xFFFFFF;
      }
    }
  }
  cairo_surface_destroy(cs);
  cairo_surface_destroy(ms);
}

void renderDepthRow(Sheet& s, int row, const DrawFn& draw) {
  // Class a goes at x = 120a with side 120 - 8a, e.g. class 10 is 40 pixels at x = 1200; the
  // eleven cells span 1320 pixels.
  for (int a = 0; a <= 10; ++a) renderCell(s, 120 * a, 120 * row, depthSide(a), depthSide(a), 120, 120, draw);
}

// ---- stroke font -------------------------------------------------------------------------

// Each glyph: polylines separated by '|', points as two digits "xy" on the 4 x 6 grid.
static const std::map<char, const char*>& glyphs() {
  // A function-local static, built on the first call only.
  static const std::map<char, const char*> g = {
      {'A', "06 02 20 42 46|04 44"},
      {'B', "06 00 30 41 42 33 03|33 44 45 36 06"},
      {'C', "41 30 10 01 05 16 36 45"},
      {'D', "00 30 41 45 36 06 00"},
      {'E', "40 00 06 46|03 33"},
      {'F', "40 00 06|03 33"},
      {'G', "41 30 10 01 05 16 36 45 43 23"},
      {'H', "00 06|40 46|03 43"},
      {'I', "10 30|20 26|16 36"},
      {'J', "40 45 36 16 05"},
      {'K', "00 06|40 13 03|13 46"},
      {'L', "00 06 46"},
      {'M', "06 00 23 40 46"},
      {'N', "06 00 46 40"},
      {'O', "10 30 41 45 36 16 05 01 10"},
      {'P', "06 00 30 41 42 33 03"},
      {'Q', "10 30 41 44 26 16 05 01 10|24 46"},
      {'R', "06 00 30 41 42 33 03|23 46"},
      {'S', "41 30 10 01 02 13 33 44 45 36 16 05"},
      {'T', "00 40|20 26"},
      {'U', "00 05 16 36 45 40"},
      {'V', "00 26 40"},
      {'W', "00 16 23 36 40"},
      {'X', "00 46|40 06"},
      {'Y', "00 23 40|23 26"},
      {'Z', "00 40 06 46"},
      {'0', "10 30 41 45 36 16 05 01 10|14 32"},
      {'1', "11 20 26|16 36"},
      {'2', "01 10 30 41 42 06 46"},
      {'3', "01 10 30 41 42 33 13|33 44 45 36 16 05"},
      {'4', "36 30 04 44"},
      {'5', "40 00 03 33 44 45 36 06"},
      {'6', "41 30 10 01 05 16 36 45 44 33 03"},
      {'7', "00 40 42 26"},
      {'8', "13 02 01 10 30 41 42 33 13 04 05 16 36 45 44 33"},
      {'9', "05 16 36 45 41 30 10 01 02 13 43"},
      {'.', "26 26"},
      {',', "25 16"},
      {'!', "20 24|26 26"},
      {'?', "01 10 30 41 42 23 24|26 26"},
      {'-', "13 33"},
      {':', "22 22|25 25"},
      {'\'', "20 21"},
      {'/', "06 40"},
      {'<', "43 03|21 03 25"},
      {' ', ""},
  };
  return g;
}

double textWidth(const std::string& text, double h) {
  const double unit = h / 6;
  // Counts 6 grid units per letter (4 wide plus 2 between) minus the trailing gap, i.e. the
  // default advance: "AB" at h = 12 gives (12 - 2) * 2 = 20.
  return text.empty() ? 0 : (text.size() * 6.0 - 2.0) * unit;
}

void strokeText(cairo_t* cr, const std::string& text, double x, double y, double h, double lineWidth,
                double advance) {
  const double unit = h / 6;
  cairo_set_line_width(cr, lineWidth);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_new_path(cr);
  for (size_t k = 0; k < text.size(); ++k) {
    auto it = glyphs().find(text[k]);
    // Lowercase and any character outside the map throw.
    if (it == glyphs().end()) throw std::runtime_error(std::string("no glyph for ") + text[k]);
    const double gx = x + k * advance * unit;
    bool first = true;
    for (const char* p = it->second; *p;) {
      if (*p == ' ') {
        ++p;
        continue;
      }
      if (*p == '|') {
        first = true;
        ++p;
        continue;
      }
      // First digit is the grid x, second the grid y.
      const double px = gx + (p[0] - '0') * unit, py = y + (p[1] - '0') * unit;
      if (first)
        cairo_move_to(cr, px, py);
      else
        cairo_line_to(cr, px, py);
      // A polyline of one point becomes a zero-length segment, which the round cap draws as a dot.
      if (first && (p[2] == '|' || p[2] == 0)) cairo_line_to(cr, px, py);  // a dot
      first = false;
      p += 2;
    }
  }
  // All glyphs form one path stroked once, so overlapping strokes do not darken.
  cairo_stroke(cr);
}

void captionText(cairo_t* cr, const std::string& text, double x, double y, double h, double lw, Col face, Col edge,
                 double advance) {
  // Each pass paints over the previous: wide edge, a shadow shifted down-right, the face, then a
  // thin highlight shifted up-left.
  setCol(cr, edge);
  strokeText(cr, text, x, y, h, lw * 2.2, advance);
  setCol(cr, darker(face, 0.35));
  strokeText(cr, text, x + lw * 0.25, y + lw * 0.25, h, lw, advance);
  setCol(cr, face);
  strokeText(cr, text, x, y, h, lw * 0.8, advance);
  setCol(cr, lighter(face, 0.6));
  strokeText(cr, text, x - lw * 0.15, y - lw * 0.15, h, lw * 0.3, advance);
}

void captionCentered(cairo_t* cr, const std::string& text, double cx, double y, double h, double lw, Col face,
                     Col edge) {
  // Centres using textWidth, which assumes the default advance of 6 that captionText gets here.
  captionText(cr, text, cx - textWidth(text, h) / 2, y, h, lw, face, edge);
}

}  // namespace assetgen
