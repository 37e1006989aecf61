// Helpers of the boss tests: a data folder whose effects can be played (so the event log shows
// them), and the event log read from a mark on.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "support/fixture.h"
#include "support/media.h"

namespace velkaron::bosstest {

// The small fixture folder with the ten effects added; removed again when it goes out of scope
// (the pictures take tens of megabytes).
struct DataDir {
  std::string path;
  fixture::RemoveAtEnd removal{path};
  explicit DataDir(const std::string& tag) : path(fixture::makeDataDir(tag)) {
    fixture::addEffects(path, fixture::silentWav());
  }
  operator const std::string&() const { return path; }  // NOLINT(google-explicit-constructor)
};

// One such folder for every test of the process that leaves the files as they are.
inline const std::string& sharedDataDir() {
  static const DataDir d("bosses");
  return d.path;
}

// The events logged from index `from` on.
inline std::vector<std::string> eventsFrom(const fixture::HeadlessGame& h, size_t from) {
  return std::vector<std::string>(h.platform.events.begin() + static_cast<long>(from), h.platform.events.end());
}

}  // namespace velkaron::bosstest
