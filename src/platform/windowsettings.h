// How the game window is shown: its scale, fullscreen and smooth scaling; and what the player set
// with the window's own keys: the volumes of the music and the effects, and the keys themselves.
// The settings file keeps them from one start to the next (app/settings.h); the window is handed
// them as they are.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace velkaron {

struct WindowSettings {
  int scale = 0;  // the window client is scale x 600 x 510; 0: not chosen (the desktop's own scale)
  bool fullscreen = false;
  bool smooth = false;  // fill the window smoothly instead of whole multiples
  int musicVolume = 100, effectsVolume = 100;  // 0..100; 100 is the mix as it always was
  // The [keys] section as the player wrote it: "name" and "key, key, ..." in file order (the
  // SDL window makes its keys of them, platform/sdl/sdl_keymap.h, and says what is wrong with
  // an entry).
  std::vector<std::pair<std::string, std::string>> keys{};
  bool operator==(const WindowSettings& o) const {
    return scale == o.scale && fullscreen == o.fullscreen && smooth == o.smooth && musicVolume == o.musicVolume &&
           effectsVolume == o.effectsVolume && keys == o.keys;
  }
  bool operator!=(const WindowSettings& o) const { return !(*this == o); }
};

}  // namespace velkaron
