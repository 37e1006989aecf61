// The message panel: where the system cannot show a message box, the message shows in the game
// window, over the last frame, as a small dialog of its own (a caption bar, the text, an OK
// button). It is drawn by the window layer at the window's scale, never into the game's
// pictures, and the game waits for it as it waits for a box: while it is up the driver runs its
// frames instead of the game's.
#include <algorithm>
#include <vector>

#include "platform/sdl/sdl_boxes.h"
#include "platform/sdl/sdl_signals.h"
#include "platform/wrap.h"

namespace velkaron {

namespace {

bool dismisses(SDL_Keycode key) {
  return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE || key == SDLK_ESCAPE;
}

}  // namespace

void SdlBoxes::drawMessagePanel(const std::string& caption, const std::string& text, SDL_Rect& ok) {
  SDL_Renderer* r = window_.renderer();
  // The window's scale: the client area of 600 x 510 as it fills the window's output.
  int outW = kClientWidth, outH = kClientHeight;
  SDL_GetRendererOutputSize(r, &outW, &outH);
  const double scale = std::max(0.25, std::min(outW / double(kClientWidth), outH / double(kClientHeight)));
  auto px = [&](double v) { return static_cast<int>(v * scale + 0.5); };

  const int w = px(440), pad = px(12), barH = px(24), buttonW = px(80), buttonH = px(26);
  TTF_Font* textFont = fonts_.font(10 * scale, false);
  TTF_Font* captionFont = fonts_.font(10 * scale, false);
  const std::vector<std::string> lines = wrapMessage(text, w - 2 * pad, [&](const std::string& s) {
    int tw = 0, th = 0;
    return textFont && TTF_SizeUTF8(textFont, s.c_str(), &tw, &th) == 0 ? tw : 0;
  });
  const int lineH = textFont ? TTF_FontLineSkip(textFont) : px(16);
  const int textH = std::min<int>(static_cast<int>(lines.size()) * lineH, outH - barH - buttonH - 4 * pad);
  const int h = barH + pad + textH + pad + buttonH + pad;
  const int x = (outW - w) / 2, y = std::max(0, (outH - h) / 2);

  // The frame under the panel is dimmed, the panel is the face colour with a raised border.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 96);
  SDL_RenderFillRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  const SDL_Rect panel{x, y, w, h};
  SDL_SetRenderDrawColor(r, 192, 192, 192, 255);
  SDL_RenderFillRect(r, &panel);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderDrawRect(r, &panel);
  const SDL_Rect bar{x + 2, y + 2, w - 4, barH - 2};
  SDL_SetRenderDrawColor(r, 0, 0, 128, 255);
  SDL_RenderFillRect(r, &bar);

  auto put = [&](TTF_Font* f, const std::string& s, int tx, int ty, SDL_Color c, const SDL_Rect* clip) {
    if (!f || s.empty()) return;
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), c);
    if (!surf) return;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surf);
    const SDL_Rect dst{tx, ty, surf->w, surf->h};
    SDL_FreeSurface(surf);
    if (!tex) return;
    if (clip) SDL_RenderSetClipRect(r, clip);
    SDL_RenderCopy(r, tex, nullptr, &dst);
    if (clip) SDL_RenderSetClipRect(r, nullptr);
    SDL_DestroyTexture(tex);
  };
  const int captionH = captionFont ? TTF_FontHeight(captionFont) : 0;
  put(captionFont, caption, bar.x + pad / 2, bar.y + (bar.h - captionH) / 2, SDL_Color{255, 255, 255, 255}, &bar);
  const SDL_Rect textArea{x + pad, y + barH + pad, w - 2 * pad, textH};
  for (size_t k = 0; k < lines.size(); ++k) {
    const int ty = textArea.y + static_cast<int>(k) * lineH;
    if (ty >= textArea.y + textArea.h) break;
    put(textFont, lines[k], textArea.x, ty, SDL_Color{0, 0, 0, 255}, &textArea);
  }
  ok = SDL_Rect{x + (w - buttonW) / 2, y + h - pad - buttonH, buttonW, buttonH};
  window_.drawButton(r, panelOk_, "OK", ok.x, ok.y, ok.w, ok.h, 9 * scale);
}

void SdlBoxes::showMessagePanel(const std::string& caption, const std::string& text) {
  // Without a display no one could see or dismiss it: the message stays on stderr alone.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver.empty() || driver == "dummy" || driver == "offscreen") return;
  window_.open("VELKARON");
  if (!window_.renderer()) return;
  SDL_ShowWindow(window_.sdlWindow());
  SDL_RaiseWindow(window_.sdlWindow());
  panels_.push_back(Panel{caption, text});
}

bool SdlBoxes::panelUp() {
  // A termination request dismisses every message; the game closes after them.
  while (!panels_.empty() && quitRequested()) dismissPanel();
  return !panels_.empty();
}

void SdlBoxes::dismissPanel() {
  panels_.pop_front();
  panelOkRect_ = SDL_Rect{0, 0, 0, 0};
  for (SDL_Event& e : panelKept_) SDL_PushEvent(&e);
  panelKept_.clear();
  // The messages that came while it was up, in turn, each as it would have come after the one
  // before it: on stderr, then in a box, else in the next panel.
  std::deque<Panel> waiting;
  waiting.swap(panels_);
  while (!waiting.empty() && panels_.empty()) {
    const Panel next = waiting.front();
    waiting.pop_front();
    show(next.caption, next.text);
  }
  panels_.insert(panels_.end(), waiting.begin(), waiting.end());
  // The game's frame comes back at its next present.
}

void SdlBoxes::panelFrame() {
  if (!panelUp()) return;
  SDL_Window* const window = window_.sdlWindow();
  SDL_Renderer* const renderer = window_.renderer();
  SDL_Event e;
  bool done = false;
  while (!done && SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        requestQuit();  // dismissed, and the game closes after it
        done = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE && e.window.windowID == SDL_GetWindowID(window)) {
          requestQuit();
          done = true;
        }
        break;
      case SDL_KEYDOWN:
        if (e.key.windowID == SDL_GetWindowID(window) && dismisses(e.key.keysym.sym)) done = true;
        break;
      case SDL_KEYUP:
        panelKept_.push_back(e);
        break;
      case SDL_MOUSEBUTTONDOWN: {
        if (e.button.windowID != SDL_GetWindowID(window) || e.button.button != SDL_BUTTON_LEFT) break;
        // Window coordinates to output pixels (they differ on high-density displays).
        int winW = 1, winH = 1, outW = 1, outH = 1;
        SDL_GetWindowSize(window, &winW, &winH);
        SDL_GetRendererOutputSize(renderer, &outW, &outH);
        const SDL_Point p{e.button.x * outW / std::max(1, winW), e.button.y * outH / std::max(1, winH)};
        if (SDL_PointInRect(&p, &panelOkRect_)) done = true;
        break;
      }
      default:
        break;
    }
  }
  if (done) {
    dismissPanel();
    return;
  }
  window_.composeFrame();
  drawMessagePanel(panels_.front().caption, panels_.front().text, panelOkRect_);
  panelShown(panelOkRect_);
  SDL_RenderPresent(renderer);
}

}  // namespace velkaron
