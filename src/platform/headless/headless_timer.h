// The headless clock: virtual, it advances only when the game waits.
#pragma once
#include "platform/devices/timer.h"
#include "platform/headless/headless_world.h"

namespace velkaron {

class HeadlessTimer : public Timer {
 public:
  explicit HeadlessTimer(HeadlessWorld& world) : w_(world) {}
  uint32_t ticks() override { return w_.clock; }
  void sleep(uint32_t ms) override { w_.clock += ms > 0 ? ms : 1; }

 private:
  HeadlessWorld& w_;
};

}  // namespace velkaron
