/*
 * Turns the player's configuration entries into a map of keyboard keys and pad buttons for each
 * action, and writes a map back as entries. keyMapOf starts from the defaults, warns about unknown
 * entry names, then runs bindEntries once for key entries and once for button entries. An accepted
 * entry replaces its action's whole list; a rejected one leaves the default. Codes taken by
 * accepted entries are then removed from the defaults of the actions without an entry.
 * keyEntriesOf writes only the actions that differ from the defaults, naming their codes so they
 * read back through the same SDL name lookups.
 */
#include "platform/sdl/sdl_keymap.h"

#include <SDL.h>

#include <algorithm>

#include "platform/devices/gamewindow.h"

namespace velkaron {

namespace {

std::string trimmed(const std::string& t) {
  const size_t a = t.find_first_not_of(" \t"), b = t.find_last_not_of(" \t");
  // When a is found, b is found as well: "  Z " gives a = 2 and b = 2, so one character is taken.
  return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
}

// The names of a list "Space, Z, Return"; an empty value is an empty list.
std::vector<std::string> listed(const std::string& value) {
  std::vector<std::string> names;
  // Only an all-blank value is the empty list; "Space," yields "Space" and an empty name, which
  // the resolvers turn into -1, so the entry is rejected.
  if (trimmed(value).empty()) return names;
  size_t start = 0;
  for (;;) {
    const size_t comma = value.find(',', start);
    names.push_back(trimmed(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) return names;
    start = comma + 1;
  }
}

// Takes the entries of one kind (keys or buttons) over the defaults in `lists`.
template <class Code, class Resolve>
void bindEntries(std::array<std::vector<Code>, kKeyActions>& lists,
                 const std::vector<std::pair<std::string, std::string>>& entries, bool pad, const Resolve& resolve,
                 std::vector<std::string>& warnings) {
  // Marks the actions an entry has taken; a later entry for the same action is warned about and
  // ignored.
  std::array<bool, kKeyActions> set{};
  for (const auto& [name, value] : entries) {
    int action = -1;
    for (int a = 0; a < kKeyActions; ++a)
      if (name == (pad ? buttonsEntryName(KeyAction(a)) : keysEntryName(KeyAction(a)))) action = a;
    // Names matching no action of either kind were already warned about by keyMapOf, so they are
    // skipped here without a second warning.
    if (action < 0) continue;  // the other kind's entry, or none (reported by keyMapOf)
    const std::string entry = name + " = " + trimmed(value);
    if (set[action]) {
      warnings.push_back(entry + ": " + name + " is given twice; the first one holds");
      continue;
    }
    std::vector<Code> codes;
    std::string problem;
    for (const std::string& n : listed(value)) {
      const Code code = resolve(n);
      if (code < 0) {
        problem = "'" + n + "' is not a " + (pad ? "button" : "key") + " name SDL knows";
        break;
      }
      // A code clashes only with actions already taken by earlier entries, not with defaults: with
      // Up unset, "Fire = Up" is accepted, and the loop below then strips the Up arrow from Up's
      // default, leaving W.
      for (int other = 0; other < kKeyActions && problem.empty(); ++other)
        if (other != action && set[other] && std::count(lists[other].begin(), lists[other].end(), code))
          problem = "'" + n + "' is taken by " + (pad ? buttonsEntryName(KeyAction(other)) : keysEntryName(KeyAction(other)));
      if (!problem.empty()) break;
      // Repeats within one value collapse: "Z, Z" binds Z once.
      if (!std::count(codes.begin(), codes.end(), code)) codes.push_back(code);
    }
    // One bad name rejects the whole entry; set stays false, so the action keeps its defaults,
    // minus codes later entries took.
    if (!problem.empty()) {
      warnings.push_back(entry + ": " + problem + "; " + name + " keeps its default");
      continue;
    }
    lists[action] = codes;
    set[action] = true;
  }
  // A key that an entry took does no longer what the defaults gave it.
  for (int a = 0; a < kKeyActions; ++a) {
    if (set[a]) continue;
    for (int b = 0; b < kKeyActions; ++b) {
      if (!set[b]) continue;
      auto& l = lists[a];
      l.erase(std::remove_if(l.begin(), l.end(),
                             [&](Code c) { return std::count(lists[b].begin(), lists[b].end(), c) > 0; }),
              l.end());
    }
  }
}

}  // namespace

// Only the first six actions get pad buttons by default; the window's own actions and the volumes
// have buttons only when an entry gives them.
KeyMap KeyMap::defaults() {
  KeyMap m;
  auto keys = [&m](KeyAction a, std::vector<int32_t> codes) { m.keys[int(a)] = std::move(codes); };
  keys(KeyAction::Up, {SDLK_UP, SDLK_w});
  keys(KeyAction::Down, {SDLK_DOWN, SDLK_s});
  keys(KeyAction::Left, {SDLK_LEFT, SDLK_a});
  keys(KeyAction::Right, {SDLK_RIGHT, SDLK_d});
  keys(KeyAction::Fire, {SDLK_SPACE, SDLK_z, SDLK_RETURN, SDLK_KP_ENTER});
  keys(KeyAction::Pause, {SDLK_p, SDLK_PAUSE});
  keys(KeyAction::Fullscreen, {SDLK_F11});
  keys(KeyAction::Smooth, {SDLK_F10});
  keys(KeyAction::MusicDown, {SDLK_MINUS});
  keys(KeyAction::MusicUp, {SDLK_EQUALS});
  keys(KeyAction::EffectsDown, {SDLK_LEFTBRACKET});
  keys(KeyAction::EffectsUp, {SDLK_RIGHTBRACKET});
  keys(KeyAction::Mute, {SDLK_m});
  auto buttons = [&m](KeyAction a, std::vector<int> codes) { m.buttons[int(a)] = std::move(codes); };
  buttons(KeyAction::Up, {SDL_CONTROLLER_BUTTON_DPAD_UP});
  buttons(KeyAction::Down, {SDL_CONTROLLER_BUTTON_DPAD_DOWN});
  buttons(KeyAction::Left, {SDL_CONTROLLER_BUTTON_DPAD_LEFT});
  buttons(KeyAction::Right, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT});
  buttons(KeyAction::Fire, {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_X,
                            SDL_CONTROLLER_BUTTON_Y});
  buttons(KeyAction::Pause, {SDL_CONTROLLER_BUTTON_START});
  return m;
}

KeyMap keyMapOf(const std::vector<std::pair<std::string, std::string>>& entries, std::vector<std::string>& warnings) {
  KeyMap m = KeyMap::defaults();
  for (const auto& [name, value] : entries) {
    bool known = false;
    for (int a = 0; a < kKeyActions; ++a)
      known = known || name == keysEntryName(KeyAction(a)) || name == buttonsEntryName(KeyAction(a));
    if (!known) warnings.push_back(name + " = " + trimmed(value) + ": no key of the game is called " + name);
  }
  bindEntries(
      m.keys, entries, false,
      [](const std::string& n) -> int32_t {
        // An empty name is turned down here rather than being looked up by SDL.
        const SDL_Keycode k = n.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(n.c_str());
        return k == SDLK_UNKNOWN ? -1 : static_cast<int32_t>(k);
      },
      warnings);
  bindEntries(
      m.buttons, entries, true,
      [](const std::string& n) -> int {
        const SDL_GameControllerButton b =
            n.empty() ? SDL_CONTROLLER_BUTTON_INVALID : SDL_GameControllerGetButtonFromString(n.c_str());
        return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : static_cast<int>(b);
      },
      warnings);
  return m;
}

std::string keyNameOf(int32_t key) {
  const char* n = SDL_GetKeyName(key);
  const std::string name = n ? n : "";
  // Read back as the same key, and not cut in two by the list's commas.
  if (name.empty() || name.find(',') != std::string::npos || trimmed(name) != name ||
      SDL_GetKeyFromName(name.c_str()) != key)
    return "";
  return name;
}

std::string buttonShownName(int button) {
  static const char* const kShown[SDL_CONTROLLER_BUTTON_MAX] = {
      "A", "B", "X", "Y", "Back", "Guide", "Start", "Left stick", "Right stick", "Left shoulder", "Right shoulder",
      "D-pad up", "D-pad down", "D-pad left", "D-pad right", "Misc", "Paddle 1", "Paddle 2", "Paddle 3", "Paddle 4",
      "Touchpad"};
  // Indexed by SDL's button value; anything outside 0 up to SDL_CONTROLLER_BUTTON_MAX gives "".
  return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX ? kShown[button] : "";
}

std::vector<std::pair<std::string, std::string>> keyEntriesOf(const KeyMap& m) {
  const KeyMap first = KeyMap::defaults();
  std::vector<std::pair<std::string, std::string>> entries;
  auto entry = [&entries](const std::string& name, const auto& codes, const auto& nameOf) {
    std::string value;
    // Names are joined with ", ", the separator listed splits on and trims around.
    for (const auto c : codes) value += (value.empty() ? "" : ", ") + nameOf(c);
    entries.emplace_back(name, value);
  };
  // Keys come first, then buttons, each in action order; an action equal to its default writes no
  // entry.
  for (int a = 0; a < kKeyActions; ++a)
    if (m.keys[a] != first.keys[a]) entry(keysEntryName(KeyAction(a)), m.keys[a], keyNameOf);
  for (int a = 0; a < kKeyActions; ++a)
    if (m.buttons[a] != first.buttons[a])
      entry(buttonsEntryName(KeyAction(a)), m.buttons[a], [](int b) {
        const char* n = SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b));
        return std::string(n ? n : "");
      });
  return entries;
}

}  // namespace velkaron
