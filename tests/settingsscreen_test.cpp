// The settings screen as the player works it: its items in their order, moving and changing,
// binding keys and pad buttons (a key another action held moves, Delete gives the defaults back,
// the screen's own keys cannot be taken), and clicks and taps on its rows and arrows.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/settingsscreen.h"

using namespace velkaron;
using Move = SettingsScreen::Move;

namespace {

// Keys by small codes of our own: letters are their letter, the rest below.
enum : int32_t { kUpArrow = 1, kDownArrow, kLeftArrow, kRightArrow, kSpaceKey, kReturn, kP, kEsc, kF11, kComma };
// Pad buttons go by codes of the test's own as well; kPadBack is reserved in makeScreen, and
// kPadLB is held by no action, so it serves as a stray button.
enum : int { kPadA = 0, kPadB = 1, kPadBack = 4, kPadStart = 6, kPadLB = 9, kDpadUp = 11 };

// Both the screen's defaults and the start values come from here, so Reset and Delete can be
// checked against it. Fire holds three keys and two buttons, which the cases that take a key or
// button from Fire rely on, and Music down (row 8) holds none.
KeyMap testDefaults() {
  KeyMap m;
  m.keys[int(KeyAction::Up)] = {kUpArrow, 'W'};
  m.keys[int(KeyAction::Down)] = {kDownArrow, 'S'};
  m.keys[int(KeyAction::Left)] = {kLeftArrow, 'A'};
  m.keys[int(KeyAction::Right)] = {kRightArrow, 'D'};
  m.keys[int(KeyAction::Fire)] = {kSpaceKey, 'Z', kReturn};
  m.keys[int(KeyAction::Pause)] = {kP};
  m.keys[int(KeyAction::Fullscreen)] = {kF11};
  m.keys[int(KeyAction::Mute)] = {'M'};
  m.buttons[int(KeyAction::Up)] = {kDpadUp};
  m.buttons[int(KeyAction::Fire)] = {kPadA, kPadB};
  m.buttons[int(KeyAction::Pause)] = {kPadStart};
  return m;
}

// Letters name themselves; any code not in the table, kComma among them, gets an empty name, and
// the key cases expect the screen to refuse such a key with a message of its own.
std::string keyName(int32_t k) {
  static const std::map<int32_t, std::string> names = {
      {kUpArrow, "Up"}, {kDownArrow, "Down"}, {kLeftArrow, "Left"}, {kRightArrow, "Right"}, {kSpaceKey, "Space"},
      {kReturn, "Return"}, {kP, "P"}, {kEsc, "Escape"}, {kF11, "F11"}};
  if (k >= 'A' && k <= 'Z') return std::string(1, char(k));
  const auto it = names.find(k);
  return it == names.end() ? "" : it->second;  // the comma cannot be written in a list
}

// Unknown codes give an empty name, as in keyName.
std::string buttonName(int b) {
  static const std::map<int, std::string> names = {{kPadA, "A"},         {kPadB, "B"},     {kPadBack, "Back"},
                                                   {kPadStart, "Start"}, {kPadLB, "LB"}, {kDpadUp, "D-pad up"}};
  const auto it = names.find(b);
  return it == names.end() ? "" : it->second;
}

// Escape and the pad's Back are reserved here, so the tests expect any attempt to bind them to be
// refused.
SettingsScreen makeScreen() {
  SettingsScreen::Setup s;
  s.defaults = testDefaults();
  s.keyName = keyName;
  s.buttonName = buttonName;
  s.reservedKeys = {kEsc};
  s.reservedButtons = {kPadBack};
  return SettingsScreen(s);
}

// Only the keys are set; every other field keeps the default of ScreenValues, which the tests
// expect to be effects volume 100, Sharp scaling and fullscreen off.
ScreenValues startValues() {
  ScreenValues v;
  v.keys = testDefaults();
  return v;
}

std::vector<std::string> labels(const SettingsScreen& s) {
  std::vector<std::string> l;
  for (const auto& r : s.rows()) l.push_back(r.label);
  return l;
}

// The screen opened on the list of keys (or of buttons) with the cursor on `action`.
SettingsScreen onAction(KeyAction action, bool pad, const ScreenValues& v = startValues()) {
  SettingsScreen s = makeScreen();
  s.open(v);
  // Relies on each Item value being the index of its row on the main page (Keys 4, Pad buttons 5),
  // and on Choose opening the list with the cursor on row 0, so that int(action) Downs then land
  // on that action's row.
  for (int i = 0; i < int(pad ? SettingsScreen::Item::PadButtons : SettingsScreen::Item::Keys); ++i) s.move(Move::Down);
  s.move(Move::Choose);
  for (int i = 0; i < int(action); ++i) s.move(Move::Down);
  return s;
}

}  // namespace

TEST(SettingsScreen, ItsItemsComeInTheirOrderAndTheCursorGoesRound) {
  SettingsScreen s = makeScreen();
  EXPECT_FALSE(s.isOpen());
  s.open(startValues());
  EXPECT_TRUE(s.isOpen());
  EXPECT_EQ(s.title(), "SETTINGS");
  EXPECT_EQ(labels(s), (std::vector<std::string>{"Music volume", "Effects volume", "Scaling", "Fullscreen", "Keys",
                                                 "Pad buttons", "Reset to defaults", "Close"}));
  EXPECT_EQ(s.cursor(), 0);
  s.move(Move::Up);
  // Up from the first of the eight rows wraps round to the last, row 7.
  EXPECT_EQ(s.cursor(), 7);
  s.move(Move::Down);
  // Two Downs from row 7 go 7 → 0 → 1.
  s.move(Move::Down);
  EXPECT_EQ(s.cursor(), 1);
  // The rows lie one under the other inside the panel, and only the values have arrows.
  const auto rows = s.rows();
  for (size_t r = 0; r < rows.size(); ++r) {
    const auto& b = rows[r].box;
    EXPECT_GE(b.y, SettingsScreen::kPanel.y);
    // 30 pixels at the foot of the panel are kept free for the bottom line.
    EXPECT_LE(b.y + b.h, SettingsScreen::kPanel.y + SettingsScreen::kPanel.h - 30) << "room for the bottom line";
    if (r > 0) {
      // Each row starts exactly where the one above ends, with no gap.
      EXPECT_EQ(b.y, rows[r - 1].box.y + rows[r - 1].box.h);
    }
    // Only the first four rows (both volumes, Scaling, Fullscreen) get a less arrow of non-zero
    // width.
    EXPECT_EQ(rows[r].less.w > 0, r < 4) << rows[r].label;
  }
  // The lists of keys and buttons: every action in the order of the settings file, then Back.
  const std::vector<std::string> actions = {"Up",       "Down",         "Left",       "Right",      "Fire",
                                            "Pause",    "Fullscreen",   "Smooth scaling", "Music down", "Music up",
                                            "Effects down", "Effects up", "Mute",       "Back"};
  SettingsScreen k = onAction(KeyAction::Up, false);
  EXPECT_EQ(k.title(), "KEYS");
  EXPECT_EQ(labels(k), actions);
  // Row 4 is Fire; its keys are named in the order they are bound and joined by ", ".
  EXPECT_EQ(k.rows()[4].value, "Space, Z, Return");
  EXPECT_EQ(k.rows()[8].value, "-") << "an action without keys";
  EXPECT_LE(k.rows().back().box.y + k.rows().back().box.h, SettingsScreen::kPanel.y + SettingsScreen::kPanel.h - 30);
  SettingsScreen p = onAction(KeyAction::Up, true);
  EXPECT_EQ(p.title(), "PAD BUTTONS");
  EXPECT_EQ(labels(p), actions);
  EXPECT_EQ(p.rows()[4].value, "A, B");
}

TEST(SettingsScreen, LeftAndRightChangeTheValuesAndChooseOpensCloseAndResets) {
  SettingsScreen s = makeScreen();
  ScreenValues v = startValues();
  v.musicVolume = 85;  // a level a hand-written file may give
  s.open(v);
  // changed and sample are what move returns for that step; the four values after them are the
  // screen's values expected once it is done.
  struct Step {
    Move move;
    bool changed, sample;
    int music, effects;
    bool smooth, fullscreen;
  } steps[] = {
      {Move::Left, true, false, 80, 100, false, false},   // to the step of ten below
      {Move::Right, true, false, 90, 100, false, false},
      {Move::Right, true, false, 100, 100, false, false},
      {Move::Right, false, false, 100, 100, false, false},  // at the top
      {Move::Choose, false, false, 100, 100, false, false},  // a volume changes by its arrows only
      {Move::Down, false, false, 100, 100, false, false},
      {Move::Right, false, true, 100, 100, false, false},   // the effect sounds even at the top
      {Move::Left, true, true, 100, 90, false, false},
      {Move::Down, false, false, 100, 90, false, false},
      {Move::Right, true, false, 100, 90, true, false},     // Scaling: Smooth
      {Move::Choose, true, false, 100, 90, false, false},   // Sharp again
      {Move::Down, false, false, 100, 90, false, false},
      {Move::Left, true, false, 100, 90, false, true},      // Fullscreen on
  };
  // n numbers the steps in the failure messages.
  int n = 0;
  for (const Step& st : steps) {
    const auto d = s.move(st.move);
    EXPECT_EQ(d.changed, st.changed) << "step " << n;
    EXPECT_EQ(d.sample, st.sample) << "step " << n;
    EXPECT_FALSE(d.closed);
    EXPECT_EQ(s.values().musicVolume, st.music) << "step " << n;
    EXPECT_EQ(s.values().effectsVolume, st.effects) << "step " << n;
    EXPECT_EQ(s.values().smooth, st.smooth) << "step " << n;
    EXPECT_EQ(s.values().fullscreen, st.fullscreen) << "step " << n;
    ++n;
  }
  EXPECT_EQ(s.rows()[0].value, "100");
  EXPECT_EQ(s.rows()[1].value, "90");
  EXPECT_EQ(s.rows()[3].value, "On");
  // Effects down to nothing and no further.
  for (int i = 0; i < 12; ++i) {
    // From Fullscreen (row 3) two Ups reach Effects, Left lowers it by ten, and two Downs go back;
    // nine rounds take 90 to 0, and the other three check that it stays there.
    s.move(Move::Up);
    s.move(Move::Up);
    s.move(Move::Left);
    s.move(Move::Down);
    s.move(Move::Down);
  }
  EXPECT_EQ(s.values().effectsVolume, 0);

  // Reset to defaults brings every value back; a second time changes nothing.
  s.move(Move::Down);
  s.move(Move::Down);
  s.move(Move::Down);
  // The cursor was on Fullscreen, row 3, so the three Downs reach row 6.
  ASSERT_EQ(labels(s)[s.cursor()], "Reset to defaults");
  // Kept so that the check below proves the reset really had something to undo.
  ScreenValues changedKeys = s.values();
  EXPECT_TRUE(s.move(Move::Choose).changed);
  EXPECT_EQ(s.values(), startValues());
  // The values are already the defaults, so a second reset reports no change.
  EXPECT_FALSE(s.move(Move::Choose).changed);
  EXPECT_NE(changedKeys, startValues());

  // Close closes, as Esc does.
  s.move(Move::Down);
  // The Down took the cursor to row 7, Close.
  auto d = s.move(Move::Choose);
  EXPECT_TRUE(d.closed);
  EXPECT_FALSE(s.isOpen());
  s.open(startValues());
  EXPECT_EQ(s.cursor(), 0) << "opened anew on its first item";
  s.move(Move::Down);
  // Move::Close is what Esc gives; on the main page it closes just as the Close row does.
  d = s.move(Move::Close);
  EXPECT_TRUE(d.closed);
  EXPECT_FALSE(s.isOpen());
  EXPECT_FALSE(s.move(Move::Right).changed) << "a closed screen changes nothing";
}

TEST(SettingsScreen, AKeyBecomesOneOfTheActionsKeysAndMovesFromTheActionThatHadIt) {
  // changed and message are what the key is expected to give; after lists only the actions whose
  // keys a case checks.
  struct Case {
    const char* what;
    KeyAction action;
    int32_t key;
    bool changed;
    std::string message;
    std::vector<std::pair<KeyAction, std::vector<int32_t>>> after;
  } cases[] = {
      {"a free key joins the action's keys", KeyAction::Fire, 'X', true, "X is a key of Fire now",
       {{KeyAction::Fire, {kSpaceKey, 'Z', kReturn, 'X'}}}},
      {"a key another action held moves", KeyAction::Pause, kSpaceKey, true, "Space moved from Fire to Pause",
       {{KeyAction::Pause, {kP, kSpaceKey}}, {KeyAction::Fire, {'Z', kReturn}}}},
      {"the last key of an action moves, and the line says so", KeyAction::Fire, kF11, true,
       "F11 moved from Fullscreen to Fire; Fullscreen has none now",
       {{KeyAction::Fire, {kSpaceKey, 'Z', kReturn, kF11}}, {KeyAction::Fullscreen, {}}}},
      {"a key the action has already", KeyAction::Up, 'W', false, "W is already a key of Up",
       {{KeyAction::Up, {kUpArrow, 'W'}}}},
      {"the key that opens the screen stays its own", KeyAction::Fire, kEsc, false,
       "Escape opens and works this screen and stays so", {{KeyAction::Fire, {kSpaceKey, 'Z', kReturn}}}},
      {"a key the settings file cannot name", KeyAction::Fire, kComma, false,
       "That key cannot be kept in the settings file", {{KeyAction::Fire, {kSpaceKey, 'Z', kReturn}}}},
  };
  for (const Case& c : cases) {
    // A fresh screen per case, so that no case sees the bindings another left.
    SettingsScreen s = onAction(c.action, false);
    EXPECT_EQ(s.waiting(), SettingsScreen::Waiting::None) << c.what;
    EXPECT_FALSE(s.key('X').changed) << "no key is taken before the action is chosen";
    s.move(Move::Choose);
    EXPECT_EQ(s.waiting(), SettingsScreen::Waiting::Key) << c.what;
    EXPECT_EQ(s.rows()[int(c.action)].value, "Press a key") << c.what;
    // The wait is for a key, so a pad button changes nothing.
    EXPECT_FALSE(s.button(kPadLB).changed) << "a pad button is no key";
    const auto d = s.key(c.key);
    EXPECT_EQ(d.changed, c.changed) << c.what;
    EXPECT_EQ(s.waiting(), SettingsScreen::Waiting::None) << c.what;
    EXPECT_EQ(s.message(), c.message) << c.what;
    // The outcome of a key is also what the bottom line shows.
    EXPECT_EQ(s.bottomLine(), c.message) << c.what;
    for (const auto& [a, keys] : c.after) EXPECT_EQ(s.values().keys.keys[int(a)], keys) << c.what;
    int holders = 0;
    // Counts every action holding the key: after any case, taken or refused, no key may be held
    // twice, and a refused kComma is held by none.
    for (const auto& l : s.values().keys.keys) holders += int(std::count(l.begin(), l.end(), c.key));
    EXPECT_LE(holders, 1) << c.what << ": a key does one thing";
  }
}

TEST(SettingsScreen, PadButtonsBindAsKeysDoAndBackStaysTheScreens) {
  SettingsScreen s = onAction(KeyAction::Pause, true);
  // Choose on the Pause row of the button list starts the wait for a button.
  s.move(Move::Choose);
  EXPECT_EQ(s.waiting(), SettingsScreen::Waiting::Button);
  EXPECT_FALSE(s.key('X').changed) << "a key is no pad button";
  EXPECT_EQ(s.waiting(), SettingsScreen::Waiting::Button);
  EXPECT_TRUE(s.button(kPadB).changed);
  // B leaves Fire and is added at the end of Pause's buttons, after Start.
  EXPECT_EQ(s.message(), "B moved from Fire to Pause");
  EXPECT_EQ(s.values().keys.buttons[int(KeyAction::Pause)], (std::vector<int>{kPadStart, kPadB}));
  EXPECT_EQ(s.values().keys.buttons[int(KeyAction::Fire)], (std::vector<int>{kPadA}));
  // Waits on Pause again, this time for Back.
  s.move(Move::Choose);
  EXPECT_FALSE(s.button(kPadBack).changed);
  EXPECT_EQ(s.message(), "Back opens and works this screen and stays so");
  // Delete (or the pad's X) gives the action its own buttons again, taken back from the others.
  s.move(Move::Up);
  // Restore is Delete; on Fire it gives back A and B and takes B from Pause, which is left with
  // Start alone, so every button is its default again.
  EXPECT_TRUE(s.move(Move::Restore).changed);
  EXPECT_EQ(s.message(), "Fire has its default buttons again (B taken from Pause)");
  EXPECT_EQ(s.values().keys.buttons, testDefaults().buttons);
  // Nothing left to change, yet the message is still set, without the taken part.
  EXPECT_FALSE(s.move(Move::Restore).changed);
  EXPECT_EQ(s.message(), "Fire has its default buttons again");
}

TEST(SettingsScreen, DeleteGivesAnActionItsDefaultsAndTakesThemFromTheOthers) {
  SettingsScreen s = onAction(KeyAction::Pause, false);
  s.move(Move::Choose);
  // Space moves from Fire to Pause: Pause is P, Space and Fire is Z, Return.
  s.key(kSpaceKey);  // Space pauses now
  s.move(Move::Up);
  s.move(Move::Choose);
  // P moves from Pause to Fire, leaving Pause with Space alone.
  s.key(kP);  // and P fires
  ASSERT_EQ(s.values().keys.keys[int(KeyAction::Fire)], (std::vector<int32_t>{'Z', kReturn, kP}));
  // Fire gets its defaults back in their default order and Space is taken from Pause; P is dropped
  // from Fire but not handed back to Pause.
  EXPECT_TRUE(s.move(Move::Restore).changed);
  EXPECT_EQ(s.message(), "Fire has its default keys again (Space taken from Pause)");
  EXPECT_EQ(s.values().keys.keys[int(KeyAction::Fire)], (std::vector<int32_t>{kSpaceKey, 'Z', kReturn}));
  EXPECT_EQ(s.values().keys.keys[int(KeyAction::Pause)], (std::vector<int32_t>{}))
      << "P was Fire's, and Space went back";
  s.move(Move::Down);
  // Delete on Pause gives it P again, and with that the whole key map equals the defaults.
  s.move(Move::Restore);
  EXPECT_EQ(s.values().keys.keys, testDefaults().keys);
  // Delete on the main page does nothing.
  SettingsScreen m = makeScreen();
  m.open(startValues());
  // The main page has no action to restore, so Delete neither changes anything nor leaves the
  // page.
  EXPECT_FALSE(m.move(Move::Restore).changed);
  EXPECT_EQ(m.page(), SettingsScreen::Page::Main);
}

TEST(SettingsScreen, EscEndsTheWaitFirstAndBackReturnsToTheFirstPage) {
  SettingsScreen s = onAction(KeyAction::Fire, false);
  s.move(Move::Choose);
  for (Move m : {Move::Up, Move::Down, Move::Left, Move::Choose, Move::Restore}) {
    // While a key is awaited, every move but Close is swallowed.
    EXPECT_FALSE(s.move(m).changed);
    EXPECT_EQ(s.waiting(), SettingsScreen::Waiting::Key) << "only a key or Esc ends the wait";
  }
  // Close during a wait only ends the wait: the screen stays open, the bindings untouched and the
  // cursor on Fire.
  EXPECT_FALSE(s.move(Move::Close).closed);
  EXPECT_TRUE(s.isOpen());
  EXPECT_EQ(s.waiting(), SettingsScreen::Waiting::None);
  EXPECT_EQ(s.values(), startValues());
  EXPECT_EQ(s.cursor(), int(KeyAction::Fire));
  // Back, the last row, returns to the item that led here.
  for (int i = int(KeyAction::Fire); i < kKeyActions; ++i) s.move(Move::Down);
  // From Fire, kKeyActions - Fire Downs reach row kKeyActions, the row after the last action,
  // which is Back.
  s.move(Move::Choose);
  EXPECT_EQ(s.page(), SettingsScreen::Page::Main);
  // The cursor comes back to Keys, the item that opened the list.
  EXPECT_EQ(s.cursor(), int(SettingsScreen::Item::Keys));
  // Esc on a list closes the screen at once.
  SettingsScreen t = onAction(KeyAction::Up, true);
  // Close on a list with no wait closes the whole screen.
  EXPECT_TRUE(t.move(Move::Close).closed);
}

TEST(SettingsScreen, AClickOrATapChoosesAnItemAndItsArrowsChangeTheValue) {
  SettingsScreen s = makeScreen();
  s.open(startValues());
  // The middle of a box, halves rounded down.
  auto centre = [](const SettingsScreen::Box& b) { return std::pair<int, int>{b.x + b.w / 2, b.y + b.h / 2}; };
  const auto rows = s.rows();
  auto [lx, ly] = centre(rows[0].less);
  // Music starts at 100, so its less arrow takes it to 90.
  EXPECT_TRUE(s.press(lx, ly).changed);
  EXPECT_EQ(s.values().musicVolume, 90);
  auto [mx, my] = centre(rows[1].more);
  // Effects is already at 100, so its more arrow only plays the sample, as in the step table.
  const auto d = s.press(mx, my);
  EXPECT_TRUE(d.sample);
  EXPECT_EQ(s.cursor(), 1) << "the press moves the cursor there";
  auto [sx, sy] = centre(rows[2].box);
  // Four pixels into the row falls on the item's name, left of any arrow, so it acts as Choose and
  // Scaling turns to Smooth.
  s.press(rows[2].box.x + 4, sy);  // on the item's name: chosen
  EXPECT_TRUE(s.values().smooth);
  EXPECT_FALSE(s.press(SettingsScreen::kPanel.x - 20, sy).changed) << "beside the panel";
  // Two pixels below the panel's top edge is the title, which belongs to no row.
  EXPECT_FALSE(s.press(sx, SettingsScreen::kPanel.y + 2).changed) << "on the title";
  auto [kx, ky] = centre(rows[4].box);
  // A press on the Keys row opens its list, as Choose does.
  s.press(kx, ky);
  EXPECT_EQ(s.page(), SettingsScreen::Page::Keys);
  // On a list a tap on an action waits for its key; a tap elsewhere ends the wait.
  const auto keys = s.rows();
  auto [fx, fy] = centre(keys[int(KeyAction::Fire)].box);
  s.press(fx, fy);
  EXPECT_EQ(s.waiting(), SettingsScreen::Waiting::Key);
  auto [px, py] = centre(keys[int(KeyAction::Pause)].box);
  // A tap on another action moves the wait, and the cursor, to that action.
  s.press(px, py);
  EXPECT_EQ(s.waiting(), SettingsScreen::Waiting::Key);
  EXPECT_EQ(s.cursor(), int(KeyAction::Pause));
  s.press(px, py);
  EXPECT_EQ(s.waiting(), SettingsScreen::Waiting::None) << "a second tap on it ends the wait";
  auto [bx, by] = centre(keys.back().box);
  // The last row, Back, returns to the main page.
  s.press(bx, by);
  EXPECT_EQ(s.page(), SettingsScreen::Page::Main);
  // Row 7 on the main page is Close.
  auto [cx, cy] = centre(s.rows()[7].box);
  EXPECT_TRUE(s.press(cx, cy).closed);
}
