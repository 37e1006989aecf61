// Picture surfaces: 32-bit XRGB pixels, the three raster operations of the game's blits,
// filled boxes and lines in the 16-colour palette.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace velkaron {

enum class Rop { Copy, And, Paint };  // copy, destination AND source, destination OR source

// The standard 16-colour palette, as 0x00RRGGBB.
extern const uint32_t kPalette[16];
uint32_t paletteColor(int index);  // index outside 0..15 is taken modulo 16

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, uint32_t fill = 0);

  int width() const { return w_; }
  int height() const { return h_; }
  bool empty() const { return w_ == 0 || h_ == 0; }
  uint32_t* row(int y) { return px_.data() + static_cast<size_t>(y) * static_cast<size_t>(w_); }
  const uint32_t* row(int y) const { return px_.data() + static_cast<size_t>(y) * static_cast<size_t>(w_); }
  uint32_t pixel(int x, int y) const { return row(y)[x]; }
  void setPixel(int x, int y, uint32_t c) { row(y)[x] = c; }
  const std::vector<uint32_t>& pixels() const { return px_; }

  // Makes the surface w x h filled with c (keeps its storage when the size fits).
  void resize(int w, int h, uint32_t c = 0);
  void clear(uint32_t c);

 private:
  int w_ = 0, h_ = 0;
  std::vector<uint32_t> px_;
};

// Copies w x h from (sx, sy) of src to (x, y) of dst with the raster operation. Both rectangles
// are clipped: parts outside either surface are neither read nor written.
void bitblt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop op);

// A sprite: the AND blit of the mask's rectangle followed by the OR blit of the same rectangle
// of the sheet, both to (x, y); one pass over the destination.
void maskedBitblt(Surface& dst, int x, int y, int w, int h, const Surface& sheet, const Surface& mask, int sx,
                  int sy);

// Fills the box between two corner points, both corners included, in palette colour `color`.
void fillBox(Surface& dst, int x1, int y1, int x2, int y2, int color);

// A box for fillBox: two corner points, both included, and a palette colour.
struct FillRect {
  int x1, y1, x2, y2, color;
};

// The copy blit of w x h from (sx, sy) of src to (x, y) of dst followed by fillBox of each of
// the `count` boxes in turn, in one pass over the rows: the same picture, but a row that a box
// fills from edge to edge is neither copied nor filled by the boxes before that one.
void copyThenFill(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                  const FillRect* boxes, int count);

// A line of one pixel width between two points, both ends included, in palette colour `color`.
void line(Surface& dst, int x1, int y1, int x2, int y2, int color);

// An outlined box between two corner points, both corners included.
void box(Surface& dst, int x1, int y1, int x2, int y2, int color);

}  // namespace velkaron
