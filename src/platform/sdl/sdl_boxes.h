// The SDL backend's message boxes: the system's box, or where there is none a panel over the
// game window (sdl_panel.cpp).
#pragma once
#include <SDL.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/devices/boxes.h"
#include "platform/sdl/sdl_window.h"

namespace velkaron {

class SdlBoxes : public MessageBoxes {
 public:
  explicit SdlBoxes(SdlGameWindow& window) : window_(window) {}
  ~SdlBoxes() override = default;
  SdlBoxes(const SdlBoxes&) = delete;
  SdlBoxes& operator=(const SdlBoxes&) = delete;
  // Prints the message on stderr, then shows it in the system's box; where there is none, in a
  // panel over the game window (opened for it if need be). Skipped once the game is ending. A
  // message that comes while a panel is up waits for its dismissal, and all of this comes then.
  void show(const std::string& caption, const std::string& text) override;
  bool panelUp() override;
  void panelFrame() override;

 protected:
  // The system's message box (SDL's); non-zero when it could not be shown. VELKARON_MESSAGEBOX=window
  // skips it, so that every message shows in the game window.
  virtual int showSystemBox(const std::string& caption, const std::string& text);
  // The fallback: a panel over the last frame, up from the next frame on until Enter, Space,
  // Escape or a click on its OK dismisses it (sdl_panel.cpp); messages that come while one is up
  // follow it in turn. panelShown runs after each frame of it is drawn, before it is shown.
  void showMessagePanel(const std::string& caption, const std::string& text);
  // After a system box over the game window: its loss of focus to the box is not heard.
  void dropFocusLossOfABox();
  void dismissPanel();
  virtual void panelShown(const SDL_Rect& ok) { (void)ok; }
  struct Panel {
    std::string caption, text;
  };
  std::deque<Panel> panels_;          // the first one is up; the others wait their turn
  SDL_Rect panelOkRect_{0, 0, 0, 0};  // its OK where it was last drawn
  std::vector<SDL_Event> panelKept_;  // key releases: the game must still see them
  SdlGameWindow& window_;  // the panel is drawn by its overlays
};

}  // namespace velkaron
