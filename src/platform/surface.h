// Picture surfaces: 32-bit XRGB pixels (a gray picture, such as a mask, may hold them one byte
// each), the three raster operations of the game's blits, filled boxes and lines in the
// 16-colour palette.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace velkaron {

enum class Rop { Copy, And, Paint };  // copy, destination AND source, destination OR source

// The standard 16-colour palette, as 0x00RRGGBB.
extern const uint32_t kPalette[16];
uint32_t paletteColor(int index);  // index outside 0..15 is taken modulo 16

struct SpriteRuns;

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, uint32_t fill = 0);

  int width() const { return w_; }
  int height() const { return h_; }
  bool empty() const { return w_ == 0 || h_ == 0; }
  // A row to write: the surface no longer vouches for its top bytes (below), and anything
  // derived from its pixels is made again when next needed. Write through it before the next
  // blit that reads the surface.
  uint32_t* row(int y) {
    unpack();
    changed(TopBytes::Unknown);
    return px_.data() + static_cast<size_t>(y) * static_cast<size_t>(w_);
  }
  const uint32_t* row(int y) const {
    unpack();
    return px_.data() + static_cast<size_t>(y) * static_cast<size_t>(w_);
  }
  uint32_t pixel(int x, int y) const { return row(y)[x]; }
  void setPixel(int x, int y, uint32_t c) { row(y)[x] = c; }
  const std::vector<uint32_t>& pixels() const {
    unpack();
    return px_;
  }

  // Holds the pixels one byte each when every one is gray with a zero top byte (red, green and
  // blue alike, as in the game's black and white masks): a quarter of the memory. True if it
  // now does. The blits read such a surface as it is held; anything else that reads or writes
  // its rows or its pixels gets them as 32-bit pixels again, held so from then on.
  bool holdGray();
  bool heldGray() const { return !gray_.empty(); }

  // Makes the surface w x h filled with c (keeps its storage when the size fits).
  void resize(int w, int h, uint32_t c = 0);
  void clear(uint32_t c);

  // Whether every pixel's top byte (the X of XRGB) is zero, as in every picture the game loads
  // and every palette colour; found by looking once, then kept by the blits as they write.
  bool topBytesZero() const;

 private:
  friend struct SurfaceAccess;  // the blits: they keep what they know of the pixels up to date
  enum class TopBytes : uint8_t { Unknown, Zero, Set };
  void unpack() const {
    if (!gray_.empty()) unpackGray();
  }
  void unpackGray() const;
  void changed(TopBytes t) {
    top_ = t;
    stamp_ = 0;
  }
  // A number that names the present pixels, 0 until asked for (then drawn from a counter
  // shared by every surface); a copy shares it, a change clears it.
  uint64_t stamp() const;

  int w_ = 0, h_ = 0;
  mutable std::vector<uint32_t> px_;  // empty while the pixels are held in gray_
  mutable std::vector<uint8_t> gray_;  // a gray picture's pixels, one byte each (holdGray)
  mutable TopBytes top_ = TopBytes::Zero;
  mutable uint64_t stamp_ = 0;
  // Of a mask: its pixels and a sheet's as runs of a row that the sprite blit treats alike.
  mutable std::shared_ptr<const SpriteRuns> runs_;
};

// Copies w x h from (sx, sy) of src to (x, y) of dst with the raster operation. Both rectangles
// are clipped: parts outside either surface are neither read nor written.
void bitblt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop op);

// A sprite: the AND blit of the mask's rectangle followed by the OR blit of the same rectangle
// of the sheet, both to (x, y); one pass over the destination. The sheet and its mask are
// read as runs of each row (made once for the pixels they hold and kept with the mask): pixels
// that a black mask lets through are copied, pixels the mask keeps out and the sheet leaves
// black are skipped, and only the others are read and mixed.
void maskedBitblt(Surface& dst, int x, int y, int w, int h, const Surface& sheet, const Surface& mask, int sx,
                  int sy);

// Makes the runs maskedBitblt reads for this sheet and mask now, unless they are made for the
// pixels both hold: the blits that follow allocate nothing. Sheets and masks of different sizes
// have none.
void prepareSprite(const Surface& sheet, const Surface& mask);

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
