// A picture of pseudo-random pixels that differ in every colour bit somewhere, so that every
// raster operation shows in it: the ground of the kernel tests.
#pragma once
#include <cstdint>

#include "platform/surface.h"

namespace velkaron {

inline Surface noise(int w, int h, uint32_t seed) {
  Surface s(w, h);
  uint32_t v = seed;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      v = v * 1664525u + 1013904223u;
      s.setPixel(x, y, v >> 8);
    }
  return s;
}

}  // namespace velkaron
