// The SDL backend's text on the info window's pages, from the shared fonts.
#pragma once
#include "platform/devices/text.h"
#include "platform/sdl/sdl_fonts.h"

namespace velkaron {

class SdlText : public TextDevice {
 public:
  explicit SdlText(SdlFonts& fonts) : fonts_(fonts) {}
  void draw(Surface& dst, int x, int y, const std::string& utf8, double points, int color) override;
  void size(const std::string& utf8, double points, int& w, int& h) override;
  int height(double points) override;

 private:
  SdlFonts& fonts_;
};

}  // namespace velkaron
