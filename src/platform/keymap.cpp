/*
 * Finds the action a pressed key or pad button belongs to by scanning each action's list in enum
 * order, gives the game's key code for its five own actions, and builds settings entry names from
 * one table indexed by action number.
 */
#include "platform/keymap.h"

#include <algorithm>

#include "platform/keys.h"

namespace velkaron {

namespace {

// Indexed by int(KeyAction), so its order must follow the enum's.
const char* const kNames[kKeyActions] = {"up",    "down",       "left",     "right",      "fire",
                                         "pause", "fullscreen", "smooth",   "music_down", "music_up",
                                         "effects_down", "effects_up", "mute"};

}  // namespace

int KeyMap::actionOfKey(int32_t key) const {
  for (int a = 0; a < kKeyActions; ++a)
    if (std::count(keys[a].begin(), keys[a].end(), key)) return a;
  return -1;
}

int KeyMap::actionOfButton(int button) const {
  for (int a = 0; a < kKeyActions; ++a)
    if (std::count(buttons[a].begin(), buttons[a].end(), button)) return a;
  return -1;
}

int gameKeyOf(KeyAction action) {
  switch (action) {
    case KeyAction::Fire: return kSpace;
    case KeyAction::Left: return kLeft;
    case KeyAction::Up: return kUp;
    case KeyAction::Right: return kRight;
    case KeyAction::Down: return kDown;
    default: return 0;
  }
}

std::string keysEntryName(KeyAction action) { return kNames[int(action)]; }
std::string buttonsEntryName(KeyAction action) { return std::string("pad_") + kNames[int(action)]; }

}  // namespace velkaron
