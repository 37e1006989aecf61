// The SDL backend's clock: SDL's millisecond counter and its sleep.
#pragma once
#include <SDL.h>

#include "platform/devices/timer.h"

namespace velkaron {

class SdlTimer : public Timer {
 public:
  uint32_t ticks() override { return SDL_GetTicks(); }
  void sleep(uint32_t ms) override { SDL_Delay(ms); }
};

}  // namespace velkaron
