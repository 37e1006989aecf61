// How a device tells its host what went wrong, instead of printing or ending the program
// itself: the host hands every device its two calls, shows what they say as it sees fit and
// chooses the exit status.
// - print: a line for the player about something the device goes on without (no controllers,
//   no font, a track that cannot be played);
// - fail: a failure the device cannot go on from (no display, no window). The host ends the
//   program; when the call returns instead, the device stays usable and does nothing.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>

namespace velkaron {

// A device failed (HostReport::fail); thrown by the standard report's fail for the host to
// catch where it started its devices.
struct DeviceFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct HostReport {
  std::function<void(const std::string& line)> print;
  std::function<void(const std::string& line)> fail;
  // Both on the standard error, each line flushed; fail then throws DeviceFailure.
  static HostReport standardError();
};

}  // namespace velkaron
