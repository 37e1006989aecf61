#include "platform/sdl/sdl_boxes.h"

#include <cstdio>
#include <cstdlib>

#include "platform/sdl/sdl_signals.h"

namespace velkaron {

SdlBoxes::~SdlBoxes() {
  if (panelOk_.tex) SDL_DestroyTexture(panelOk_.tex);
}

void SdlBoxes::show(const std::string& caption, const std::string& text) {
  if (!panels_.empty()) {  // its turn comes when the panel up now is dismissed
    panels_.push_back(Panel{caption, text});
    return;
  }
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
  if (quitRequested()) return;
  if (showSystemBox(caption, text) == 0) return;
  if (quitRequested()) return;  // the box was ended by a termination request
  std::fprintf(stderr, "VELKARON: no message box (%s); the message is shown in the game window\n", SDL_GetError());
  showMessagePanel(caption, text);
}

int SdlBoxes::showSystemBox(const std::string& caption, const std::string& text) {
  if (const char* where = std::getenv("VELKARON_MESSAGEBOX"); where && std::string(where) == "window") {
    SDL_SetError("VELKARON_MESSAGEBOX=window");
    return -1;
  }
  beginSystemBox();
  const int shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), text.c_str(), window_.sdlWindow());
  endSystemBox();
  return shown;
}

}  // namespace velkaron
