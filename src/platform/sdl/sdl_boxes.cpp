#include "platform/sdl/sdl_boxes.h"

#include <cstdio>
#include <cstdlib>

#include "platform/sdl/sdl_signals.h"
#include "platform/wrap.h"

namespace velkaron {

void SdlBoxes::show(const std::string& caption, const std::string& text) {
  if (!panels_.empty()) {  // its turn comes when the panel up now is dismissed
    panels_.push_back(Panel{caption, text});
    return;
  }
  window_.report().print(caption + ": " + text);
  if (quitRequested()) return;
  if (showSystemBox(caption, text) == 0) return;
  if (quitRequested()) return;  // the box was ended by a termination request
  window_.report().print(std::string("VELKARON: no message box (") + SDL_GetError() +
                         "); the message is shown in the game window");
  showMessagePanel(caption, text);
}

void SdlBoxes::dropFocusLossOfABox() {
  // The box took the focus from the game window: that is no player leaving the game, and the
  // loss heard now would pause play; only a loss to another program is heard. SDL hears a loss
  // of focus on X11 200 ms after the window system told it (a loss and a gain within them are
  // none), so the window's events are taken in for 300 ms before the loss is dropped.
  const Uint32 until = SDL_GetTicks() + 300;
  do {
    SDL_PumpEvents();
    SDL_Delay(10);
  } while (!SDL_TICKS_PASSED(SDL_GetTicks(), until));
  SDL_PumpEvents();
  SDL_FilterEvents(
      [](void*, SDL_Event* e) {
        return e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_FOCUS_LOST ? 0 : 1;
      },
      nullptr);
}

int SdlBoxes::showSystemBox(const std::string& caption, const std::string& text) {
  if (const char* where = std::getenv("VELKARON_MESSAGEBOX"); where && std::string(where) == "window") {
    SDL_SetError("VELKARON_MESSAGEBOX=window");
    return -1;
  }
  beginSystemBox();
  // The system's box is as wide as the text's longest line: the text in lines at a readable width.
  const int shown =
      SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), boxText(text).c_str(), window_.sdlWindow());
  endSystemBox();
  if (window_.sdlWindow()) dropFocusLossOfABox();
  return shown;
}

}  // namespace velkaron
