// How the game window is shown: its scale, fullscreen and smooth scaling. The settings file
// keeps them from one start to the next (app/settings.h); the window is handed them as they are.
#pragma once

namespace velkaron {

struct WindowSettings {
  int scale = 0;  // the window client is scale x 600 x 510; 0: not chosen (the desktop's own scale)
  bool fullscreen = false;
  bool smooth = false;  // fill the window smoothly instead of whole multiples
  bool operator==(const WindowSettings& o) const {
    return scale == o.scale && fullscreen == o.fullscreen && smooth == o.smooth;
  }
  bool operator!=(const WindowSettings& o) const { return !(*this == o); }
};

}  // namespace velkaron
