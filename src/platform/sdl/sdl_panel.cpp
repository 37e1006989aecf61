// The message panel: where the system cannot show a message box, the message shows in the game
// window, over the last frame, as a small dialog of its own (a caption bar, the text, an OK
// button). It is drawn by the window layer at the window's scale, never into the game's
// pictures, and the game waits for it as it waits for a box: while it is up the driver runs its
// frames instead of the game's.
#include "platform/sdl/sdl_boxes.h"
#include "platform/sdl/sdl_signals.h"
#include "platform/wrap.h"

namespace velkaron {

namespace {

bool dismisses(SDL_Keycode key) {
  return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE || key == SDLK_ESCAPE;
}

}  // namespace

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
        // Window points to output pixels (they differ on high-density displays).
        const SDL_Point p = window_.outputPoint(e.button.x, e.button.y);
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
  window_.overlays().drawMessagePanel(renderer, panels_.front().caption, panels_.front().text, panelOkRect_);
  panelShown(panelOkRect_);
  window_.showComposed();
}

}  // namespace velkaron
