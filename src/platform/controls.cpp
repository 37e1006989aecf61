/*
 * Keeps the player's window and sound settings and marks each one the player changed while
 * playing. Volume keys, chosen volumes and the mute pass the volumes in effect to the sound-level
 * callback, which gets 0 for both while muted.
 */
#include "platform/controls.h"

#include <algorithm>

namespace velkaron {

void PlayerControls::configure(const WindowSettings& s, bool scaleGiven, int maxScale) {
  settings_ = s;
  scaleGiven_ = scaleGiven;
  maxScale_ = maxScale;
  tellSoundLevels();
}

void PlayerControls::resizedToScale(int scale) {
  // An unchanged scale is not marked as changed.
  if (scale == settings_.scale) return;
  settings_.scale = scale;
  changed_.scale = true;
}

void PlayerControls::playerSwitched(KeyAction action) {
  if (action == KeyAction::Smooth) changed_.smooth = true;
  if (action == KeyAction::Fullscreen) changed_.fullscreen = true;
}

void PlayerControls::volumeKey(KeyAction action, uint32_t now) {
  if (action == KeyAction::Mute) {
    muted_ = !muted_;
    level_.text = muted_ ? "MUTE" : "SOUND ON";
    level_.steps = -1;
  } else {
    const bool music = action == KeyAction::MusicDown || action == KeyAction::MusicUp;
    const bool up = action == KeyAction::MusicUp || action == KeyAction::EffectsUp;
    int& volume = music ? settings_.musicVolume : settings_.effectsVolume;
    // Rounds to the nearest ten before stepping, so 67 becomes 70 and then 80 going up; the result
    // stays within 0..100.
    volume = std::clamp((volume + 5) / 10 * 10 + (up ? 10 : -10), 0, 100);
    muted_ = false;  // a volume key brings the sound back
    level_.text = (music ? "MUSIC " : "EFFECTS ") + std::to_string(volume);
    level_.steps = volume / 10;
    changed_.volumes = true;
  }
  level_.until = now + 1500;
  // An `until` of 0 means no mark is shown, so a deadline landing on 0 after the clock wraps is
  // moved to 1.
  if (level_.until == 0) level_.until = 1;
  tellSoundLevels();
}

void PlayerControls::keysChosen(const KeyMap& keys, std::vector<std::pair<std::string, std::string>> entries) {
  keys_ = keys;
  settings_.keys = std::move(entries);
  changed_.keys = true;
}

void PlayerControls::volumesChosen(int music, int effects) {
  settings_.musicVolume = music;
  settings_.effectsVolume = effects;
  muted_ = false;
  changed_.volumes = true;
  tellSoundLevels();
}

// For example, with `until` at 5 after a wrap and `now` at 0xFFFFFFF0, the signed difference is
// negative, so the mark is still shown.
bool PlayerControls::levelMarkShown(uint32_t now) const {
  // Unsigned arithmetic: right across the wrap of the clock.
  return level_.until != 0 && static_cast<int32_t>(now - level_.until) < 0;
}

void PlayerControls::setSoundLevels(std::function<void(int music, int effects)> tell) {
  soundLevels_ = std::move(tell);
  tellSoundLevels();
}

void PlayerControls::tellSoundLevels() const {
  if (soundLevels_)
    soundLevels_(muted_ ? 0 : settings_.musicVolume, muted_ ? 0 : settings_.effectsVolume);
}

}  // namespace velkaron
