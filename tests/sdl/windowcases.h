// The windows the window tests try: whole scales 1 to 3, a resized window that holds the client
// twice with borders, and a smooth one of another aspect.
#pragma once
#include <string>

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
