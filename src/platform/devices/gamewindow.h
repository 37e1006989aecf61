// The game window: shown from the views the shell builds (platform/view.h), and the events the
// window system delivers between two frames.
#pragma once
#include "platform/keys.h"
#include "platform/view.h"

namespace velkaron {

// An event the window system delivers between two frames.
struct InputEvent {
  // Pause: the player's pause key (P, Pause, a pad's Start) toggles the pause. FocusLost: the game
  // window lost the keyboard focus to another program.
  enum class Kind { None, KeyDown, KeyUp, Button, MouseDown, CloseGame, CloseInfo, Pause, FocusLost };
  Kind kind = Kind::None;
  int key = 0;       // KeyDown/KeyUp: a Key, 0 for other keys
  int x = 0, y = 0;  // MouseDown: page position in the info window
  int window = 1;    // 1 the game window, 2 the info window
  const char* button = "";  // Button: the control's name ("Command1" ... "Command5")
};

class GameWindow {
 public:
  virtual ~GameWindow() = default;
  // Makes the window visible (start-up).
  virtual void show(const WindowView& v) = 0;
  // The next event for the game, of either window; false when there is none.
  virtual bool pollEvent(InputEvent& ev) = 0;
  // Shows the play field, the status strip and the caption, and the pause mark while paused.
  virtual void present(const WindowView& v) = 0;
  // Whether start-up may leave the pixels of the common sheets to a thread of their own that
  // decodes them once the first frame is shown (shell/sheets.cpp): the window does. Tests and the
  // simulator decode them at start-up, in order, so that a run goes the same way every time.
  virtual bool decodeSheetsLater() const { return false; }
};

}  // namespace velkaron
