// The SDL side of the info window: a second window that shows the client area the game
// composes (the page and the visible buttons), created when the game shows the window and
// destroyed when the game unloads it.
#include <algorithm>
#include <cstdio>

#include "platform/bmp.h"
#include "platform/sdl/sdl_platform.h"

namespace velkaron {

void SdlPlatform::presentInfo(const InfoView& v) {
  if (!v.shown) {
    closeInfoWindow();
    return;
  }
  if (!info_) {
    // As large as the game window's client looks: the same whole multiple, and resizable too.
    const int scale = std::max(1, static_cast<int>(vp_.scale / (window_ ? pixelsPerPoint(window_, renderer_) : 1)));
    info_ = SDL_CreateWindow(std::string(v.caption).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kInfoWidth * scale, kInfoHeight * scale,
                             SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (info_) infoRenderer_ = SDL_CreateRenderer(info_, -1, 0);
    if (infoRenderer_)
      infoTexture_ = SDL_CreateTexture(infoRenderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kInfoWidth,
                                       kInfoHeight);
    if (!infoTexture_) {
      std::fprintf(stderr, "VELKARON: cannot open the info window: %s\n", SDL_GetError());
      closeInfoWindow();
      return;
    }
    applyScaleMode();
    infoDrawn_ = -1;
  }
  if (v.version == infoDrawn_ && !infoExposed_) return;
  if (v.version != infoDrawn_) {
    if (v.caption != SDL_GetWindowTitle(info_)) SDL_SetWindowTitle(info_, std::string(v.caption).c_str());
    infoFrame_ = v.compose ? v.compose() : Surface(kInfoWidth, kInfoHeight, paletteColor(7));
    SDL_UpdateTexture(infoTexture_, nullptr, infoFrame_.row(0), infoFrame_.width() * 4);
    SDL_RaiseWindow(info_);
    infoDrawn_ = v.version;
  }
  infoExposed_ = false;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(infoRenderer_, &outW, &outH);
  infoVp_ = fitClient(outW, outH, kInfoWidth, kInfoHeight, window_settings_.smooth);
  SDL_SetRenderDrawColor(infoRenderer_, 0, 0, 0, 255);
  SDL_RenderClear(infoRenderer_);
  const SDL_Rect dst{infoVp_.x, infoVp_.y, infoVp_.w, infoVp_.h};
  SDL_RenderCopy(infoRenderer_, infoTexture_, nullptr, &dst);
  SDL_RenderPresent(infoRenderer_);
}

void SdlPlatform::closeInfoWindow() {
  if (!info_) return;
  if (infoTexture_) SDL_DestroyTexture(infoTexture_);
  if (infoRenderer_) SDL_DestroyRenderer(infoRenderer_);
  SDL_DestroyWindow(info_);
  info_ = nullptr;
  infoRenderer_ = nullptr;
  infoTexture_ = nullptr;
  infoFrame_ = Surface();
  // The keys go back to the game window.
  if (window_) {
    SDL_RaiseWindow(window_);
    SDL_SetWindowInputFocus(window_);
  }
}

bool SdlPlatform::saveInfoScreenshot(const std::string& path) {
  return info_ && !infoFrame_.empty() && saveBmp(infoFrame_, path);
}

void SdlPlatform::textSize(const std::string& utf8, double points, int& w, int& h) {
  TTF_Font* f = font(points, false);
  if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) Platform::textSize(utf8, points, w, h);
}

int SdlPlatform::textHeight(double points) {
  TTF_Font* f = font(points, false);
  return f ? TTF_FontHeight(f) : Platform::textHeight(points);
}

}  // namespace velkaron
