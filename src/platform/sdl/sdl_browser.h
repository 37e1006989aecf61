// The SDL backend's web browser: the player's own, through SDL_OpenURL.
#pragma once
#include "platform/devices/browser.h"

namespace velkaron {

class SdlBrowser : public Browser {
 public:
  bool open(const std::string& url, std::string& error) override;
};

}  // namespace velkaron
