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

// The browser of a playback: the recording's visits to web pages open none.
class NoBrowser : public Browser {
 public:
  bool open(const std::string& url, std::string& error) override {
    (void)url;
    (void)error;
    return true;
  }
};

}  // namespace velkaron
