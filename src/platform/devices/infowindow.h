// The info window, the second window: the game composes its client area (platform/view.h).
#pragma once
#include "platform/view.h"

namespace velkaron {

class InfoScreen {
 public:
  virtual ~InfoScreen() = default;
  // Opens, shows or closes it, as the view says.
  virtual void present(const InfoView& v) = 0;
};

}  // namespace velkaron
