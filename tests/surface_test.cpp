#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/bmp.h"
#include "platform/surface.h"
#include "support/fixture.h"

using namespace velkaron;

namespace {
Surface pattern(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.setPixel(x, y, static_cast<uint32_t>((y << 8) | x));
  return s;
}

// A BMP file of w x h pseudo-random pixels: `headerSize` bytes of info header, `bits` per pixel
// (8 with a 256-colour palette), bottom-up or top-down, `gap` unused bytes before the rows.
std::string bmpBytes(int w, int h, int headerSize, int bits, bool topDown, int gap, uint32_t seed) {
  const int palette = bits == 8 ? 256 * 4 : 0;
  const int stride = (w * bits / 8 + 3) / 4 * 4;
  const int offset = 14 + headerSize + palette + gap;
  std::string b(static_cast<size_t>(offset + stride * h), '\0');
  auto put = [&](size_t at, uint32_t v, int bytes) { for (int k = 0; k < bytes; ++k) b[at + k] = char(v >> (8 * k)); };
  put(0, 'B' | 'M' << 8, 2);
  put(2, static_cast<uint32_t>(b.size()), 4);
  put(10, static_cast<uint32_t>(offset), 4);
  put(14, static_cast<uint32_t>(headerSize), 4);
  put(18, static_cast<uint32_t>(w), 4);
  put(22, static_cast<uint32_t>(topDown ? -h : h), 4);
  put(26, 1, 2);
  put(28, static_cast<uint32_t>(bits), 2);
  uint32_t v = seed;
  for (size_t k = 14 + headerSize; k < b.size(); ++k) {
    v = v * 1664525u + 1013904223u;
    b[k] = char(v >> 24);
  }
  return b;
}

// The picture as SDL's own loader gives it, converted to 0x00RRGGBB.
Surface bySdl(const std::string& bytes) {
  SDL_Surface* raw = SDL_LoadBMP_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!raw) return Surface();
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(raw);
  Surface s(conv->w, conv->h);
  for (int y = 0; y < conv->h; ++y)
    for (int x = 0; x < conv->w; ++x)
      s.setPixel(x, y, reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch)[x] &
                           0xFFFFFF);
  SDL_FreeSurface(conv);
  return s;
}
}  // namespace

TEST(Blit, RasterOperations) {
  Surface dst(4, 1, 0xF0F0F0);
  Surface src(4, 1, 0x0FFF00);
  bitblt(dst, 0, 0, 1, 1, src, 0, 0, Rop::Copy);
  bitblt(dst, 1, 0, 1, 1, src, 0, 0, Rop::And);
  bitblt(dst, 2, 0, 1, 1, src, 0, 0, Rop::Paint);
  EXPECT_EQ(dst.pixel(0, 0), 0x0FFF00u);
  EXPECT_EQ(dst.pixel(1, 0), 0x00F000u);
  EXPECT_EQ(dst.pixel(2, 0), 0xFFFFF0u);
  EXPECT_EQ(dst.pixel(3, 0), 0xF0F0F0u);
}

TEST(Blit, MaskedSpriteKeepsBackgroundWhereMaskIsWhite) {
  Surface back(2, 1, 0x123456);
  Surface mask(2, 1, 0);
  mask.setPixel(1, 0, 0xFFFFFF);
  Surface sheet(2, 1, 0);
  sheet.setPixel(0, 0, 0xAA0000);
  bitblt(back, 0, 0, 2, 1, mask, 0, 0, Rop::And);
  bitblt(back, 0, 0, 2, 1, sheet, 0, 0, Rop::Paint);
  EXPECT_EQ(back.pixel(0, 0), 0xAA0000u);
  EXPECT_EQ(back.pixel(1, 0), 0x123456u);
}

TEST(Blit, ClipsBothSides) {
  const Surface src = pattern(10, 10);
  struct Case { int x, y, w, h, sx, sy; int probeX, probeY; uint32_t want; int untouchedX, untouchedY; };
  const Case cases[] = {
      // destination at negative x: the first source columns fall off the left edge
      {-3, 0, 5, 1, 0, 0, 0, 0, 0x0003, 2, 0},
      // source rectangle starting left of the sheet: only the part inside is drawn, shifted
      {2, 0, 5, 1, -2, 0, 4, 0, 0x0000, 3, 0},
      // source rectangle reaching below the sheet: the rows outside are not drawn
      {0, 2, 2, 5, 0, 8, 1, 3, 0x0901, 0, 4},
      // destination reaching past the right edge
      {8, 0, 5, 1, 0, 0, 9, 0, 0x0001, 7, 0},
  };
  for (const Case& c : cases) {
    Surface dst(10, 10, 0xEEEEEE);
    bitblt(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, Rop::Copy);
    EXPECT_EQ(dst.pixel(c.probeX, c.probeY), c.want) << c.x << "," << c.sx << "," << c.sy;
    EXPECT_EQ(dst.pixel(c.untouchedX, c.untouchedY), 0xEEEEEEu) << c.x << "," << c.sx << "," << c.sy;
  }
}

TEST(Blit, RectangleWhollyOutsideDrawsNothing) {
  const Surface src = pattern(10, 10);
  Surface dst(10, 10, 0xEEEEEE);
  bitblt(dst, 0, 0, 5, 5, src, -120, 0, Rop::Copy);  // depth class -1: one cell left of the sheet
  bitblt(dst, 0, 0, 5, 5, src, 0, 720, Rop::Copy);
  bitblt(dst, 600, 0, 5, 5, src, 0, 0, Rop::Copy);
  for (uint32_t p : dst.pixels()) EXPECT_EQ(p, 0xEEEEEEu);
}

TEST(FillBox, BothCornersIncluded) {
  Surface s(300, 60, 0);
  fillBox(s, 200, 0, 239, 44, 15);
  int count = 0;
  for (uint32_t p : s.pixels()) count += p == 0xFFFFFF;
  EXPECT_EQ(count, 40 * 45);
  EXPECT_EQ(s.pixel(239, 44), 0xFFFFFFu);
  EXPECT_EQ(s.pixel(240, 44), 0u);
  EXPECT_EQ(s.pixel(239, 45), 0u);
}

TEST(FillBox, ClipsAndUsesPalette) {
  Surface s(600, 450, 0);
  fillBox(s, 0, 10, 600, 20, 12);  // reaches one past the right edge
  EXPECT_EQ(s.pixel(599, 10), 0xFF0000u);
  EXPECT_EQ(s.pixel(0, 21), 0u);
}

TEST(Line, VerticalLineCoversBothEnds) {
  Surface s(200, 31, paletteColor(2));
  line(s, 50, 0, 50, 30, 7);
  EXPECT_EQ(s.pixel(50, 0), paletteColor(7));
  EXPECT_EQ(s.pixel(50, 30), paletteColor(7));
  EXPECT_EQ(s.pixel(49, 15), paletteColor(2));
}

TEST(Bmp, RoundTripAndErrors) {
  const std::string dir = fixture::makeTempDir("bmp");
  Surface s = pattern(7, 3);  // a width whose rows need padding
  ASSERT_TRUE(saveBmp(s, dir + "/p.bmp"));
  Surface back = loadBmp(dir + "/p.bmp");
  ASSERT_EQ(back.width(), 7);
  ASSERT_EQ(back.height(), 3);
  EXPECT_EQ(back.pixels(), s.pixels());
  EXPECT_THROW(loadBmp(dir + "/missing.bmp"), MediaError);
  fixture::writeText(dir + "/bad.bmp", "BM this is not a picture");
  EXPECT_THROW(loadBmp(dir + "/bad.bmp"), MediaError);
  fixture::writeText(dir + "/empty.bmp", "");
  EXPECT_THROW(loadBmp(dir + "/empty.bmp"), MediaError);
}

TEST(Bmp, AbsurdSizesAreRefusedBeforeDecoding) {
  // A 24-bit header claiming 0x7FFFFFFF x 1000 pixels, and one with zero width.
  for (int32_t w : {0x7FFFFFFF, 0, -5}) {
    std::string bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    auto put32 = [&](size_t at, int32_t v) { for (int k = 0; k < 4; ++k) bytes[at + k] = char((uint32_t(v) >> (8 * k)) & 0xFF); };
    put32(10, 54);
    put32(14, 40);
    put32(18, w);
    put32(22, 1000);
    bytes[26] = 1;
    bytes[28] = 24;
    Surface s;
    EXPECT_THROW(decodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), s, "big.bmp"), MediaError) << w;
  }
}

TEST(Bmp, AFileShorterThanTheRowsItClaimsIsRefused) {
  // A 24-bit picture of 300 x 200 (rows of 900 bytes) with all, all but one, or only a few of its
  // rows; and a header cut short inside the info block.
  struct Case { size_t pixelBytes; size_t fileSize; bool reads; };
  const Case cases[] = {{900 * 200, 54 + 900 * 200, true}, {900 * 199, 54 + 900 * 199, false},
                        {8, 62, false}, {0, 40, false}};
  for (const Case& c : cases) {
    std::string bytes(54 + c.pixelBytes, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    auto put32 = [&](size_t at, int32_t v) { for (int k = 0; k < 4; ++k) bytes[at + k] = char((uint32_t(v) >> (8 * k)) & 0xFF); };
    put32(10, 54);
    put32(14, 40);
    put32(18, 300);
    put32(22, 200);
    bytes[26] = 1;
    bytes[28] = 24;
    bytes.resize(c.fileSize);
    Surface s;
    if (c.reads) {
      decodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), s, "rows.bmp");
      EXPECT_EQ(s.width(), 300);
      EXPECT_EQ(s.height(), 200);
    } else {
      EXPECT_THROW(decodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), s, "rows.bmp"), MediaError)
          << c.fileSize;
    }
  }
  // 32 bytes that stop inside the header: SDL reads the missing fields as zeros and makes a run-length
  // coded picture of 1831 x 2048 of them.
  const uint8_t cut[] = {0x42, 0x4d, 0xce, 0x00, 0x00, 0x01, 0x01, 0x26, 0x00, 0x33, 0x00, 0x00, 0x00, 0x00, 0x28, 0x00,
                         0x00, 0x32, 0x27, 0x07, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x02, 0x0c, 0x00, 0x02, 0x00};
  Surface s;
  EXPECT_THROW(decodeBmp(cut, sizeof cut, s, "cut.bmp"), MediaError);
}

TEST(Bmp, EveryLayoutGivesThePixelsOfSdlsLoaderFromBytesAndFromAFile) {
  // The common layout (24 bits, no compression) is decoded by the game itself, straight from the
  // file; the others by SDL. Widths whose rows need padding, both row orders, the three header
  // sizes, rows that do not follow the header at once, and a palette picture.
  struct Case { int w, h, headerSize, bits; bool topDown; int gap; };
  const Case cases[] = {{1, 1, 40, 24, false, 0},   {2, 3, 40, 24, false, 0},  {3, 5, 40, 24, true, 0},
                        {5, 4, 108, 24, false, 0},  {7, 2, 124, 24, true, 0},  {13, 9, 40, 24, false, 6},
                        {600, 70, 40, 24, false, 0}, {4, 4, 40, 32, false, 0}, {9, 5, 40, 8, true, 0}};
  const std::string dir = fixture::makeTempDir("layouts");
  uint32_t seed = 1;
  for (const Case& c : cases) {
    const std::string bytes = bmpBytes(c.w, c.h, c.headerSize, c.bits, c.topDown, c.gap, seed++);
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " header " +
                             std::to_string(c.headerSize) + ", " + std::to_string(c.bits) + " bits" +
                             (c.topDown ? ", top-down" : "") + ", gap " + std::to_string(c.gap);
    const Surface want = bySdl(bytes);
    ASSERT_EQ(want.width(), c.w) << what;
    Surface fromBytes;
    decodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), fromBytes, "p.bmp");
    fixture::writeText(dir + "/p.bmp", bytes);
    const Surface fromFile = loadBmp(dir + "/p.bmp");
    ASSERT_EQ(fromBytes.width(), c.w) << what;
    ASSERT_EQ(fromBytes.height(), c.h) << what;
    EXPECT_EQ(fromBytes.pixels(), want.pixels()) << what;
    EXPECT_EQ(fromFile.pixels(), want.pixels()) << what;
  }
}

TEST(Bmp, AFileCutInsideItsLastRowFailsFromBytesAndFromAFileAlike) {
  // The header's row check counts the header's bytes too: a file cut a few bytes short passes it
  // and fails in the decoder.
  const std::string dir = fixture::makeTempDir("cutrow");
  std::string bytes = bmpBytes(30, 20, 40, 24, false, 0, 7);
  bytes.resize(bytes.size() - 10);
  fixture::writeText(dir + "/cut.bmp", bytes);
  std::string fromBytes, fromFile;
  Surface s;
  try {
    decodeBmp(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), s, "cut.bmp");
  } catch (const MediaError& e) {
    fromBytes = e.what();
  }
  try {
    loadBmp(dir + "/cut.bmp", s, "cut.bmp");
  } catch (const MediaError& e) {
    fromFile = e.what();
  }
  EXPECT_NE(fromBytes, "");
  EXPECT_EQ(fromFile, fromBytes);
}
