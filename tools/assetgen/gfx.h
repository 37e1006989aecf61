// Drawing kit of the media generator: pictures in memory, BMP and PNG output, colours, the
// shaded-shape style every sprite uses, the stroke font, and sheets whose cells are rendered
// from vector shapes at each depth class's own scale.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

namespace fs = std::filesystem;

// A picture as 0x00RRGGBB pixels, rows top to bottom.
struct Image {
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  Image() = default;
  Image(int width, int height, uint32_t fill = 0) : w(width), h(height), px(size_t(width) * height, fill) {}
  uint32_t& at(int x, int y) { return px[size_t(y) * w + x]; }
  uint32_t at(int x, int y) const { return px[size_t(y) * w + x]; }
};

// A sprite sheet and its mask: the mask is black where a sprite covers the cell and white
// elsewhere; the sheet is black wherever the mask is white.
struct Sheet {
  Image color, mask;
  Sheet(int w, int h) : color(w, h, 0), mask(w, h, 0xFFFFFF) {}
};

struct Col {
  double r, g, b;
};
Col rgb(int hex);                      // 0xRRGGBB
Col mix(Col a, Col b, double t);       // a + (b - a) t
Col lighter(Col c, double t = 0.45);   // towards white
Col darker(Col c, double t = 0.5);     // towards black
void setCol(cairo_t* cr, Col c);

// Output. Paths use host separators; folders are made as needed.
void writeBmp(const fs::path& file, const Image& img);
// A 32-bit BMP with straight alpha (0xAARRGGBB pixels, rows top to bottom), as SDL reads it.
void writeBmpWithAlpha(const fs::path& file, int w, int h, const std::vector<uint32_t>& argb);
void writeSheet(const fs::path& root, const std::string& folder, const std::string& name, const Sheet& s);
// Review pictures (written only when a review folder was asked for).
void setReviewDir(const fs::path& dir);
void review(const std::string& name, const Image& img);
void reviewSheet(const std::string& name, const Sheet& s);

// Cairo image surfaces with the generator's pixels.
Image fromSurface(cairo_surface_t* s);
// Draws a whole opaque picture (no mask) with antialiasing.
Image paintPicture(int w, int h, const std::function<void(cairo_t*)>& draw);

// A shape is a function that appends one closed path to the context.
using PathFn = std::function<void(cairo_t*)>;
using DrawFn = std::function<void(cairo_t*)>;

// Fills the shape in three shades lit from the top left: a light rim on the upper left, the base
// colour inside and a dark rim on the lower right; `d` is the rim width in drawing units.
void shaded(cairo_t* cr, const PathFn& path, Col base, double d = 4);
// The shape's outline in a very dark tone of `c`.
void outline(cairo_t* cr, const PathFn& path, Col c, double width = 3);
// Shaded fill followed by its outline.
void body(cairo_t* cr, const PathFn& path, Col base, double d = 4, double lineWidth = 3);
// Path helpers.
PathFn poly(std::vector<double> xy);  // x0, y0, x1, y1, ...
PathFn ellipse(double cx, double cy, double rx, double ry);
PathFn circle(double cx, double cy, double r);
// A star of `points` tips at radius r1 and notches at r2, the first tip at angle `turn`.
PathFn star(double cx, double cy, int points, double r1, double r2, double turn = 0);
PathFn mirrorX(const PathFn& p, double axis);  // the same shape mirrored about x = axis

// Renders `draw` (made for a square of `unit` drawing units) into the cell whose top-left corner
// is (x0, y0), scaled to w x h pixels and clipped to them. The mask comes from the shapes'
// aliased coverage; the colours from an antialiased pass over black, kept only inside the mask.
void renderCell(Sheet& s, int x0, int y0, int w, int h, double unitW, double unitH, const DrawFn& draw);

// Side of the pre-scaled frame of depth class a in a 120-pixel cell grid: 120 - 8a.
inline int depthSide(int a) { return 120 - 8 * a; }
// Renders one frame (drawn for 120 x 120 units) into row `row` of a 120-pixel grid, eleven classes.
void renderDepthRow(Sheet& s, int row, const DrawFn& draw);

// Stroke font on a grid 4 wide and 6 high. Supported: A-Z, 0-9, space and . , ! ? - : ' / and
// the arrow '<' (step back). Draws text with its top-left corner at (x, y), letters `h` high,
// each letter `advance` grid units after the one before (6: one unit between letters).
double textWidth(const std::string& text, double h);
void strokeText(cairo_t* cr, const std::string& text, double x, double y, double h, double lineWidth,
                double advance = 6);
// Text with a dark outline, a face colour and a light upper rim, the look of every caption.
void captionText(cairo_t* cr, const std::string& text, double x, double y, double h, double lineWidth, Col face,
                 Col edge, double advance = 6);
void captionCentered(cairo_t* cr, const std::string& text, double cx, double y, double h, double lineWidth, Col face,
                     Col edge);

// A row of a table of drawings: the value of an enum it draws and the function that draws it.
template <class Enum, class Fn>
struct Drawing {
  Enum kind;
  Fn* draw;
};
// True when a table of drawings has one row per value of its enum, row k for value k, up to `last`.
template <class Enum, class Fn, size_t N>
constexpr bool inEnumOrder(const Drawing<Enum, Fn> (&rows)[N], Enum last) {
  if (N != size_t(last) + 1) return false;
  for (size_t k = 0; k < N; ++k)
    if (size_t(rows[k].kind) != k) return false;
  return true;
}

// Deterministic pseudo-random numbers for scenery.
struct Rng {
  uint32_t s;
  explicit Rng(uint32_t seed) : s(seed * 2654435761u + 1u) {}
  uint32_t next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  double uni() { return (next() >> 8) / double(1 << 24); }  // [0, 1)
  double range(double a, double b) { return a + (b - a) * uni(); }
};

}  // namespace assetgen
