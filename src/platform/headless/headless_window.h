// The headless game window: nothing is shown; its events come from the world's queue.
#pragma once
#include "platform/devices/gamewindow.h"
#include "platform/headless/headless_world.h"

namespace velkaron {

class HeadlessWindow : public GameWindow {
 public:
  explicit HeadlessWindow(HeadlessWorld& world) : w_(world) {}
  void show(const WindowView& v) override;
  bool pollEvent(InputEvent& ev) override;
  void present(const WindowView& v) override { (void)v; }
  bool decodeSheetsLater() const override { return w_.sheetsLater; }

 protected:
  HeadlessWorld& w_;
};

}  // namespace velkaron
