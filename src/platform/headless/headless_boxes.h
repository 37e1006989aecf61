// The headless message boxes: noted in the event log ("msgbox CAPTION|TEXT"), dismissed at once.
#pragma once
#include "platform/devices/boxes.h"
#include "platform/headless/headless_world.h"

namespace velkaron {

class HeadlessBoxes : public MessageBoxes {
 public:
  explicit HeadlessBoxes(HeadlessWorld& world) : w_(world) {}
  void show(const std::string& caption, const std::string& text) override {
    w_.events.push_back("msgbox " + caption + "|" + text);
  }

 private:
  HeadlessWorld& w_;
};

}  // namespace velkaron
