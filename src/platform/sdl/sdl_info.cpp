#include "platform/sdl/sdl_info.h"

#include <algorithm>
#include <cstdio>

#include "platform/bmp.h"
#include "platform/sdl/sdl_window.h"

namespace velkaron {

void SdlInfoWindow::present(const InfoView& v) {
  if (!v.shown) {
    close();
    return;
  }
  if (!info_) {
    // As large as the game window's client looks: the same whole multiple, and resizable too;
    // smaller where that would not fit the screen the game window is on (its buttons at the
    // bottom stay in reach).
    SDL_Window* const game = game_.sdlWindow();
    int scale = std::max(
        1, static_cast<int>(game_.viewport().scale / (game ? SdlGameWindow::pixelsPerPoint(game, game_.renderer()) : 1)));
    SDL_Rect usable{};
    const int display = game ? std::max(0, SDL_GetWindowDisplayIndex(game)) : 0;
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0)
      scale = fittingScale(scale, usable.w, usable.h, kInfoWidth, kInfoHeight);
    info_ = SDL_CreateWindow(std::string(v.caption).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kInfoWidth * scale, kInfoHeight * scale,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // Hidden until it can be drawn in, as the game window is (its renderer may replace it).
    if (info_) infoRenderer_ = SDL_CreateRenderer(info_, -1, 0);
    if (infoRenderer_) {
      SDL_ShowWindow(info_);
      infoTexture_ = SDL_CreateTexture(infoRenderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kInfoWidth,
                                       kInfoHeight);
    }
    if (!infoTexture_) {
      game_.report().print(std::string("VELKARON: cannot open the info window: ") + SDL_GetError());
      close();
      return;
    }
    infoDrawn_ = -1;
  }
  // Nearest or smooth scaling of the page, as the player's controls say now.
  const SDL_ScaleMode mode = game_.settings().smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  SDL_ScaleMode current = mode;
  if (SDL_GetTextureScaleMode(infoTexture_, &current) == 0 && current != mode) SDL_SetTextureScaleMode(infoTexture_, mode);
  if (v.version == infoDrawn_ && !exposed_) return;
  if (v.version != infoDrawn_) {
    if (v.caption != SDL_GetWindowTitle(info_)) SDL_SetWindowTitle(info_, std::string(v.caption).c_str());
    infoFrame_ = v.compose ? v.compose() : Surface(kInfoWidth, kInfoHeight, paletteColor(7));
    SDL_UpdateTexture(infoTexture_, nullptr, infoFrame_.row(0), infoFrame_.width() * 4);
    SDL_RaiseWindow(info_);
    infoDrawn_ = v.version;
  }
  exposed_ = false;
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(infoRenderer_, &outW, &outH);
  infoVp_ = fitClient(outW, outH, kInfoWidth, kInfoHeight, game_.settings().smooth);
  SDL_SetRenderDrawColor(infoRenderer_, 0, 0, 0, 255);
  SDL_RenderClear(infoRenderer_);
  const SDL_Rect dst{infoVp_.x, infoVp_.y, infoVp_.w, infoVp_.h};
  infoCopy_.copy(infoRenderer_, infoTexture_, kInfoWidth, kInfoHeight, infoVp_.enlarge, dst);
  SDL_RenderPresent(infoRenderer_);
}

void SdlInfoWindow::close() {
  if (!info_) return;
  if (infoTexture_) SDL_DestroyTexture(infoTexture_);
  infoCopy_.drop();
  if (infoRenderer_) SDL_DestroyRenderer(infoRenderer_);
  SDL_DestroyWindow(info_);
  info_ = nullptr;
  infoRenderer_ = nullptr;
  infoTexture_ = nullptr;
  infoFrame_ = Surface();
  // The keys go back to the game window.
  if (SDL_Window* game = game_.sdlWindow()) {
    SDL_RaiseWindow(game);
    SDL_SetWindowInputFocus(game);
  }
}

bool SdlInfoWindow::saveScreenshot(const std::string& path) {
  return info_ && !infoFrame_.empty() && saveBmp(infoFrame_, path);
}

bool SdlInfoWindow::pressToPage(int x, int y, int& px, int& py) const {
  return info_ && pressToClient(infoVp_, SdlGameWindow::pixelsPerPoint(info_, infoRenderer_), x, y, px, py);
}

}  // namespace velkaron
