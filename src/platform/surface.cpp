#include "platform/surface.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

namespace velkaron {

const uint32_t kPalette[16] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};

uint32_t paletteColor(int index) { return kPalette[((index % 16) + 16) % 16]; }

Surface::Surface(int width, int height, uint32_t fill) { resize(width, height, fill); }

void Surface::resize(int w, int h, uint32_t c) {
  w_ = std::max(w, 0);
  h_ = std::max(h, 0);
  std::vector<uint8_t>().swap(gray_);
  px_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_), c);
  changed(c >> 24 == 0 || px_.empty() ? TopBytes::Zero : TopBytes::Set);
  runs_.reset();
}

void Surface::clear(uint32_t c) {
  if (!gray_.empty()) {
    std::vector<uint8_t>().swap(gray_);
    px_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_), c);
  }
  std::fill(px_.begin(), px_.end(), c);
  changed(c >> 24 == 0 || px_.empty() ? TopBytes::Zero : TopBytes::Set);
}

bool Surface::topBytesZero() const {
  if (top_ == TopBytes::Unknown)
    top_ = std::all_of(px_.begin(), px_.end(), [](uint32_t p) { return p >> 24 == 0; }) ? TopBytes::Zero
                                                                                      : TopBytes::Set;
  return top_ == TopBytes::Zero;
}

// A gray pixel of one byte as a 32-bit one.
static uint32_t grayPixel(uint8_t v) { return v * 0x010101u; }

bool Surface::holdGray() {
  if (!gray_.empty()) return true;
  if (px_.empty() || !std::all_of(px_.begin(), px_.end(), [](uint32_t p) { return p == grayPixel(p & 0xFF); }))
    return false;
  std::vector<uint8_t> gray(px_.size());
  std::transform(px_.begin(), px_.end(), gray.begin(), [](uint32_t p) { return static_cast<uint8_t>(p); });
  gray_ = std::move(gray);
  std::vector<uint32_t>().swap(px_);
  top_ = TopBytes::Zero;  // the pixels are those of before: their stamp and runs stay
  return true;
}

void Surface::unpackGray() const {
  px_.resize(gray_.size());
  std::transform(gray_.begin(), gray_.end(), px_.begin(), grayPixel);
  std::vector<uint8_t>().swap(gray_);
}

uint64_t Surface::stamp() const {
  static std::atomic<uint64_t> next{0};
  if (stamp_ == 0) stamp_ = ++next;
  return stamp_;
}

// What the blits may touch of a surface beyond its public face.
struct SurfaceAccess {
  // The destination's pixels, to be written: whatever was derived from them is dropped; what is
  // known of their top bytes stays until settle() says what the write left.
  static uint32_t* pixels(Surface& s) {
    s.unpack();
    s.stamp_ = 0;
    return s.px_.data();
  }
  static void settle(Surface& s, bool zero) { s.top_ = zero ? Surface::TopBytes::Zero : Surface::TopBytes::Unknown; }
  // Top bytes known to be zero without looking (a destination is never scanned).
  static bool knownZero(const Surface& s) { return s.top_ == Surface::TopBytes::Zero; }
  static uint64_t stamp(const Surface& s) { return s.stamp(); }
  static std::shared_ptr<const SpriteRuns>& runs(const Surface& s) { return s.runs_; }
  // Row y of a surface held gray, or null.
  static const uint8_t* grayRow(const Surface& s, int y) {
    return s.gray_.empty() ? nullptr : s.gray_.data() + static_cast<size_t>(y) * static_cast<size_t>(s.width());
  }
  // Row y as 32-bit pixels, made in `line` for a surface held gray.
  static const uint32_t* rowIn(const Surface& s, int y, std::vector<uint32_t>& line) {
    const uint8_t* g = grayRow(s, y);
    if (!g) return s.row(y);
    line.resize(static_cast<size_t>(s.width()));
    std::transform(g, g + s.width(), line.begin(), grayPixel);
    return line.data();
  }
};

namespace {

uint32_t* rowOf(uint32_t* pixels, const Surface& s, int y) {
  return pixels + static_cast<size_t>(y) * static_cast<size_t>(s.width());
}

}  // namespace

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
// The same with a source or mask held gray.
static void copyGrayRow(uint32_t* d, const uint8_t* s, int w) { std::transform(s, s + w, d, grayPixel); }
WIDE_KERNEL static void andGrayRow(uint32_t* d, const uint8_t* s, int w) {
  for (int c = 0; c < w; ++c) d[c] &= grayPixel(s[c]);
}
WIDE_KERNEL static void orGrayRow(uint32_t* d, const uint8_t* s, int w) {
  for (int c = 0; c < w; ++c) d[c] |= grayPixel(s[c]);
}
WIDE_KERNEL static void spriteGrayRow(uint32_t* __restrict d, const uint8_t* m, const uint32_t* s, int w) {
  for (int c = 0; c < w; ++c) d[c] = (d[c] & grayPixel(m[c])) | s[c];
}

void bitblt(Surface& dst, int x, int y, int w, int h, const Surface& src, int sx, int sy, Rop op) {
  if (!clipBlit(dst, x, y, w, h, src.width(), src.height(), sx, sy)) return;
  // What the write leaves of the top bytes: a copy brings the source's, an AND keeps zeros, an
  // OR keeps them where both have them.
  const bool covers = x == 0 && y == 0 && w == dst.width() && h == dst.height();
  const bool dstZero = SurfaceAccess::knownZero(dst);
  bool zero = false;
  switch (op) {
    case Rop::Copy: zero = (dstZero || covers) && src.topBytesZero(); break;
    case Rop::And: zero = dstZero || (covers && src.topBytesZero()); break;
    case Rop::Paint: zero = dstZero && src.topBytesZero(); break;
  }
  const bool overlap = &dst == &src && sy < y;  // copying a surface onto itself downwards
  uint32_t* pixels = SurfaceAccess::pixels(dst);  // (a source that is the destination is no longer gray)
  const bool gray = SurfaceAccess::grayRow(src, 0) != nullptr;
  for (int k = 0; k < h; ++k) {
    const int r = overlap ? h - 1 - k : k;
    uint32_t* d = rowOf(pixels, dst, y + r) + x;
    if (gray) {
      const uint8_t* g = SurfaceAccess::grayRow(src, sy + r) + sx;
      switch (op) {
        case Rop::Copy: copyGrayRow(d, g, w); break;
        case Rop::And: andGrayRow(d, g, w); break;
        case Rop::Paint: orGrayRow(d, g, w); break;
      }
      continue;
    }
    const uint32_t* s = src.row(sy + r) + sx;
    switch (op) {
      case Rop::Copy: std::copy_n(s, w, d); break;
      case Rop::And: andRow(d, s, w); break;
      case Rop::Paint: orRow(d, s, w); break;
    }
  }
  SurfaceAccess::settle(dst, zero);
}

// A sheet and its mask as the sprite blit reads them: each row as spans of pixels that it treats
// alike, in order; pixels outside every span (mask all ones, sheet black) leave the destination
// as it is. Made whole when the sheets are loaded (prepareSprite), else at the first blit.
struct SpriteRuns {
  enum class Kind : uint8_t {
    Copy,   // mask black: the sheet's pixels
    Mix,    // anything else: (destination AND mask) OR sheet
    Inert,  // mask white in its colour bits, sheet black: the destination's colour is kept and
            // only top bytes the mask lacks are cleared, so nothing changes where there are none
  };
  struct Span {
    int32_t x, end;  // sheet columns [x, end)
    Kind kind;
  };
  uint64_t maskStamp = 0, sheetStamp = 0;
  bool sheetTopZero = true;  // every sheet pixel of a Copy or Mix span has a zero top byte
  std::vector<uint32_t> rowStart;  // row r's spans are spans[rowStart[r], rowStart[r + 1])
  std::vector<Span> spans;

  SpriteRuns(const Surface& sheet, const Surface& mask)
      : maskStamp(SurfaceAccess::stamp(mask)), sheetStamp(SurfaceAccess::stamp(sheet)) {
    rowStart.reserve(static_cast<size_t>(sheet.height()) + 1);
    std::vector<uint32_t> sheetLine, maskLine;
    for (int r = 0; r < sheet.height(); ++r) {
      rowStart.push_back(static_cast<uint32_t>(spans.size()));
      look(SurfaceAccess::rowIn(sheet, r, sheetLine), SurfaceAccess::rowIn(mask, r, maskLine), sheet.width());
    }
    rowStart.push_back(static_cast<uint32_t>(spans.size()));
    spans.shrink_to_fit();
  }

  static Kind kindOf(uint32_t m, uint32_t s) {
    return m == 0 ? Kind::Copy : (m | 0xFF000000) == 0xFFFFFFFF && s == 0 ? Kind::Inert : Kind::Mix;
  }

  void look(const uint32_t* s, const uint32_t* m, int w) {
    for (int x = 0; x < w;) {
      if (m[x] == 0xFFFFFFFF && s[x] == 0) {
        ++x;
        continue;
      }
      const Kind kind = kindOf(m[x], s[x]);
      const int from = x;
      switch (kind) {
        case Kind::Copy:
          while (x < w && m[x] == 0) sheetTopZero &= s[x++] >> 24 == 0;
          break;
        case Kind::Inert:
          while (x < w && (m[x] | 0xFF000000) == 0xFFFFFFFF && m[x] != 0xFFFFFFFF && s[x] == 0) ++x;
          break;
        case Kind::Mix:
          while (x < w && !(m[x] == 0xFFFFFFFF && s[x] == 0) && kindOf(m[x], s[x]) == Kind::Mix)
            sheetTopZero &= s[x++] >> 24 == 0;
          break;
      }
      spans.push_back({from, x, kind});
    }
  }
};

namespace {

// The mask's runs with this sheet, made anew when either changed since they were made.
const SpriteRuns& runsOf(const Surface& sheet, const Surface& mask) {
  std::shared_ptr<const SpriteRuns>& runs = SurfaceAccess::runs(mask);
  if (!runs || runs->maskStamp != SurfaceAccess::stamp(mask) || runs->sheetStamp != SurfaceAccess::stamp(sheet))
    runs = std::make_shared<const SpriteRuns>(sheet, mask);
  return *runs;
}

}  // namespace

void prepareSprite(const Surface& sheet, const Surface& mask) {
  if (mask.width() == sheet.width() && mask.height() == sheet.height() && !sheet.empty()) runsOf(sheet, mask);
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
  using Kind = SpriteRuns::Kind;
  const SpriteRuns& runs = runsOf(sheet, mask);
  const bool dstZero = SurfaceAccess::knownZero(dst);
  uint32_t* pixels = SurfaceAccess::pixels(dst);
  for (int k = 0; k < h; ++k) {
    const int r = sy + k;
    const SpriteRuns::Span* span = runs.spans.data() + runs.rowStart[r];
    const SpriteRuns::Span* end = runs.spans.data() + runs.rowStart[r + 1];
    span = std::partition_point(span, end, [sx](const SpriteRuns::Span& s) { return s.end <= sx; });
    const uint32_t* s = sheet.row(r);
    const uint8_t* mg = SurfaceAccess::grayRow(mask, r);
    const uint32_t* m = mg ? nullptr : mask.row(r);
    uint32_t* d = rowOf(pixels, dst, y + k) + x;  // column sx of the sheet lands on d[0]
    for (; span != end && span->x < sx + w; ++span) {
      const int from = std::max<int>(span->x, sx), to = std::min<int>(span->end, sx + w);
      switch (span->kind) {
        case Kind::Copy: std::memcpy(d + (from - sx), s + from, static_cast<size_t>(to - from) * 4); break;
        case Kind::Inert:
          if (dstZero) break;
          [[fallthrough]];
        case Kind::Mix:
          if (mg) spriteGrayRow(d + (from - sx), mg + from, s + from, to - from);
          else spriteRow(d + (from - sx), m + from, s + from, to - from);
          break;
      }
    }
  }
  SurfaceAccess::settle(dst, dstZero && runs.sheetTopZero);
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
  const uint32_t c = paletteColor(color);  // a palette colour's top byte is zero
  const bool zero = SurfaceAccess::knownZero(dst);
  uint32_t* pixels = SurfaceAccess::pixels(dst);
  for (int y = b.y1; y <= b.y2; ++y) std::fill_n(rowOf(pixels, dst, y) + b.x1, b.x2 - b.x1 + 1, c);
  SurfaceAccess::settle(dst, zero);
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
  // The top bytes: the source's and the palette's where the copy and the boxes write every
  // row from edge to edge, else those kept as well.
  const bool copyZero = !copy || src.topBytesZero();
  const bool dstZero = SurfaceAccess::knownZero(dst);
  int whole = 0;  // rows written from edge to edge
  uint32_t* pixels = SurfaceAccess::pixels(dst);
  const int right = dst.width() - 1;
  for (int r = top; r <= bottom; ++r) {
    uint32_t* d = rowOf(pixels, dst, r);
    // From the last box that fills this row whole; the copy only where none does.
    int first = 0;
    bool copyRow = copy && r >= y && r < y + h;
    bool filled = false;
    for (int k = n - 1; k >= 0; --k)
      if (box[k].y1 <= r && r <= box[k].y2 && box[k].x1 == 0 && box[k].x2 == right) {
        first = k;
        copyRow = false;
        filled = true;
        break;
      }
    if (copyRow) std::copy_n(src.row(sy + (r - y)) + sx, w, d + x);
    whole += filled || (copyRow && x == 0 && w == dst.width());
    for (int k = first; k < n; ++k)
      if (box[k].y1 <= r && r <= box[k].y2) std::fill_n(d + box[k].x1, box[k].x2 - box[k].x1 + 1, box[k].c);
  }
  SurfaceAccess::settle(dst, copyZero && (dstZero || whole == dst.height()));
}

void line(Surface& dst, int x1, int y1, int x2, int y2, int color) {
  const uint32_t c = paletteColor(color);
  const bool zero = SurfaceAccess::knownZero(dst);
  uint32_t* pixels = SurfaceAccess::pixels(dst);
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int stepx = x1 < x2 ? 1 : -1, stepy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    if (x1 >= 0 && y1 >= 0 && x1 < dst.width() && y1 < dst.height()) rowOf(pixels, dst, y1)[x1] = c;
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x1 += stepx; }
    if (e2 <= dx) { err += dx; y1 += stepy; }
  }
  SurfaceAccess::settle(dst, zero);
}

void box(Surface& dst, int x1, int y1, int x2, int y2, int color) {
  line(dst, x1, y1, x2, y1, color);
  line(dst, x2, y1, x2, y2, color);
  line(dst, x2, y2, x1, y2, color);
  line(dst, x1, y2, x1, y1, color);
}

}  // namespace velkaron
