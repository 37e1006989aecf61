// The game window for a host that shows the play field itself (a web page hands the field's
// pixels to the browser, which scales them on the screen): everything else the window shows
// (the strip, the marks, the message panel, the settings screen) is drawn into a layer of the
// client's size on the screen, again only where it changed.
#include <string>

#include "platform/sdl/sdl_window.h"

namespace velkaron {

void SdlGameWindow::drawAroundFieldInto(SDL_Texture* layer) {
  layer_ = layer;
  layerAll_ = true;
  layerChanged_ = SDL_Rect{0, 0, 0, 0};
  if (renderer_) SDL_SetRenderTarget(renderer_, layer);
}

void SdlGameWindow::composeLayer(const SDL_Rect& below) {
  // The marks over the field as they are to be drawn now; a change of them draws all again.
  const bool level = controls_.levelMarkShown(SDL_GetTicks());
  const std::string marks =
      settingsOpen() ? "S"
                     : std::string(pausedShown_ ? "P" : "-") +
                           (level ? "L" + controls_.levelMark().text + "|" + std::to_string(controls_.levelMark().steps)
                                  : std::string());
  // The settings screen changes with every key: drawn whole while it is open.
  if (marks != layerMarks_ || settingsOpen()) layerAll_ = true;
  layerMarks_ = marks;
  // The part of the strip that changes, in the layer's pixels (one client pixel round it).
  SDL_Rect part{0, 0, 0, 0};
  if (stripPart_.w > 0) {
    const SDL_Rect changed = rect(stripPart_.x - 1, stripPart_.y - 1, stripPart_.w + 2, stripPart_.h + 2);
    if (!SDL_IntersectRect(&changed, &below, &part)) part = SDL_Rect{0, 0, 0, 0};
  }
  const bool cached = !drawStripDirectly && below.w > 0 && below.h > 0 && stripPicture(below);
  if (layerAll_) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);  // clear: the field shows through
    SDL_RenderClear(renderer_);
    if (cached) SDL_RenderCopy(renderer_, strip_, nullptr, &below);
    else drawStrip();
    drawOverlays();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    layerChanged_ = SDL_Rect{0, 0, w, h};
    layerAll_ = false;
  } else if (part.w > 0) {
    if (cached) {
      const SDL_Rect from{part.x - below.x, part.y - below.y, part.w, part.h};
      SDL_RenderCopy(renderer_, strip_, &from, &part);
    } else {
      SDL_RenderSetClipRect(renderer_, &part);
      drawStrip();
      SDL_RenderSetClipRect(renderer_, nullptr);
    }
    layerChanged_ = part;
  } else {
    layerChanged_ = SDL_Rect{0, 0, 0, 0};
  }
}

}  // namespace velkaron
