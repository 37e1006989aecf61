// The game window in the page: SDL's, with the info window's events after SDL's, a page hidden
// (another tab, the browser minimised) taken as the focus lost, which pauses play, and the
// page's settings button, which opens the settings screen as Esc does.
#include <emscripten.h>

#include "web/page_platform.h"

namespace velkaron {

namespace {

SdlGameWindow* shown = nullptr;  // the game window the page's settings button opens the screen of

}  // namespace

PageGameWindow::PageGameWindow(SdlGameWindow& sdl, PageInfo& info) : sdl_(sdl), info_(info) {
  SDL_AddEventWatch(&PageGameWindow::watch, this);
  shown = &sdl_;
}

PageGameWindow::~PageGameWindow() {
  SDL_DelEventWatch(&PageGameWindow::watch, this);
  shown = nullptr;
}

int PageGameWindow::watch(void* self, SDL_Event* e) {
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN)
    static_cast<PageGameWindow*>(self)->hidden_ = true;
  return 1;
}

bool PageGameWindow::pollEvent(InputEvent& ev) {
  if (sdl_.pollEvent(ev)) return true;
  if (hidden_) {
    hidden_ = false;
    ev = InputEvent{};
    ev.kind = InputEvent::Kind::FocusLost;
    return true;
  }
  return info_.nextEvent(ev);
}

}  // namespace velkaron

// Called by the page (velkaron-page.js).
extern "C" {
EMSCRIPTEN_KEEPALIVE void velkaron_settings() {
  if (velkaron::shown) velkaron::shown->openSettings();
}
}
