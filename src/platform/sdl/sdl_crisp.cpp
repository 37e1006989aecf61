/*
 * Keeps one enlarged target texture and makes it again when the renderer or the enlarged size
 * changes. Once creating that texture or drawing into it fails, every later copy is the plain
 * scaled one.
 */
#include "platform/sdl/sdl_crisp.h"

namespace velkaron {

CrispCopy::~CrispCopy() { drop(); }

void CrispCopy::drop() {
  if (big_) SDL_DestroyTexture(big_);
  big_ = nullptr;
  // Clearing the renderer and size makes the next copy create the texture anew.
  renderer_ = nullptr;
  w_ = h_ = 0;
}

void CrispCopy::copy(SDL_Renderer* r, SDL_Texture* tex, int w, int h, int enlarge, const SDL_Rect& dst) {
  const int bw = w * enlarge, bh = h * enlarge;
  if (enlarge <= 1 || failed_) {
    SDL_RenderCopy(r, tex, nullptr, &dst);
    return;
  }
  // E.g. 320 x 200 enlarged 3 times needs a 960 x 600 texture; any other size or renderer replaces
  // it.
  if (big_ && (renderer_ != r || w_ != bw || h_ != bh)) drop();
  if (!big_) {
    big_ = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, bw, bh);
    if (!big_) {
      failed_ = true;
      SDL_RenderCopy(r, tex, nullptr, &dst);
      return;
    }
    renderer_ = r;
    w_ = bw;
    h_ = bh;
    SDL_SetTextureBlendMode(big_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(big_, SDL_ScaleModeLinear);  // the smooth step down
  }
  // The current target is put back afterwards, so that later drawing goes where it went before.
  SDL_Texture* const target = SDL_GetRenderTarget(r);
  if (SDL_SetRenderTarget(r, big_) != 0) {
    drop();
    failed_ = true;
    SDL_RenderCopy(r, tex, nullptr, &dst);
    return;
  }
  SDL_RenderCopy(r, tex, nullptr, nullptr);  // whole multiples: every pixel a square of pixels
  SDL_SetRenderTarget(r, target);
  SDL_RenderCopy(r, big_, nullptr, &dst);
}

}  // namespace velkaron
