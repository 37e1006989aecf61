// The event log: a note for every thing the game asks of the world ("write score.txt", "exit",
// "music play", ...). The simulator prints it and tests compare it; the window keeps none.
#pragma once
#include <string>

namespace velkaron {

class EventLog {
 public:
  virtual ~EventLog() = default;
  virtual void note(const std::string& line) = 0;
};

}  // namespace velkaron
