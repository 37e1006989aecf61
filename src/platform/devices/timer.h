// The clock and the wait between frames.
#pragma once
#include <cstdint>

namespace velkaron {

class Timer {
 public:
  virtual ~Timer() = default;
  // Milliseconds since some start, unsigned and wrapping.
  virtual uint32_t ticks() = 0;
  // A wait that sleeps.
  virtual void sleep(uint32_t ms) = 0;
};

}  // namespace velkaron
