// Keyboard and pads together: a key is held while any control holds it.
#include <gtest/gtest.h>

#include "platform/heldkeys.h"

using namespace velkaron;

TEST(HeldKeys, AKeyGoesUpOnlyWhenTheLastControlLetsGo) {
  HeldKeys k;
  const int64_t kb = HeldKeys::kKeyboard, dpad = HeldKeys::padControl(0, 11), stick = HeldKeys::padControl(0, 200),
                a = HeldKeys::padControl(0, 0), b = HeldKeys::padControl(0, 1), other = HeldKeys::padControl(1, 0);
  // {control, key, down, what the game hears}
  const struct {
    int64_t control;
    int key;
    bool down, heard;
  } steps[] = {
      {kb, 37, true, true},       // keyboard Left: down
      {dpad, 37, true, false},    // the pad's D-pad Left too: already down
      {kb, 37, false, false},     // keyboard lets go: the pad still holds it
      {stick, 37, true, false},   // the stick joins
      {dpad, 37, false, false},
      {stick, 37, false, true},   // the last one: up
      {a, 32, true, true},        // A and B both fire
      {b, 32, true, false},
      {a, 32, false, false},
      {other, 32, true, false},   // a second pad
      {b, 32, false, false},
      {other, 32, false, true},
      {kb, 32, false, false},     // letting go of what is not held changes nothing
      {kb, 38, true, true},
      {kb, 38, true, false},      // a second press of the same control changes nothing
      {kb, 38, false, true},
      {kb, 65, true, false},      // keys the game does not know are not held here
  };
  int n = 0;
  for (const auto& s : steps) {
    EXPECT_EQ(k.set(s.control, s.key, s.down), s.heard) << "step " << n;
    ++n;
  }
  EXPECT_FALSE(k.held(32));
  EXPECT_FALSE(k.held(37));
  EXPECT_FALSE(k.held(65));
}

TEST(HeldKeys, APadThatIsGoneLetsGoOfWhatOnlyItHeld) {
  HeldKeys k;
  k.set(HeldKeys::kKeyboard, 39, true);
  k.set(HeldKeys::padControl(3, 0), 39, true);
  k.set(HeldKeys::padControl(3, 0), 32, true);
  k.set(HeldKeys::padControl(3, 13), 40, true);
  k.set(HeldKeys::padControl(4, 13), 38, true);
  std::vector<int> up;
  k.releasePad(3, up);
  EXPECT_EQ(up, (std::vector<int>{32, 40}));  // Right is still held by the keyboard
  EXPECT_TRUE(k.held(39));
  EXPECT_TRUE(k.held(38));  // pad 4's
  up.clear();
  k.releasePad(3, up);
  EXPECT_TRUE(up.empty());
}

TEST(HeldKeys, LettingGoOfEverythingReleasesEachHeldKeyOnce) {
  HeldKeys k;
  k.set(HeldKeys::keyboardKey('z'), 32, true);
  k.set(HeldKeys::padControl(0, 0), 32, true);
  k.set(HeldKeys::kKeyboard, 40, true);
  k.set(HeldKeys::padControl(1, 11), 37, true);
  std::vector<int> up;
  k.releaseAll(up);
  EXPECT_EQ(up, (std::vector<int>{32, 37, 40}));
  for (int key : {32, 37, 38, 39, 40}) EXPECT_FALSE(k.held(key)) << key;
  // A release that comes afterwards is not heard, a new press is.
  EXPECT_FALSE(k.set(HeldKeys::padControl(0, 0), 32, false));
  EXPECT_TRUE(k.set(HeldKeys::kKeyboard, 40, true));
  up.clear();
  k.releaseAll(up);
  EXPECT_EQ(up, (std::vector<int>{40}));
}

TEST(HeldKeys, AFingerAndAKeyHoldTheSameKeyWithoutTakingItFromEachOther) {
  HeldKeys k;
  const int64_t right = HeldKeys::keyboardKey(1073741903), space = HeldKeys::keyboardKey(' '),
                pad = HeldKeys::padControl(0, 0), move = HeldKeys::touchControl(0), fire = HeldKeys::touchControl(1);
  // Every control is its own: no finger shares a control with a key or a pad's button.
  for (int64_t c : {right, space, pad, HeldKeys::keyboardKey(0x7fffffff), HeldKeys::padControl(0x7fffffff, 255)}) {
    EXPECT_NE(c, move);
    EXPECT_NE(c, fire);
  }
  const struct {
    int64_t control;
    int key;
    bool down, heard;
  } steps[] = {
      {right, 39, true, true},   // the keyboard holds Right
      {move, 39, true, false},   // the move pad slides to the right too
      {move, 39, false, false},  // the finger lifts: the keyboard still holds Right
      {move, 37, true, true},    // and slides left: Left and Right both held, as two keys can be
      {right, 39, false, true},
      {move, 37, false, true},
      {fire, 32, true, true},    // the fire button with a pad's A and the Space key
      {pad, 32, true, false},
      {space, 32, true, false},
      {fire, 32, false, false},
      {pad, 32, false, false},
      {space, 32, false, true},
  };
  int n = 0;
  for (const auto& s : steps) {
    EXPECT_EQ(k.set(s.control, s.key, s.down), s.heard) << "step " << n;
    ++n;
  }
  // A pad that goes takes none of the fingers' keys with it.
  k.set(move, 40, true);
  k.set(pad, 40, true);
  std::vector<int> up;
  k.releasePad(0, up);
  EXPECT_TRUE(up.empty());
  EXPECT_TRUE(k.held(40));
}
