// One key state for the game's keys (Space and the four arrows) fed by several devices: the
// keyboard, any number of game controllers and a page's touch controls, each with several controls that may hold the
// same key (a pad's D-pad and its stick, its four face buttons). A key is down while any
// control holds it; the game hears a key go down when the first control takes it and go up
// when the last one lets it go, exactly as if the presses came from one keyboard.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace velkaron {

class HeldKeys {
 public:
  // A control of a device: the keyboard is kKeyboard; a pad's controls are padControl(id, n).
  static constexpr int64_t kKeyboard = -1;
  // One key of the keyboard (an SDL key code), when several keys may hold the same game key.
  static int64_t keyboardKey(int32_t keycode) { return kKeyboard - 1 - static_cast<int64_t>(keycode); }
  static int64_t padControl(int32_t padId, int control) { return static_cast<int64_t>(padId) * 256 + control; }
  // An on-screen control of a touch screen (n: 0 the move pad, 1 the fire button, ...): below
  // every keyboard key, so that a finger and a key never share a control.
  static int64_t touchControl(int n) { return kTouch - n; }

  // `control` takes or lets go of the game key `key` (32, 37..40); true when the merged key
  // changed (the game hears it), false when another control still holds it or nothing changed.
  bool set(int64_t control, int key, bool down);
  // Whether any control holds the key.
  bool held(int key) const;
  // A device is gone: every key that only its controls held goes up; the keys are appended to
  // `released` in the order 32, 37, 38, 39, 40.
  void releasePad(int32_t padId, std::vector<int>& released);
  // Every control lets go (the game stops hearing its keys for a while): the keys that were
  // held are appended to `released` in the order 32, 37, 38, 39, 40.
  void releaseAll(std::vector<int>& released);

 private:
  static constexpr int64_t kTouch = -(int64_t(1) << 40);
  static int slot(int key);  // 0..4, -1 for a key the game does not know
  std::array<std::vector<int64_t>, 5> holders_;
};

}  // namespace velkaron
