// The web browser.
#pragma once
#include <string>

namespace velkaron {

class Browser {
 public:
  virtual ~Browser() = default;
  // Opens the address in the player's browser; false when no browser can be started, with the reason.
  virtual bool open(const std::string& url, std::string& error) = 0;
};

}  // namespace velkaron
