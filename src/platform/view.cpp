/*
 * Composes the game window's client area: the field and life-bar pictures are copied onto a plain
 * ground at their kWindowLayout places.
 */
#include "platform/view.h"

namespace velkaron {

Surface composeWindow(const WindowView& v) {
  Surface out(kClientWidth, kClientHeight, paletteColor(7));
  for (const ControlPlace& p : kWindowLayout) {
    // Labels and the info button have no picture here, so they are skipped.
    const Surface* picture = p.control == Control::Field ? v.field : p.control == Control::LifeBar ? v.lifeBar : nullptr;
    if (picture) bitblt(out, p.x, p.y, p.w, p.h, *picture, 0, 0, Rop::Copy);
  }
  return out;
}

}  // namespace velkaron
