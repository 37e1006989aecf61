// The status strip of the game window: the client but the play field (ground, life bar,
// labels, info button), drawn into a picture of its own again only where it changed.
#include <algorithm>
#include <cmath>

#include "platform/sdl/sdl_color.h"
#include "platform/sdl/sdl_window.h"

namespace velkaron {

namespace {

constexpr int kWidth = kClientWidth, kHeight = kClientHeight;

}  // namespace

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
  SDL_SetRenderTarget(renderer_, layer_);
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
          overlays_.drawButton(renderer_, command1_, shownCommand1_, r.x, r.y, r.w, r.h, 9 * vp_.scale, lineWidth());
        break;
      default: {
        const int k = labelNumber(p.control);
        drawLabel(renderer_, labels_[k], shownLabels_[k], p.x, p.y, p.w, p.h, p.framed, p.right);
        break;
      }
    }
  }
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
  overlays_.updateText(r, c, text, 15.75 * vp_.scale, true, sdlColor(0));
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

}  // namespace velkaron
