// The headless event log: the world's list of events.
#pragma once
#include "platform/devices/eventlog.h"
#include "platform/headless/headless_world.h"

namespace velkaron {

class HeadlessLog : public EventLog {
 public:
  explicit HeadlessLog(HeadlessWorld& world) : w_(world) {}
  void note(const std::string& line) override { w_.events.push_back(line); }

 private:
  HeadlessWorld& w_;
};

}  // namespace velkaron
