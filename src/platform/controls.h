// The player's controls around the game, whatever window shows it: how the window is shown
// (scale, fullscreen, smooth scaling), the volumes of the music and the effects with their steps
// and the mute, the keys and pad buttons with what each does, and which of the settings the
// player changed while playing (only those are kept for the next start). The window does what
// they say in its own way; nothing here knows how.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/keymap.h"
#include "platform/windowsettings.h"

namespace velkaron {

class PlayerControls {
 public:
  // How the window is to be shown, before it opens: the settings with the command line over
  // them. `scaleGiven`: the scale was asked for on the command line and is kept even when the
  // window does not fit the screen. No scale goes past `maxScale`.
  void configure(const WindowSettings& s, bool scaleGiven, int maxScale);
  const WindowSettings& settings() const { return settings_; }
  bool scaleGiven() const { return scaleGiven_; }
  int maxScale() const { return maxScale_; }

  // What the player changed while playing (F11 or Alt+Enter, F10, resizing the window, the
  // volume keys).
  struct Changed {
    bool scale = false, fullscreen = false, smooth = false, volumes = false, keys = false;
  };
  const Changed& changed() const { return changed_; }

  // The player's keys and buttons.
  void setKeys(const KeyMap& keys) { keys_ = keys; }
  const KeyMap& keys() const { return keys_; }
  // Keys the player chose while playing, with the [keys] entries that make them.
  void keysChosen(const KeyMap& keys, std::vector<std::pair<std::string, std::string>> entries);

  // What the window got: the scale it opened at, fullscreen switched (by the player or not).
  void shownAtScale(int scale) { settings_.scale = scale; }
  void shownFullscreen(bool on) { settings_.fullscreen = on; }
  void shownSmooth(bool on) { settings_.smooth = on; }
  // The player's own changes: the window resized to a whole multiple (kept when it differs),
  // fullscreen or smooth scaling switched by a key.
  void resizedToScale(int scale);
  void playerSwitched(KeyAction action);

  // The volume keys: a step of ten, or the mute of both (until the program ends); `now` in
  // milliseconds of the window's clock starts the level mark's 1.5 s.
  void volumeKey(KeyAction action, uint32_t now);
  bool muted() const { return muted_; }
  // Volumes the player chose while playing (the mute ends).
  void volumesChosen(int music, int effects);
  // The level mark, for a moment after a volume key: "MUSIC 70" with ten steps (7 lit), or
  // "MUTE" without a bar (steps -1).
  struct LevelMark {
    std::string text;
    int steps = -1;
    uint32_t until = 0;  // the clock's milliseconds when it goes; 0: none shown
  };
  const LevelMark& levelMark() const { return level_; }
  bool levelMarkShown(uint32_t now) const;

  // Where the volume levels go (the music and the effects, 0..100; both 0 while muted): told at
  // once, whenever the settings are given or a volume key changes them, and by tellSoundLevels
  // (a new sound device).
  void setSoundLevels(std::function<void(int music, int effects)> tell);
  void tellSoundLevels() const;

 private:
  WindowSettings settings_;
  bool scaleGiven_ = false;
  int maxScale_ = 1;
  Changed changed_;
  KeyMap keys_;
  bool muted_ = false;
  LevelMark level_;
  std::function<void(int, int)> soundLevels_;
};

}  // namespace velkaron
