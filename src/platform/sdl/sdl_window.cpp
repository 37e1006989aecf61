#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/sdl/sdl_color.h"
#include "platform/sdl/sdl_info.h"

namespace velkaron {

namespace {

constexpr int kWidth = kClientWidth, kHeight = kClientHeight;

}  // namespace

SdlGameWindow::~SdlGameWindow() {
  // The textures before their renderer.
  for (auto& t : labels_) SdlOverlays::drop(t);
  SdlOverlays::drop(command1_);
  dropSettingsTexts();
  overlays_.dropAll();
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  if (strip_) SDL_DestroyTexture(strip_);
  fieldCopy_.drop();
  lifeCopy_.drop();
  if (field_) SDL_DestroyTexture(field_);
  if (life_) SDL_DestroyTexture(life_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

double SdlGameWindow::pixelsPerPoint(SDL_Window* w, SDL_Renderer* r) {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  if (!r || SDL_GetRendererOutputSize(r, &pw, &ph) != 0 || ww <= 0 || pw <= 0) return 1;
  return static_cast<double>(pw) / ww;
}

void SdlGameWindow::show(const WindowView& v) { open(v.caption.empty() ? "VELKARON" : std::string(v.caption)); }

void SdlGameWindow::open(const std::string& caption) {
  if (window_) return;
  // The window's scale: asked for, kept from the last time, or the desktop's own (a display of
  // 192 dots per inch gets twice the size, so the game looks as large as on one of 96); unless
  // asked for, no larger than the screen.
  const WindowSettings& settings = controls_.settings();
  int scale = settings.scale;
  const bool chosen = scale > 0;
  float dpi = 0;
  if (!chosen) scale = SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0 ? int(std::lround(dpi / 96)) : 1;
  SDL_Rect usable{};
  if (!controls_.scaleGiven() && SDL_GetDisplayUsableBounds(0, &usable) == 0)
    scale = fittingScale(scale, usable.w, usable.h, kWidth, kHeight);
  scale = std::clamp(scale, 1, controls_.maxScale());
  // Hidden until it can be drawn in: a renderer over OpenGL replaces an X11 window by one of its
  // own kind, and a window shown before that flashed up, went away and came back.
  window_ = SDL_CreateWindow(caption.c_str(),
                             SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale, kHeight * scale,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    report_.fail(std::string("VELKARON: cannot open the window: ") + SDL_GetError());
    return;
  }
  // The game's own icon for the window manager and the task bar; without it the system's.
  if (!iconPath_.empty()) {
    if (SDL_Surface* icon = SDL_LoadBMP(iconPath_.c_str())) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    }
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    report_.fail(std::string("VELKARON: cannot draw in the window: ") + SDL_GetError());
    return;
  }
  SDL_ShowWindow(window_);
  SDL_SetWindowMinimumSize(window_, kWidth / 2, kHeight / 2);
  // A display that counts in points (high DPI on Wayland or macOS) already doubles the pixels:
  // the desktop's scale is then counted in its points.
  const double density = pixelsPerPoint(window_, renderer_);
  if (!chosen && density > 1.01) {
    const int apparent = std::max(1, int(std::lround(scale / density)));
    if (apparent != scale) SDL_SetWindowSize(window_, kWidth * apparent, kHeight * apparent);
    scale = apparent;
  }
  controls_.shownAtScale(scale);  // what the window got
  const ControlPlace &field = placeOf(Control::Field), &life = placeOf(Control::LifeBar);
  field_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, field.w, field.h);
  life_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, life.w, life.h);
  applyScaleMode();
  if (settings.fullscreen) {
    controls_.shownFullscreen(false);
    setFullscreen(true);
  }
}

void SdlGameWindow::setFullscreen(bool on) {
  if (!window_ || on == controls_.settings().fullscreen) return;
  if (takeFullscreen_) {
    takeFullscreen_(on);
    return;
  }
  // The desktop's resolution, letterboxed; leaving it gives the window back its size.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    report_.print(std::string("VELKARON: cannot switch to ") + (on ? "fullscreen" : "a window") + ": " + SDL_GetError());
    return;
  }
  controls_.shownFullscreen(on);
}

void SdlGameWindow::setSmooth(bool on) {
  controls_.shownSmooth(on);
  applyScaleMode();
}

void SdlGameWindow::applyScaleMode() {
  stripAllChanged();  // the life bar is scaled the new way
  const SDL_ScaleMode mode = controls_.settings().smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  for (SDL_Texture* t : {field_, life_})
    if (t) SDL_SetTextureScaleMode(t, mode);
}

void SdlGameWindow::dropTextsOnNewScale(double scale) {
  if (scale == textScale_) return;
  textScale_ = scale;
  // The strip's texts, the settings screen's and the marks are drawn again from the font at the
  // new size; fonts of sizes no longer shown are closed, so resizing a smooth window does not
  // pile them up.
  for (auto& t : labels_) SdlOverlays::drop(t);
  SdlOverlays::drop(command1_);
  dropSettingsTexts();
  overlays_.scaleChanged();
}

void SdlGameWindow::present(const WindowView& v) {
  if (!renderer_) return;
  const char* now = SDL_GetWindowTitle(window_);
  if (!v.caption.empty() && v.caption != now) SDL_SetWindowTitle(window_, std::string(v.caption).c_str());
  // The strip is drawn again only when something in it changed.
  if (v.command1Visible != command1Visible_) stripAllChanged();
  command1Visible_ = v.command1Visible;
  if (v.command1Text != shownCommand1_) {
    shownCommand1_.assign(v.command1Text);
    stripAllChanged();
  }

  // The play field's picture, unless it is the one the texture holds (paused, held) or the host
  // shows the field itself.
  if (v.field && !v.field->empty() && !layer_ && !(v.fieldAsShown && fieldUploaded_)) {
    SDL_UpdateTexture(field_, nullptr, v.field->row(0), v.field->width() * 4);
    fieldUploaded_ = true;
  }
  if (v.lifeBar && !v.lifeBar->empty()) {
    const size_t n = size_t(v.lifeBar->width()) * v.lifeBar->height();
    const uint32_t* px = v.lifeBar->row(0);
    if (lifeShown_.size() != n || !std::equal(px, px + n, lifeShown_.begin())) {
      lifeShown_.assign(px, px + n);
      SDL_UpdateTexture(life_, nullptr, px, v.lifeBar->width() * 4);
      stripChanged(Control::LifeBar);
    }
  }

  for (int k = 1; k <= 5; ++k)
    if (v.label[k] != shownLabels_[k]) {
      shownLabels_[k].assign(v.label[k]);
      stripChanged(labelControl(k));
    }
  pausedShown_ = v.paused;
  framePresented_ = true;
  composeFrame();
  if (!layer_) SDL_RenderPresent(renderer_);
}

void SdlGameWindow::composeFrame() {
  if (!framePresented_) {  // nothing shown yet: the empty client area
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, layer_ ? 0 : 255);
    SDL_RenderClear(renderer_);
    if (layer_) {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer_, &w, &h);
      layerChanged_ = SDL_Rect{0, 0, w, h};
      layerAll_ = true;
    }
    return;
  }
  // The client, scaled to fit the window with black borders around it; everything below is
  // placed in the client's own coordinates through rect().
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const Viewport before = vp_;
  vp_ = fitClient(outW, outH, kWidth, kHeight, controls_.settings().smooth);
  if (!(vp_ == before)) {
    stripAllChanged();
    layerAll_ = true;
  }
  dropTextsOnNewScale(vp_.scale);
  // The strip under the play field (ground, life bar, labels, button) changes seldom: it is
  // drawn into a picture of its own when it changes, and every frame copies that picture and
  // the play field, as many passes over the window as a bare frame needs. Without such a
  // picture (a renderer that cannot draw into textures) the strip is drawn every frame.
  static_assert(placeOf(Control::Field).x == 0 && placeOf(Control::Field).y == 0 &&
                    placeOf(Control::Field).w == kWidth,
                "the strip is the client below the play field");
  const ControlPlace& f = placeOf(Control::Field);
  const SDL_Rect field = rect(f.x, f.y, f.w, f.h);
  const SDL_Rect client = rect(0, 0, kWidth, kHeight);
  const SDL_Rect below{client.x, field.y + field.h, client.w, client.y + client.h - (field.y + field.h)};
  if (layer_) {
    composeLayer(below);
    return;
  }
  const bool cached = !drawStripDirectly && below.w > 0 && below.h > 0 && stripPicture(below);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (cached) SDL_RenderCopy(renderer_, strip_, nullptr, &below);
  else drawStrip();
  fieldCopy_.copy(renderer_, field_, f.w, f.h, vp_.enlarge, field);
  // Overlays come last, over the scaled frame.
  drawOverlays();
}

void SdlGameWindow::drawOverlays() {
  if (settingsOpen()) {  // the screen over the held game says enough: no pause mark
    drawSettings();
    return;
  }
  if (pausedShown_) overlays_.drawPauseMark(renderer_, vp_);
  if (controls_.levelMarkShown(SDL_GetTicks())) overlays_.drawLevelMark(renderer_, vp_, controls_.levelMark());
}

SDL_Point SdlGameWindow::outputPoint(int x, int y) const {
  const double density = pixelsPerPoint(window_, renderer_);
  return SDL_Point{static_cast<int>(x * density), static_cast<int>(y * density)};
}

}  // namespace velkaron
