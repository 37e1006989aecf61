// The headless text: no fonts here; pages keep their boxes and pictures, text is left out, and
// sizes are the estimate of 96 dots per inch.
#pragma once
#include "platform/devices/text.h"

namespace velkaron {

class HeadlessText : public TextDevice {
 public:
  void draw(Surface& dst, int x, int y, const std::string& utf8, double points, int color) override {
    (void)dst; (void)x; (void)y; (void)utf8; (void)points; (void)color;
  }
};

}  // namespace velkaron
