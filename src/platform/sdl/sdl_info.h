// The SDL backend's info window: a second window that shows the client area the game composes
// (the page and the visible buttons), as large as the game window's client looks.
#pragma once
#include <SDL.h>

#include <string>

#include "platform/devices/infowindow.h"
#include "platform/sdl/sdl_crisp.h"
#include "platform/surface.h"
#include "platform/viewport.h"

namespace velkaron {

class SdlGameWindow;

class SdlInfoWindow : public InfoScreen {
 public:
  explicit SdlInfoWindow(SdlGameWindow& game) : game_(game) {}
  ~SdlInfoWindow() override { close(); }
  SdlInfoWindow(const SdlInfoWindow&) = delete;
  SdlInfoWindow& operator=(const SdlInfoWindow&) = delete;

  // Created when the game shows it, destroyed when it is unloaded; its client area is composed
  // by the game and redrawn when the game changes it or the window system asks for it.
  void present(const InfoView& v) override;
  void close();
  // Saves the client area as last shown (600 x 520) as a BMP; false when it is not open.
  bool saveScreenshot(const std::string& path);
  // The SDL id of the window, 0 while it is closed.
  Uint32 id() const { return info_ ? SDL_GetWindowID(info_) : 0; }
  // The window system showed or resized it: drawn again at the next present.
  void exposed() { exposed_ = true; }
  // A press at window point (x, y) as a position on the page; false outside it.
  bool pressToPage(int x, int y, int& px, int& py) const;

 private:
  SdlGameWindow& game_;
  SDL_Window* info_ = nullptr;
  SDL_Renderer* infoRenderer_ = nullptr;
  SDL_Texture* infoTexture_ = nullptr;
  CrispCopy infoCopy_;  // the page between whole multiples
  Surface infoFrame_;
  Viewport infoVp_;
  int infoDrawn_ = -1;  // the InfoWindow version last drawn
  bool exposed_ = false;
};

}  // namespace velkaron
