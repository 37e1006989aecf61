// The headless info window: the game composes its pages, nothing shows them.
#pragma once
#include "platform/devices/infowindow.h"

namespace velkaron {

class HeadlessInfo : public InfoScreen {
 public:
  void present(const InfoView& v) override { (void)v; }
};

}  // namespace velkaron
