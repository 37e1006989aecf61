// BMP decoding into a surface, then a blit from it that reaches beyond its edges.
#include "platform/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velkaron::Surface s, dst(64, 64);
  try {
    velkaron::decodeBmp(data, size, s, "fuzz.bmp");
  } catch (const velkaron::MediaError&) {
    return 0;
  }
  velkaron::bitblt(dst, -10, -10, s.width() + 20, s.height() + 20, s, -5, -5, velkaron::Rop::Paint);
  return 0;
}
