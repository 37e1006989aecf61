#include "platform/surface.h"

#include <algorithm>
#include <cstdlib>

namespace velkaron {

const uint32_t kPalette[16] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

uint32_t paletteColor(int index) { return kPalette[((index % 16) + 16) % 16]; }

Surface::Surface(int width, int height, uint32_t fill) { resize(width, height, fill); }

void Surface::resize(int w, int h, uint32_t c) {
  w_ = std::max(w, 0);
  h_ = std::max(h, 0);
  px_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_), c);
}

void Surface::clear(uint32_t c) { std::fill(px_.begin(), px_.end(), c); }

// Clips a w x h copy from (sx, sy) of a source of srcW x srcH to (x, y) of dst against both
// surfaces; false when nothing is left.
static bool clipBlit(const Surface& dst, int& x, int& y, int& w, int& h, int srcW, int srcH, int& sx, int& sy) {
  if (w <= 0 || h <= 0) return false;
  // Clip against the source: move the destination by the same amount.
  if (sx < 0) { x -= sx; w += sx; sx = 0; }
  if (sy < 0) { y -= sy; h += sy; sy = 0; }
  w = std::min(w, srcW - sx);
  h = std::min(h, srcH - sy);
  // Clip against the destination.
  if (x < 0) { sx -= x; w += x; x = 0; }
  if (y < 0) { sy -= y; h += y; y = 0; }
  w = std::min(w, dst.width() - x);
  h = std::min(h, dst.height() - y);
  return w > 0 && h > 0;
}

// The row kernels of the AND, OR and sprite blits, also compiled for AVX2, which the processor
// picks at load time where it has it (where the loader can pick: not on Windows).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(_WIN32)
#define WIDE_KERNEL __attribute__((target_clones("avx2", "default")))
#else
#define WIDE_KERNEL
#endif

WIDE_KERNEL static void andRow(uint32_t* d, const uint32_t* s, int w) {
  for (int c = 0; c < w; ++c) d[c] &= s[c];
}
WIDE_KERNEL static void orRow(uint32_t* d, const uint32_t* s, int w) {
  for (int c = 0; c < w; ++c) d[c] |= s[c];
}
WIDE_KERNEL static void spriteRow(uint32_t* __restrict d, const uint32_t* m, const uint32_t* s, int w) {
  for (int c = 0; c < w; ++c) d[c] = (d[c] & m[c]) | s[c];
}

void bitblt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop op) {
  if (!clipBlit(dst, x, y, w, h, src.width(), src.height(), sx, sy)) return;
  const bool overlap = &dst == &src && sy < y;  // copying a surface onto itself downwards
  for (int k = 0; k < h; ++k) {
    const int r = overlap ? h - 1 - k : k;
    const uint32_t* s = src.row(sy + r) + sx;
    uint32_t* d = dst.row(y + r) + x;
    switch (op) {
      case Rop::Copy: std::copy_n(s, w, d); break;
      case Rop::And: andRow(d, s, w); break;
      case Rop::Paint: orRow(d, s, w); break;
    }
  }
}

void maskedBitblt(Surface& dst, int x, int y, int w, int h, const Surface& sheet, const Surface& mask, int sx,
                  int sy) {
  // Both passes clip alike only when the mask and the sheet have one size.
  if (mask.width() != sheet.width() || mask.height() != sheet.height() || &dst == &sheet || &dst == &mask) {
    bitblt(dst, x, y, w, h, mask, sx, sy, Rop::And);
    bitblt(dst, x, y, w, h, sheet, sx, sy, Rop::Paint);
    return;
  }
  if (!clipBlit(dst, x, y, w, h, sheet.width(), sheet.height(), sx, sy)) return;
  for (int k = 0; k < h; ++k) {
    const uint32_t* m = mask.row(sy + k) + sx;
    const uint32_t* s = sheet.row(sy + k) + sx;
    uint32_t* d = dst.row(y + k) + x;
    spriteRow(d, m, s, w);
  }
}

namespace {

// A box of fillBox with its corners in order and clipped to the destination; false when nothing
// of it is left.
bool clipBox(const Surface& dst, const FillRect& b, FillRect& out) {
  out = FillRect{std::max(std::min(b.x1, b.x2), 0), std::max(std::min(b.y1, b.y2), 0),
                 std::min(std::max(b.x1, b.x2), dst.width() - 1), std::min(std::max(b.y1, b.y2), dst.height() - 1),
                 b.color};
  return out.x1 <= out.x2 && out.y1 <= out.y2;
}

}  // namespace

void fillBox(Surface& dst, int x1, int y1, int x2, int y2, int color) {
  FillRect b;
  if (!clipBox(dst, FillRect{x1, y1, x2, y2, color}, b)) return;
  const uint32_t c = paletteColor(color);
  for (int y = b.y1; y <= b.y2; ++y) std::fill_n(dst.row(y) + b.x1, b.x2 - b.x1 + 1, c);
}

void copyThenFill(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy,
                  const FillRect* boxes, int count) {
  struct Clipped {
    int x1, y1, x2, y2;
    uint32_t c;
  };
  constexpr int kMost = 8;
  if (&dst == &src || count > kMost) {
    bitblt(dst, x, y, w, h, src, sx, sy, Rop::Copy);
    for (int k = 0; k < count; ++k) fillBox(dst, boxes[k].x1, boxes[k].y1, boxes[k].x2, boxes[k].y2, boxes[k].color);
    return;
  }
  // The boxes as fillBox takes them, with their colours looked up.
  Clipped box[kMost];
  int n = 0;
  const bool copy = clipBlit(dst, x, y, w, h, src.width(), src.height(), sx, sy);
  int top = copy ? y : dst.height(), bottom = copy ? y + h - 1 : -1;
  for (int k = 0; k < count; ++k) {
    FillRect b;
    if (!clipBox(dst, boxes[k], b)) continue;
    box[n++] = Clipped{b.x1, b.y1, b.x2, b.y2, paletteColor(b.color)};
    top = std::min(top, b.y1), bottom = std::max(bottom, b.y2);
  }
  const int right = dst.width() - 1;
  for (int r = top; r <= bottom; ++r) {
    uint32_t* d = dst.row(r);
    // From the last box that fills this row whole; the copy only where none does.
    int first = 0;
    bool copyRow = copy && r >= y && r < y + h;
    for (int k = n - 1; k >= 0; --k)
      if (box[k].y1 <= r && r <= box[k].y2 && box[k].x1 == 0 && box[k].x2 == right) {
        first = k;
        copyRow = false;
        break;
      }
    if (copyRow) std::copy_n(src.row(sy + (r - y)) + sx, w, d + x);
    for (int k = first; k < n; ++k)
      if (box[k].y1 <= r && r <= box[k].y2) std::fill_n(d + box[k].x1, box[k].x2 - box[k].x1 + 1, box[k].c);
  }
}

void line(Surface& dst, int x1, int y1, int x2, int y2, int color) {
  const uint32_t c = paletteColor(color);
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int stepx = x1 < x2 ? 1 : -1, stepy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    if (x1 >= 0 && y1 >= 0 && x1 < dst.width() && y1 < dst.height()) dst.setPixel(x1, y1, c);
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x1 += stepx; }
    if (e2 <= dx) { err += dx; y1 += stepy; }
  }
}

void box(Surface& dst, int x1, int y1, int x2, int y2, int color) {
  line(dst, x1, y1, x2, y1, color);
  line(dst, x2, y1, x2, y2, color);
  line(dst, x2, y2, x1, y2, color);
  line(dst, x1, y2, x1, y1, color);
}

}  // namespace velkaron
