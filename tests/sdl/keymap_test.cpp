// The player's keys: the defaults, the [keys] entries of the settings taken over them, and a bad
// entry that keeps its action's default with one warning naming it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "platform/devices/gamewindow.h"
#include "platform/sdl/sdl_keymap.h"

using namespace velkaron;

namespace {

// Stands for "no action" in the expected tables: what actionOfKey or actionOfButton must return
// for a key or button that no action holds.
constexpr int kNone = -1;
// Turns an action into its int, so that expectations compare directly with actionOfKey's result
// and an action can index the keys and buttons arrays of a KeyMap, as the round-trip test does.
int act(KeyAction a) { return static_cast<int>(a); }

}  // namespace

TEST(KeyMap, TheDefaultsKeepTodaysKeysAndAddWasdZAndEnter) {
  const KeyMap m = KeyMap::defaults();
  // X and Escape are listed as well, because the defaults must leave them free: each is expected
  // to find no action.
  const std::pair<SDL_Keycode, int> keys[] = {
      {SDLK_UP, act(KeyAction::Up)},         {SDLK_w, act(KeyAction::Up)},
      {SDLK_DOWN, act(KeyAction::Down)},     {SDLK_s, act(KeyAction::Down)},
      {SDLK_LEFT, act(KeyAction::Left)},     {SDLK_a, act(KeyAction::Left)},
      {SDLK_RIGHT, act(KeyAction::Right)},   {SDLK_d, act(KeyAction::Right)},
      {SDLK_SPACE, act(KeyAction::Fire)},    {SDLK_z, act(KeyAction::Fire)},
      {SDLK_RETURN, act(KeyAction::Fire)},   {SDLK_KP_ENTER, act(KeyAction::Fire)},
      {SDLK_p, act(KeyAction::Pause)},       {SDLK_PAUSE, act(KeyAction::Pause)},
      {SDLK_F11, act(KeyAction::Fullscreen)}, {SDLK_F10, act(KeyAction::Smooth)},
      {SDLK_MINUS, act(KeyAction::MusicDown)}, {SDLK_EQUALS, act(KeyAction::MusicUp)},
      {SDLK_LEFTBRACKET, act(KeyAction::EffectsDown)}, {SDLK_RIGHTBRACKET, act(KeyAction::EffectsUp)},
      {SDLK_m, act(KeyAction::Mute)},        {SDLK_x, kNone},
      {SDLK_ESCAPE, kNone},
  };
  // The message names the failing key through SDL's own key name, so a failed row is told apart
  // without counting rows.
  for (const auto& [key, action] : keys) EXPECT_EQ(m.actionOfKey(key), action) << SDL_GetKeyName(key);
  // A sample of the pad's defaults: both A and Y fire, Start pauses, and Back is expected to do
  // nothing.
  const std::pair<SDL_GameControllerButton, int> buttons[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, act(KeyAction::Up)},   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, act(KeyAction::Left)},
      {SDL_CONTROLLER_BUTTON_A, act(KeyAction::Fire)},       {SDL_CONTROLLER_BUTTON_Y, act(KeyAction::Fire)},
      {SDL_CONTROLLER_BUTTON_START, act(KeyAction::Pause)},  {SDL_CONTROLLER_BUTTON_BACK, kNone},
  };
  for (const auto& [button, action] : buttons) EXPECT_EQ(m.actionOfButton(button), action) << button;
  // Only the game's five keys reach the game, as the keys it always heard.
  const std::pair<KeyAction, int> game[] = {{KeyAction::Fire, kSpace}, {KeyAction::Left, kLeft}, {KeyAction::Up, kUp},
                                            {KeyAction::Right, kRight}, {KeyAction::Down, kDown}, {KeyAction::Pause, 0},
                                            {KeyAction::Mute, 0}};
  // The expected 0 for Pause and Mute means gameKeyOf gives those actions no game key, so they
  // never reach the game's key handlers.
  for (const auto& [a, key] : game) EXPECT_EQ(gameKeyOf(a), key);
}

// Each case starts from its own entries alone, so the expectations show which defaults survive;
// for example, "fire = X, Space" replaces every Fire key (Z and Return then find nothing) but
// leaves the pad's A on Fire.
TEST(KeyMap, EntriesTakeTheirKeysAndABadOneKeepsTheDefaultWithAWarning) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> entries;
    // Only the keys listed are checked; the others are left unasserted.
    std::vector<std::pair<SDL_Keycode, int>> keys;          // key -> action afterwards
    // Pad buttons and the action each must have afterwards; an empty list checks no buttons.
    std::vector<std::pair<SDL_GameControllerButton, int>> buttons;
    std::vector<std::string> warnings;                     // words of each warning, in order
  } cases[] = {
      {"an entry sets all the keys of its action",
       {{"fire", "X, Space"}},
       {{SDLK_x, act(KeyAction::Fire)}, {SDLK_SPACE, act(KeyAction::Fire)}, {SDLK_z, kNone}, {SDLK_RETURN, kNone}},
       {{SDL_CONTROLLER_BUTTON_A, act(KeyAction::Fire)}},
       {}},
      {"a key an entry takes leaves its default action",
       {{"fire", "A"}},
       {{SDLK_a, act(KeyAction::Fire)}, {SDLK_LEFT, act(KeyAction::Left)}, {SDLK_SPACE, kNone}},
       {},
       {}},
      {"SDL's names, in any case", {{"pause", "escape, keypad enter"}},
       {{SDLK_ESCAPE, act(KeyAction::Pause)}, {SDLK_KP_ENTER, act(KeyAction::Pause)}, {SDLK_p, kNone},
        {SDLK_RETURN, act(KeyAction::Fire)}},
       {},
       {}},
      {"an empty entry leaves its action without keys", {{"mute", ""}}, {{SDLK_m, kNone}}, {}, {}},
      {"a key SDL does not know",
       {{"fire", "Space, Fire Button"}},
       {{SDLK_z, act(KeyAction::Fire)}, {SDLK_SPACE, act(KeyAction::Fire)}},
       {},
       {"fire = Space, Fire Button: 'Fire Button' is not a key name SDL knows; fire keeps its default"}},
      {"a name that is no key of the game",
       {{"jump", "J"}, {"up", "I"}},
       {{SDLK_j, kNone}, {SDLK_i, act(KeyAction::Up)}, {SDLK_w, kNone}},
       {},
       {"jump = J: no key of the game is called jump"}},
      {"a key another entry took first",
       {{"fire", "Q"}, {"pause", "P, Q"}},
       {{SDLK_q, act(KeyAction::Fire)}, {SDLK_p, act(KeyAction::Pause)}, {SDLK_PAUSE, act(KeyAction::Pause)}},
       {},
       {"pause = P, Q: 'Q' is taken by fire; pause keeps its default"}},
      {"an entry given twice", {{"fire", "Q"}, {"fire", "E"}}, {{SDLK_q, act(KeyAction::Fire)}, {SDLK_e, kNone}}, {},
       {"fire = E: fire is given twice; the first one holds"}},
      {"the pad's buttons",
       {{"pad_fire", "a, rightshoulder"}, {"pad_pause", "back"}},
       {{SDLK_SPACE, act(KeyAction::Fire)}},
       {{SDL_CONTROLLER_BUTTON_A, act(KeyAction::Fire)}, {SDL_CONTROLLER_BUTTON_B, kNone},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, act(KeyAction::Fire)}, {SDL_CONTROLLER_BUTTON_BACK, act(KeyAction::Pause)},
        {SDL_CONTROLLER_BUTTON_START, kNone}},
       {}},
      {"a button SDL does not know",
       {{"pad_fire", "a, trigger"}},
       {},
       {{SDL_CONTROLLER_BUTTON_B, act(KeyAction::Fire)}},
       {"pad_fire = a, trigger: 'trigger' is not a button name SDL knows; pad_fire keeps its default"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> warnings;
    // keyMapOf appends each complaint to warnings and still returns a whole map, so both are
    // checked for every case.
    const KeyMap m = keyMapOf(c.entries, warnings);
    for (const auto& [key, action] : c.keys) EXPECT_EQ(m.actionOfKey(key), action) << SDL_GetKeyName(key);
    for (const auto& [button, action] : c.buttons) EXPECT_EQ(m.actionOfButton(button), action) << button;
    // An assertion rather than an expectation, so that the loop below never indexes past the
    // shorter of the two vectors.
    ASSERT_EQ(warnings.size(), c.warnings.size());
    for (size_t k = 0; k < warnings.size(); ++k) {
      EXPECT_EQ(warnings[k], c.warnings[k]);
      // Each warning must be a single line, with no newline inside it.
      EXPECT_EQ(warnings[k].find('\n'), std::string::npos);
    }
  }
}

// Each map goes to [keys] entries, then to settings text, is parsed back, and is rebuilt by
// keyMapOf; the result must equal the map it started from.
TEST(KeyMap, TheEntriesOfAMapReadBackAsTheSameMap) {
  // Works on its own copy of the map: erase-remove drops every occurrence of key from the first
  // action's list, then appends it to the second action's list.
  auto moved = [](KeyMap m, KeyAction from, KeyAction to, SDL_Keycode key) {
    auto& f = m.keys[act(from)];
    f.erase(std::remove(f.begin(), f.end(), key), f.end());
    m.keys[act(to)].push_back(key);
    return m;
  };
  KeyMap added = KeyMap::defaults();
  added.keys[act(KeyAction::Fire)].push_back(SDLK_x);
  added.keys[act(KeyAction::Up)].push_back(SDLK_KP_8);
  KeyMap emptied = KeyMap::defaults();
  emptied.keys[act(KeyAction::Fullscreen)].clear();
  // '#' and '[' are the keys the case's description calls the file's own marks; '[' is taken from
  // EffectsDown, which the next line empties, so that no key belongs to two actions.
  emptied.keys[act(KeyAction::MusicUp)] = {SDLK_EQUALS, SDLK_HASH, SDLK_LEFTBRACKET};
  emptied.keys[act(KeyAction::EffectsDown)].clear();
  KeyMap pad = KeyMap::defaults();
  pad.buttons[act(KeyAction::Fire)] = {SDL_CONTROLLER_BUTTON_A};
  pad.buttons[act(KeyAction::Pause)].push_back(SDL_CONTROLLER_BUTTON_B);
  pad.buttons[act(KeyAction::Mute)] = {SDL_CONTROLLER_BUTTON_LEFTSHOULDER};
  const struct {
    const char* what;
    KeyMap map;
    // The expected entry count matches the number of actions whose keys or buttons differ from the
    // defaults: 0 for the defaults, 2 for "a key moved" (Fire lost Space and Pause gained it), and
    // 3 for the buttons case (Fire, Pause, Mute).
    size_t entries;
  } cases[] = {
      {"the defaults: no entry", KeyMap::defaults(), 0},
      {"keys added", added, 2},
      {"a key moved", moved(KeyMap::defaults(), KeyAction::Fire, KeyAction::Pause, SDLK_SPACE), 2},
      {"an action without keys, keys that look like the file's own marks", emptied, 3},
      {"buttons", pad, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WindowSettings s;
    s.keys = keyEntriesOf(c.map);
    EXPECT_EQ(s.keys.size(), c.entries);
    WindowSettings back;
    std::string problem;
    // The round trip goes through the settings text itself, so on failure both the parser's
    // problem and that text are printed.
    ASSERT_TRUE(parseSettings(formatSettings(s), back, problem)) << problem << "\n" << formatSettings(s);
    std::vector<std::string> warnings;
    EXPECT_TRUE(keyMapOf(back.keys, warnings) == c.map) << formatSettings(s);
    // gtest evaluates the message only when the expectation fails, which means warnings is
    // non-empty whenever warnings[0] is read.
    EXPECT_TRUE(warnings.empty()) << warnings[0];
  }
  // Keys the file cannot name have no name here, and the screen refuses them.
  EXPECT_EQ(keyNameOf(SDLK_COMMA), "");
  // SDLK_UNKNOWN gets the empty name, just as a comma does.
  EXPECT_EQ(keyNameOf(SDLK_UNKNOWN), "");
  // The name is SDL's spelling, the same one the "keypad enter" case accepts in lower case.
  EXPECT_EQ(keyNameOf(SDLK_KP_ENTER), "Keypad Enter");
  EXPECT_EQ(buttonShownName(SDL_CONTROLLER_BUTTON_DPAD_UP), "D-pad up");
  // An invalid button has no shown name, and so gets the empty string.
  EXPECT_EQ(buttonShownName(SDL_CONTROLLER_BUTTON_INVALID), "");
}
