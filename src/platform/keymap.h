// The player's keys: which keyboard keys and pad buttons do what in the game window. The
// game itself hears only its five keys (the arrows and Space); everything else here is the
// window's own (pause, fullscreen, smooth scaling, the volumes). Keys are SDL key codes and
// buttons SDL's game controller buttons, named in the settings file by SDL's own names ("Left",
// "W", "Space", "Return", "F11", "-"; "a", "dpup", "start"; platform/sdl/sdl_keymap.h reads them).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace velkaron {

enum class KeyAction {
  Up, Down, Left, Right, Fire,  // the game's own keys
  Pause, Fullscreen, Smooth,
  MusicDown, MusicUp, EffectsDown, EffectsUp, Mute,
};
constexpr int kKeyActions = 13;

struct KeyMap {
  std::array<std::vector<int32_t>, kKeyActions> keys;  // SDL key codes of each action
  std::array<std::vector<int>, kKeyActions> buttons;   // pad buttons of each action

  // Today's keys with WASD beside the arrows, Z and Enter beside Space, the volume keys
  // (- and = for the music, [ and ] for the effects, M mutes all); the pad's D-pad, A B X Y
  // for fire and Start for the pause.
  static KeyMap defaults();
  // The action of a key or a button; -1 when it has none.
  int actionOfKey(int32_t key) const;
  int actionOfButton(int button) const;
  bool operator==(const KeyMap& o) const { return keys == o.keys && buttons == o.buttons; }
};

// The game's key (kSpace, kLeft ...) of one of its own actions; 0 for the others.
int gameKeyOf(KeyAction action);

// The name of an action's keys in the settings file ("up", "fire", "music_down") and of its pad
// buttons ("pad_up", "pad_fire").
std::string keysEntryName(KeyAction action);
std::string buttonsEntryName(KeyAction action);

}  // namespace velkaron
