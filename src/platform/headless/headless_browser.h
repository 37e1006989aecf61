// The headless web browser: an address opened is noted in the event log ("browse URL"), or its
// failure when the world says no browser works ("browse-failed URL").
#pragma once
#include "platform/devices/browser.h"
#include "platform/headless/headless_world.h"

namespace velkaron {

class HeadlessBrowser : public Browser {
 public:
  explicit HeadlessBrowser(HeadlessWorld& world) : w_(world) {}
  bool open(const std::string& url, std::string& error) override {
    if (!w_.browserWorks) {
      error = "no web browser";
      w_.events.push_back("browse-failed " + url);
      return false;
    }
    w_.events.push_back("browse " + url);
    return true;
  }

 private:
  HeadlessWorld& w_;
};

}  // namespace velkaron
