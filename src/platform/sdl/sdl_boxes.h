// The SDL backend's message boxes: the system's box, or where there is none a panel over the
// game window (sdl_panel.cpp).
#pragma once
#include <SDL.h>

#include <string>

#include "platform/devices/boxes.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_window.h"

namespace velkaron {

class SdlBoxes : public MessageBoxes {
 public:
  SdlBoxes(SdlGameWindow& window, SdlFonts& fonts) : window_(window), fonts_(fonts) {}
  ~SdlBoxes() override;
  SdlBoxes(const SdlBoxes&) = delete;
  SdlBoxes& operator=(const SdlBoxes&) = delete;
  // Prints the message on stderr, then shows it in the system's box; where there is none, in a
  // panel over the game window (opened for it if need be). Skipped once the game is ending.
  void show(const std::string& caption, const std::string& text) override;

 protected:
  // The system's message box (SDL's); non-zero when it could not be shown. VELKARON_MESSAGEBOX=window
  // skips it, so that every message shows in the game window.
  virtual int showSystemBox(const std::string& caption, const std::string& text);
  // The fallback: a modal panel over the last frame, dismissed by Enter, Space, Escape or a click
  // on its OK. panelShown runs after each frame of it is drawn, before it is shown.
  void showMessagePanel(const std::string& caption, const std::string& text);
  void drawMessagePanel(const std::string& caption, const std::string& text, SDL_Rect& ok);
  virtual void panelShown(const SDL_Rect& ok) { (void)ok; }
  SdlGameWindow& window_;
  SdlFonts& fonts_;
  SdlGameWindow::CachedText panelOk_;  // the panel's OK
};

}  // namespace velkaron
