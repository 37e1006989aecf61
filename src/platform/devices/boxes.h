// Message boxes.
#pragma once
#include <string>

namespace velkaron {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // A message box. A system box returns when it is dismissed; where none can show, the message
  // shows in the game window as a panel, which is up from the next frame on until it is
  // dismissed: the frames of the game wait for it (shell/run.h).
  virtual void show(const std::string& caption, const std::string& text) = 0;
  // Whether a message panel is up, and one frame of it: its events (the game gets none but key
  // releases, after it) and its picture over the last frame.
  virtual bool panelUp() { return false; }
  virtual void panelFrame() {}
};

}  // namespace velkaron
