#include "platform/bmp.h"

#include <SDL.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace velkaron {

void decodeBmp(const uint8_t* data, size_t size, Surface& dst, const std::string& name) {
  if (size == 0) throw MediaError(name, "empty file");
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_Surface* raw = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
  if (!raw) throw MediaError(name, std::string("not a readable BMP picture (") + SDL_GetError() + ")");
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(raw);
  if (!conv) throw MediaError(name, std::string("cannot convert the picture (") + SDL_GetError() + ")");
  dst.resize(conv->w, conv->h);
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
    uint32_t* d = dst.row(y);
    for (int x = 0; x < conv->w; ++x) d[x] = src[x] & 0xFFFFFF;
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
}

void loadBmp(const std::string& hostPath, Surface& dst, const std::string& name) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) throw MediaError(name, "file not found or not readable");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw MediaError(name, "read error");
  decodeBmp(bytes.data(), bytes.size(), dst, name);
}

Surface loadBmp(const std::string& hostPath) {
  Surface s;
  loadBmp(hostPath, s, hostPath);
  return s;
}

bool saveBmp(const Surface& s, const std::string& hostPath) {
  const int w = s.width(), h = s.height();
  const int stride = (w * 3 + 3) & ~3;
  const uint32_t imageSize = static_cast<uint32_t>(stride) * static_cast<uint32_t>(h);
  std::vector<uint8_t> out(54 + imageSize, 0);
  auto put32 = [&](size_t at, uint32_t v) { for (int k = 0; k < 4; ++k) out[at + k] = uint8_t(v >> (8 * k)); };
  auto put16 = [&](size_t at, uint16_t v) { out[at] = uint8_t(v); out[at + 1] = uint8_t(v >> 8); };
  out[0] = 'B'; out[1] = 'M';
  put32(2, 54 + imageSize); put32(10, 54); put32(14, 40);
  put32(18, static_cast<uint32_t>(w)); put32(22, static_cast<uint32_t>(h));
  put16(26, 1); put16(28, 24); put32(34, imageSize); put32(38, 2835); put32(42, 2835);
  for (int y = 0; y < h; ++y) {
    uint8_t* d = out.data() + 54 + static_cast<size_t>(h - 1 - y) * stride;
    for (int x = 0; x < w; ++x) {
      const uint32_t c = s.pixel(x, y);
      d[3 * x] = uint8_t(c); d[3 * x + 1] = uint8_t(c >> 8); d[3 * x + 2] = uint8_t(c >> 16);
    }
  }
  std::ofstream f(hostPath, std::ios::binary);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(f);
}

}  // namespace velkaron
