// Helpers of the front-end tests: sheets whose cells can be told apart by colour.
#pragma once
#include <cstdint>

#include "platform/surface.h"

namespace velkaron::fetest {

// A colour that names cell k of band `band` of a sheet; never black, never white.
inline uint32_t cellColor(int k, int band) {
  return 0x080000u * static_cast<uint32_t>(k + 1) + 0x000800u * static_cast<uint32_t>(band + 1) + 0x11u;
}

// A w x h sheet that is transparent everywhere (sheet black, mask white) until cells are put in.
inline void blankSheet(Surface& sheet, Surface& mask, int w, int h) {
  sheet.resize(w, h, 0);
  mask.resize(w, h, 0xFFFFFFu);
}

// An opaque cell of one colour: the sheet holds the colour, the mask is black there.
inline void putCell(Surface& sheet, Surface& mask, int x, int y, int w, int h, uint32_t color) {
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx) {
      sheet.setPixel(xx, yy, color);
      mask.setPixel(xx, yy, 0);
    }
  }
}

// The letter sheet: codes 0..29 in row 0 (40 x 45), digit cells 0..10 in row 1 (20 x 45).
inline void codedLetters(Surface& sheet, Surface& mask) {
  blankSheet(sheet, mask, 1200, 90);
  for (int k = 0; k < 30; ++k) putCell(sheet, mask, 40 * k, 0, 40, 45, cellColor(k, 0));
  for (int d = 0; d <= 10; ++d) putCell(sheet, mask, 20 * d, 45, 20, 45, cellColor(d, 1));
}

// The continue sheet: the 400 x 60 caption and ten 50 x 80 digit cells below it.
inline void codedCont(Surface& sheet, Surface& mask) {
  blankSheet(sheet, mask, 500, 140);
  putCell(sheet, mask, 0, 0, 400, 60, cellColor(0, 9));
  for (int j = 0; j < 10; ++j) putCell(sheet, mask, 50 * j, 60, 50, 80, cellColor(j, 2));
}

}  // namespace velkaron::fetest
