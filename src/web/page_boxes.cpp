// Message boxes in the page: always the panel over the game window, drawn into the page's layer
// over the play field (page_screen.cpp).
#include "web/page_platform.h"

namespace velkaron {

int PageBoxes::showSystemBox(const std::string& caption, const std::string& text) {
  (void)caption;
  (void)text;
  SDL_SetError("a web page has no message box of its own");
  return -1;
}

void PageBoxes::panelFrame() {
  // The panel dims all under it: the layer is drawn whole for it, and again once it is gone.
  page_.makeLayer();
  window_.layerAllChanged();
  SdlBoxes::panelFrame();
  if (!panelUp()) window_.layerAllChanged();
}

PageBoxes* PageBoxes::current = nullptr;

void PageBoxes::panelShown(const SDL_Rect& ok) {
  ok_ = ok;
  page_.showLayer();
}

bool PageBoxes::pressAt(int x, int y) {
  const SDL_Point p{x, y};
  if (!panelUp() || !SDL_PointInRect(&p, &ok_)) return false;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = SDL_GetWindowID(window_.sdlWindow());
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = SDLK_RETURN;
  e.key.keysym.scancode = SDL_SCANCODE_RETURN;
  SDL_PushEvent(&e);
  return true;
}

}  // namespace velkaron
