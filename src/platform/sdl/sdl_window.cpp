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
  for (auto& t : labels_) if (t.tex) SDL_DestroyTexture(t.tex);
  if (command1_.tex) SDL_DestroyTexture(command1_.tex);
  if (pauseMark_) SDL_DestroyTexture(pauseMark_);
  if (levelMark_.tex) SDL_DestroyTexture(levelMark_.tex);
  dropSettingsTexts();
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
    std::fprintf(stderr, "VELKARON: cannot open the window: %s\n", SDL_GetError());
    std::exit(1);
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
    std::fprintf(stderr, "VELKARON: cannot draw in the window: %s\n", SDL_GetError());
    std::exit(1);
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
  // The desktop's resolution, letterboxed; leaving it gives the window back its size.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    std::fprintf(stderr, "VELKARON: cannot switch to %s: %s\n", on ? "fullscreen" : "a window", SDL_GetError());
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
  if (info_) info_->setScaleMode(mode);
}

SDL_Rect SdlGameWindow::rect(int x, int y, int w, int h) const {
  SDL_Rect r;
  vp_.map(x, y, w, h, r.x, r.y, r.w, r.h);
  r.x -= origin_.x;
  r.y -= origin_.y;
  return r;
}

void SdlGameWindow::fillRect(SDL_Color c, int x, int y, int w, int h) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  const SDL_Rect r = rect(x, y, w, h);
  SDL_RenderFillRect(renderer_, &r);
}

void SdlGameWindow::dropTextsOnNewScale(double scale) {
  if (scale == textScale_) return;
  textScale_ = scale;
  // The strip's texts are drawn again from the font at the new size; fonts of sizes no longer
  // shown are closed, so resizing a smooth window does not pile them up.
  for (auto& t : labels_) {
    if (t.tex) SDL_DestroyTexture(t.tex);
    t = CachedText{};
  }
  if (command1_.tex) SDL_DestroyTexture(command1_.tex);
  command1_ = CachedText{};
  if (pauseMark_) SDL_DestroyTexture(pauseMark_);
  pauseMark_ = nullptr;
  if (levelMark_.tex) SDL_DestroyTexture(levelMark_.tex);
  levelMark_ = CachedText{};
  dropSettingsTexts();
  fonts_.closeAll();
}

SDL_Texture* SdlGameWindow::textTexture(SDL_Renderer* r, const std::string& text, double points, bool boldItalic,
                                      SDL_Color c) {
  TTF_Font* f = fonts_.font(points, boldItalic);
  if (!f || text.empty()) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), c);
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  return t;
}

void SdlGameWindow::updateText(SDL_Renderer* r, CachedText& c, const std::string& text, double points,
                             bool boldItalic, SDL_Color color) {
  if (c.text == text && c.points == points && (c.tex || text.empty())) return;
  if (c.tex) SDL_DestroyTexture(c.tex);
  c.tex = textTexture(r, text, points, boldItalic, color);
  c.text = text;
  c.points = points;
  if (c.tex) SDL_QueryTexture(c.tex, nullptr, nullptr, &c.w, &c.h);
}

void SdlGameWindow::drawLabel(SDL_Renderer* r, CachedText& c, const std::string& text, int x, int y, int w, int h,
                            bool framed, bool right) {
  // In client coordinates; lines one client pixel thick at every scale.
  if (framed) {
    // A sunken frame: dark on the top and left, light on the bottom and right.
    const SDL_Color dark = sdlColor(8), light = sdlColor(15);
    fillRect(dark, x, y, w, 1);
    fillRect(dark, x, y, 1, h);
    fillRect(light, x, y + h - 1, w, 1);
    fillRect(light, x + w - 1, y, 1, h);
  }
  updateText(r, c, text, 15.75 * vp_.scale, true, sdlColor(0));
  if (!c.tex) return;
  const SDL_Rect box = rect(x, y, w, h);
  const int tx = right ? box.x + box.w - int(std::lround(4 * vp_.scale)) - c.w : box.x + int(std::lround(2 * vp_.scale));
  SDL_Rect dst{tx, box.y + (box.h - c.h) / 2, c.w, c.h};
  // The text stays in its box, and in the part of the strip being drawn again.
  SDL_Rect clip = box;
  const bool part = stripClip_.w > 0;
  if (part && !SDL_IntersectRect(&box, &stripClip_, &clip)) return;
  SDL_RenderSetClipRect(r, &clip);
  SDL_RenderCopy(r, c.tex, nullptr, &dst);
  SDL_RenderSetClipRect(r, part ? &stripClip_ : nullptr);
}

int SdlGameWindow::lineWidth() const { return std::max(1, static_cast<int>(std::lround(vp_.scale))); }

void SdlGameWindow::drawButton(SDL_Renderer* r, CachedText& c, const std::string& text, int x, int y, int w, int h,
                             double points, int line) {
  // In window pixels, with edges `line` pixels wide: a raised face.
  const SDL_Color face = sdlColor(7), light = sdlColor(15), dark = sdlColor(8), black = sdlColor(0);
  auto box = [&](SDL_Color col, int bx, int by, int bw, int bh) {
    SDL_SetRenderDrawColor(r, col.r, col.g, col.b, 255);
    const SDL_Rect b{bx, by, bw, bh};
    SDL_RenderFillRect(r, &b);
  };
  const int t = line;
  box(face, x, y, w, h);
  box(light, x, y, w - t, t);
  box(light, x, y, t, h - t);
  box(black, x, y + h - t, w, t);
  box(black, x + w - t, y, t, h);
  box(dark, x + t, y + h - 2 * t, w - 2 * t, t);
  box(dark, x + w - 2 * t, y + t, t, h - 2 * t);
  updateText(r, c, text, points, false, sdlColor(0));
  if (!c.tex) return;
  SDL_Rect dst{x + (w - c.w) / 2, y + (h - c.h) / 2, c.w, c.h};
  SDL_RenderCopy(r, c.tex, nullptr, &dst);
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

  if (v.field && !v.field->empty()) SDL_UpdateTexture(field_, nullptr, v.field->row(0), v.field->width() * 4);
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
  SDL_RenderPresent(renderer_);
}

void SdlGameWindow::composeFrame() {
  if (!framePresented_) {  // nothing shown yet: the empty client area
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    return;
  }
  // The client, scaled to fit the window with black borders around it; everything below is
  // placed in the client's own coordinates through rect().
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const Viewport before = vp_;
  vp_ = fitClient(outW, outH, kWidth, kHeight, controls_.settings().smooth);
  if (!(vp_ == before)) stripAllChanged();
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
  const bool cached = !drawStripDirectly && below.w > 0 && below.h > 0 && stripPicture(below);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (cached) SDL_RenderCopy(renderer_, strip_, nullptr, &below);
  else drawStrip();
  fieldCopy_.copy(renderer_, field_, f.w, f.h, vp_.enlarge, field);
  // Overlays come last, over the scaled frame.
  drawOverlays();
}

void SdlGameWindow::stripChanged(const SDL_Rect& box) {
  if (stripPart_.w == 0) stripPart_ = box;
  else SDL_UnionRect(&stripPart_, &box, &stripPart_);
}

void SdlGameWindow::stripChanged(Control part) {
  const ControlPlace& p = placeOf(part);
  stripChanged(SDL_Rect{p.x, p.y, p.w, p.h});
}

bool SdlGameWindow::stripPicture(const SDL_Rect& below) {
  if (stripFailed_) return false;
  int w = 0, h = 0;
  if (strip_ && (SDL_QueryTexture(strip_, nullptr, nullptr, &w, &h) != 0 || w != below.w || h != below.h)) {
    SDL_DestroyTexture(strip_);
    strip_ = nullptr;
  }
  if (!strip_) {
    strip_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, below.w, below.h);
    if (!strip_) {
      stripFailed_ = true;
      return false;
    }
    SDL_SetTextureBlendMode(strip_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(strip_, SDL_ScaleModeNearest);  // copied pixel for pixel
    stripAllChanged();
  }
  if (stripPart_.w == 0) return true;
  if (SDL_SetRenderTarget(renderer_, strip_) != 0) {
    SDL_DestroyTexture(strip_);
    strip_ = nullptr;
    stripFailed_ = true;
    return false;
  }
  // Drawn where it lies in the window, moved by the strip's corner into its own picture.
  origin_ = SDL_Point{below.x, below.y};
  // The whole strip is drawn as always, but only the pixels of the part that changed (the score,
  // mostly), and one client pixel round it for rounding at any scale, are written.
  stripClip_ = rect(stripPart_.x - 1, stripPart_.y - 1, stripPart_.w + 2, stripPart_.h + 2);
  SDL_RenderSetClipRect(renderer_, &stripClip_);
  drawStrip();
  stripClip_ = SDL_Rect{0, 0, 0, 0};
  SDL_RenderSetClipRect(renderer_, nullptr);
  origin_ = SDL_Point{0, 0};
  SDL_SetRenderTarget(renderer_, nullptr);
  stripPart_ = SDL_Rect{0, 0, 0, 0};
  return true;
}

void SdlGameWindow::drawStrip() {
  // The button-face ground under the whole client, then every part but the play field.
  fillRect(sdlColor(7), 0, 0, kWidth, kHeight);
  for (const ControlPlace& p : kWindowLayout) {
    const SDL_Rect r = rect(p.x, p.y, p.w, p.h);
    switch (p.control) {
      case Control::Field:
        break;
      case Control::LifeBar:
        lifeCopy_.copy(renderer_, life_, p.w, p.h, vp_.enlarge, r);
        break;
      case Control::Command1:
        if (command1Visible_)
          drawButton(renderer_, command1_, shownCommand1_, r.x, r.y, r.w, r.h, 9 * vp_.scale, lineWidth());
        break;
      default: {
        const int k = labelNumber(p.control);
        drawLabel(renderer_, labels_[k], shownLabels_[k], p.x, p.y, p.w, p.h, p.framed, p.right);
        break;
      }
    }
  }
}

void SdlGameWindow::drawOverlays() {
  if (settingsOpen()) {  // the screen over the held game says enough: no pause mark
    drawSettings();
    return;
  }
  if (pausedShown_) drawPauseMark();
  if (controls_.levelMarkShown(SDL_GetTicks())) drawLevelMark();
}

void SdlGameWindow::drawLevelMark() {
  // White letters and a bar of ten steps on a dark band in the play field's top left corner,
  // drawn from the font at the window's scale.
  const PlayerControls::LevelMark& level = controls_.levelMark();
  updateText(renderer_, levelMark_, level.text, 13 * vp_.scale, false, SDL_Color{255, 255, 255, 255});
  const SDL_Rect band = rect(8, 8, 150, level.steps < 0 ? 28 : 42);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 176);
  SDL_RenderFillRect(renderer_, &band);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (levelMark_.tex) {
    const SDL_Rect text = rect(16, 12, 0, 20);
    const SDL_Rect dst{text.x, text.y + (text.h - levelMark_.h) / 2, levelMark_.w, levelMark_.h};
    SDL_RenderCopy(renderer_, levelMark_.tex, nullptr, &dst);
  }
  for (int k = 0; k < 10 && level.steps >= 0; ++k)
    fillRect(k < level.steps ? SDL_Color{255, 255, 255, 255} : SDL_Color{80, 80, 80, 255}, 16 + 13 * k, 36, 11, 8);
}

void SdlGameWindow::drawPauseMark() {
  // A steady mark in the middle of the play field: white letters on a dark band, drawn from the
  // font at the window's scale.
  if (!pauseMark_) {
    pauseMark_ = textTexture(renderer_, "PAUSE", 27 * vp_.scale, true, SDL_Color{255, 255, 255, 255});
    if (pauseMark_) SDL_QueryTexture(pauseMark_, nullptr, nullptr, &pauseW_, &pauseH_);
  }
  const SDL_Rect band = rect(0, 225 - 30, 600, 60);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 176);
  SDL_RenderFillRect(renderer_, &band);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (!pauseMark_) {  // no font: a plain white frame still says the game holds
    const SDL_Color white{255, 255, 255, 255};
    fillRect(white, 240, 205, 120, 2);
    fillRect(white, 240, 243, 120, 2);
    return;
  }
  SDL_Rect dst{band.x + (band.w - pauseW_) / 2, band.y + (band.h - pauseH_) / 2, pauseW_, pauseH_};
  SDL_RenderCopy(renderer_, pauseMark_, nullptr, &dst);
}

}  // namespace velkaron
