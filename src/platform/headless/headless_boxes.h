// The headless message boxes: noted in the event log ("msgbox CAPTION|TEXT"), dismissed at once,
// or, when the world asks for panels, up as a panel until Space dismisses it.
#pragma once
#include <deque>

#include "platform/devices/boxes.h"
#include "platform/headless/headless_world.h"

namespace velkaron {

class HeadlessBoxes : public MessageBoxes {
 public:
  explicit HeadlessBoxes(HeadlessWorld& world) : w_(world) {}
  void show(const std::string& caption, const std::string& text) override;
  bool panelUp() override { return !w_.panelsUp.empty(); }
  // One frame of the panel: the queued input is taken; Space dismisses it, key releases and a
  // close are kept for the game, every other input is lost, as in the window.
  void panelFrame() override;

 private:
  HeadlessWorld& w_;
  std::deque<InputEvent> keptForGame_;  // what a panel takes for the game, until it is dismissed
};

}  // namespace velkaron
