// The windows the window tests try: whole scales 1 to 3, a resized window that holds the client
// twice with borders, and a smooth one of another aspect; and the frame they show.
#pragma once
#include <string>

#include "platform/view.h"

struct WindowCase {
  int scale;
  bool smooth;
  int resizeW, resizeH;  // 0: the window as made
  std::string name() const {
    return "scale " + std::to_string(scale) + (smooth ? " smooth " : " ") + std::to_string(resizeW);
  }
};

inline const WindowCase kWindowCases[] = {
    {1, false, 0, 0}, {2, false, 0, 0}, {3, false, 0, 0}, {1, false, 1300, 1100}, {1, true, 1000, 600}};

// A frame of play as the window tests show it: `field` and `life` with the strip's usual texts.
inline velkaron::WindowView stripView(const velkaron::Surface& field, const velkaron::Surface& life,
                                      const char* caption) {
  velkaron::WindowView v;
  v.field = &field;
  v.lifeBar = &life;
  v.caption = caption;
  v.label[1] = "0";
  v.label[2] = "SCORE";
  v.label[3] = "LIFE";
  v.label[4] = "50000";
  v.label[5] = "HI-SCORE";
  return v;
}
