// Message boxes in the page: always the panel over the game window.
#include "web/page_platform.h"

namespace velkaron {

int PageBoxes::showSystemBox(const std::string& caption, const std::string& text) {
  (void)caption;
  (void)text;
  SDL_SetError("a web page has no message box of its own");
  return -1;
}

}  // namespace velkaron
