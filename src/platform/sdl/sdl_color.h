// A colour of the game's palette as SDL takes it.
#pragma once
#include <SDL.h>

#include "platform/surface.h"

namespace velkaron {

inline SDL_Color sdlColor(int index) {
  const uint32_t c = paletteColor(index);
  return SDL_Color{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255};
}

}  // namespace velkaron
