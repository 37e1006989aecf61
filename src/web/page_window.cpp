// The game window in the page: SDL's, with the page's presses, the touch controls' keys and the
// info window's events after SDL's, a page hidden (another tab, the browser minimised) taken as
// the focus lost, which pauses play, and the page's settings buttons, which open the settings
// screen as Esc does. What it shows is drawn by page_screen.cpp.
#include <emscripten.h>

#include <deque>

#include "web/page_platform.h"

namespace velkaron {

namespace {

// What the page's touch controls did since the game last took its events: a control took or
// let go of a key, or the pause button was pressed.
struct Touch {
  int control = 0;  // 0 the move pad, 1 the fire button
  int key = 0;      // 0: the pause button
  bool down = false;
};

std::deque<Touch>& touches() {
  static std::deque<Touch> pending;
  return pending;
}

// A key or a pad was used: the touch controls step aside until the next touch.
EM_JS(void, pageKeyUsed, (), {
  if (typeof velkaronControls !== "undefined") velkaronControls.keyUsed();
});

}  // namespace

PageGameWindow::PageGameWindow(SdlGameWindow& sdl, PageInfo& info) : sdl_(sdl), info_(info) {
  SDL_AddEventWatch(&PageGameWindow::watch, this);
  current = this;
}

PageGameWindow::~PageGameWindow() {
  SDL_DelEventWatch(&PageGameWindow::watch, this);
  if (current == this) current = nullptr;
  sdl_.drawAroundFieldInto(nullptr);
  if (layer_) SDL_DestroyTexture(layer_);
}

int PageGameWindow::watch(void* self, SDL_Event* e) {
  if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN)
    static_cast<PageGameWindow*>(self)->hidden_ = true;
  return 1;
}

bool PageGameWindow::pollEvent(InputEvent& ev) {
  // The settings screen pauses play as it opens and lets it go on as it closes: those pauses are
  // the screen's, not a key's.
  const bool screenBefore = sdl_.settingsOpen();
  if (sdl_.pollEvent(ev)) {
    const bool screens = screenBefore || sdl_.settingsOpen();
    if ((ev.kind == InputEvent::Kind::KeyDown && ev.window == 1) || (ev.kind == InputEvent::Kind::Pause && !screens))
      pageKeyUsed();
    return true;
  }
  if (hidden_) {
    hidden_ = false;
    ev = InputEvent{};
    ev.kind = InputEvent::Kind::FocusLost;
    return true;
  }
  if (!presses_.empty()) {
    ev = presses_.front();
    presses_.pop_front();
    return true;
  }
  // The touch controls hold the game's keys in the window's one set of held keys, beside the
  // keyboard and the pads: the game hears a key when the set changes, as from any key. The
  // settings screen, while open, takes its presses on the picture and nothing of them.
  while (!touches().empty()) {
    const Touch t = touches().front();
    touches().pop_front();
    ev = InputEvent{};
    if (sdl_.settingsOpen()) continue;
    if (t.key == 0) {
      ev.kind = InputEvent::Kind::Pause;
      return true;
    }
    if (sdl_.holdKey(HeldKeys::touchControl(t.control), t.key, t.down)) {
      ev.kind = t.down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
      ev.key = t.key;
      ev.window = 1;
      return true;
    }
  }
  return info_.nextEvent(ev);
}

void PageGameWindow::touch(int control, int key, bool down) {
  if (control < 0 || control > 1) return;
  if (key != 0 && key != kSpace && key != kLeft && key != kUp && key != kRight && key != kDown) return;
  touches().push_back(Touch{control, key, down});
}

}  // namespace velkaron

// Called by the page (velkaron-page.js, velkaron-controls.js).
extern "C" {
EMSCRIPTEN_KEEPALIVE void velkaron_settings() {
  if (velkaron::PageGameWindow::current) velkaron::PageGameWindow::current->openSettings();
}
EMSCRIPTEN_KEEPALIVE void velkaron_touch_key(int control, int key, int down) {
  velkaron::PageGameWindow::touch(control, key, down != 0);
}
EMSCRIPTEN_KEEPALIVE void velkaron_touch_pause() { velkaron::PageGameWindow::touch(0, 0, true); }
}
