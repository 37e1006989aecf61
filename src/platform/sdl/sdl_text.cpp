/*
 * Draws UTF-8 text onto a game Surface by rendering it with SDL_ttf from the shared fonts and
 * blending it pixel by pixel by its alpha; measuring falls back to the base TextDevice when no
 * font is had.
 */
#include "platform/sdl/sdl_text.h"

#include "platform/sdl/sdl_color.h"

namespace velkaron {

void SdlText::draw(Surface& dst, int x, int y, const std::string& utf8, double points, int color) {
  TTF_Font* f = fonts_.font(points, false);
  if (!f || utf8.empty()) return;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), sdlColor(color));
  if (!s) return;
  // ARGB8888 puts the alpha in the top byte and the colour channels at shifts 0, 8 and 16, as the
  // loop below reads them.
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!c) return;
  SDL_LockSurface(c);
  // Blend the antialiased text over the surface.
  for (int row = 0; row < c->h; ++row) {
    const int ty = y + row;
    // Pixels outside the destination are skipped, so text may start off its edge.
    if (ty < 0 || ty >= dst.height()) continue;
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + row * c->pitch);
    for (int col = 0; col < c->w; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= dst.width()) continue;
      const uint32_t p = src[col];
      const uint32_t alpha = p >> 24;
      if (alpha == 0) continue;
      const uint32_t under = dst.pixel(tx, ty);
      uint32_t out = 0;
      for (int sh = 0; sh <= 16; sh += 8) {
        const uint32_t fg = (p >> sh) & 0xFF, bg = (under >> sh) & 0xFF;
        // Each channel is mixed by alpha: foreground 255 over 0 at alpha 128 gives (255*128)/255 =
        // 128; the result's top byte stays 0.
        out |= ((fg * alpha + bg * (255 - alpha)) / 255) << sh;
      }
      dst.setPixel(tx, ty, out);
    }
  }
  SDL_UnlockSurface(c);
  SDL_FreeSurface(c);
}

void SdlText::size(const std::string& utf8, double points, int& w, int& h) {
  TTF_Font* f = fonts_.font(points, false);
  // No font, or a failed measure, gives the base class's size instead.
  if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) TextDevice::size(utf8, points, w, h);
}

int SdlText::height(double points) {
  TTF_Font* f = fonts_.font(points, false);
  return f ? TTF_FontHeight(f) : TextDevice::height(points);
}

}  // namespace velkaron
