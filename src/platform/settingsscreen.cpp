/*
 * Runs the settings screen as a small state machine over three pages: the main items, the keyboard
 * keys and the pad buttons. Its state is whether it is open, the page, the cursor, any wait for a
 * key or button, a working copy of the values, and the last message. move, key, button and press
 * all return a Done and do nothing until open has been called. rows() builds the layout from that
 * state, and press hit-tests the same rows, so what is drawn and what is clicked always agree.
 * Every action sets or clears message_, which bottomLine shows in place of the key hints.
 */
#include "platform/settingsscreen.h"

#include <algorithm>

namespace velkaron {

namespace {

constexpr int kActions = kKeyActions;
// Indexed by int(Item), so the order must follow the Item enum.
const char* const kItemNames[SettingsScreen::kItems] = {
    "Music volume", "Effects volume", "Scaling", "Fullscreen", "Keys", "Pad buttons", "Reset to defaults", "Close"};
// Indexed both by int(KeyAction) in actionName and by the action index of the key lists, so the
// order must follow KeyAction.
const char* const kActionNames[kActions] = {"Up",         "Down",      "Left",       "Right",        "Fire",
                                            "Pause",      "Fullscreen", "Smooth scaling", "Music down", "Music up",
                                            "Effects down", "Effects up", "Mute"};

// The rows of a page: where they lie and how tall they are.
constexpr int kTop = 64, kMainRow = 36, kListRow = 24;
// On the main page the value box spans x 290..530, the less arrow 290..318 and the more arrow
// 502..530.
constexpr int kValueX = 290, kValueW = 240, kArrowW = 28;
// A list value runs to 8 pixels short of the row's right edge: the row spans 58..542, so the value
// box is 210..534, 324 wide.
constexpr int kListValueX = 210;  // the lists of keys give them more room

// The code is cast to the list's own element type before comparing, so one helper serves the
// int32_t key lists and the int button lists.
template <class Code>
bool holds(const std::vector<Code>& l, int64_t c) {
  return std::find(l.begin(), l.end(), static_cast<Code>(c)) != l.end();
}

template <class Code>
void drop(std::vector<Code>& l, int64_t c) {
  l.erase(std::remove(l.begin(), l.end(), static_cast<Code>(c)), l.end());
}

}  // namespace

std::string SettingsScreen::actionName(KeyAction a) { return kActionNames[int(a)]; }

// The screen edits its own copy of the values; the window reads the result through values().
void SettingsScreen::open(const ScreenValues& now) {
  open_ = true;
  values_ = now;
  message_.clear();
  goTo(Page::Main, 0);
}

void SettingsScreen::goTo(Page p, int cursor) {
  page_ = p;
  cursor_ = cursor;
  waiting_ = Waiting::None;
}

// On a list page the row after the last action, index kActions, is Back.
int SettingsScreen::rowCount() const { return page_ == Page::Main ? kItems : kActions + 1; }  // the lists end in Back

SettingsScreen::Done SettingsScreen::move(Move m) {
  Done d;
  if (!open_) return d;
  // Close sets a message so bottomLine reports the cancel instead of showing the hints.
  if (waiting_ != Waiting::None) {  // only Close ends the wait; the other moves wait on
    if (m == Move::Close) {
      waiting_ = Waiting::None;
      message_ = "Nothing changed";
    }
    return d;
  }
  const int n = rowCount();
  switch (m) {
    // Adding n keeps the operand non-negative: with 8 rows, Up from 0 gives (0 + 8 - 1) % 8 = 7,
    // the Close row.
    case Move::Up: cursor_ = (cursor_ + n - 1) % n; message_.clear(); break;
    case Move::Down: cursor_ = (cursor_ + 1) % n; message_.clear(); break;
    case Move::Left:
    case Move::Right:
      // Left and Right do nothing on the key lists.
      if (page_ == Page::Main) return change(cursor_, m == Move::Left ? -1 : 1);
      break;
    case Move::Choose: return choose();
    case Move::Close:
      open_ = false;
      d.closed = true;
      break;
    case Move::Restore:
      // Restore on the Back row is ignored.
      if (page_ != Page::Main && cursor_ < kActions) return restore(cursor_, page_ == Page::Pad);
      break;
  }
  return d;
}

SettingsScreen::Done SettingsScreen::change(int item, int step) {
  Done d;
  ScreenValues& v = values_;
  switch (Item(item)) {
    case Item::MusicVolume:
    case Item::EffectsVolume: {
      // Choose (step 0) leaves a volume alone but still clears the message.
      if (step == 0) break;  // a volume changes by its arrows only
      int& volume = Item(item) == Item::MusicVolume ? v.musicVolume : v.effectsVolume;
      // Rounds to the nearest ten, then steps: 47 with Right gives 52 / 10 * 10 + 10 = 60. At 100,
      // Right clamps to 100, so changed is false, but an effects volume still asks for a sample.
      const int next = std::clamp((volume + 5) / 10 * 10 + 10 * step, 0, 100);
      d.changed = next != volume;
      d.sample = Item(item) == Item::EffectsVolume;  // heard at the new level, also at an end
      volume = next;
      break;
    }
    case Item::Scaling: v.smooth = !v.smooth; d.changed = true; break;
    case Item::Fullscreen: v.fullscreen = !v.fullscreen; d.changed = true; break;
    default: break;
  }
  message_.clear();
  return d;
}

SettingsScreen::Done SettingsScreen::choose() {
  Done d;
  if (page_ != Page::Main) {
    if (cursor_ == kActions) {  // Back
      // Back puts the cursor on the main item the list was opened from.
      goTo(Page::Main, int(page_ == Page::Keys ? Item::Keys : Item::PadButtons));
      message_.clear();
    } else {
      waiting_ = page_ == Page::Keys ? Waiting::Key : Waiting::Button;
      message_.clear();
    }
    return d;
  }
  switch (Item(cursor_)) {
    case Item::Keys: goTo(Page::Keys, 0); message_.clear(); return d;
    case Item::PadButtons: goTo(Page::Pad, 0); message_.clear(); return d;
    case Item::Reset: {
      // The volumes and flags come from ScreenValues' own initializers and the keys from the
      // setup's defaults; changed is reported only if anything differs.
      ScreenValues fresh;
      fresh.keys = setup_.defaults;
      d.changed = values_ != fresh;
      values_ = fresh;
      message_ = "Everything is back to its defaults";
      return d;
    }
    case Item::Close:
      open_ = false;
      d.closed = true;
      return d;
    default:
      return change(cursor_, 0);
  }
}

SettingsScreen::Done SettingsScreen::key(int32_t code) {
  // The wait ends before bind runs, so a refused code ends it too, and the message says why.
  if (!open_ || waiting_ != Waiting::Key) return {};
  waiting_ = Waiting::None;
  return bind(cursor_, code, false);
}

SettingsScreen::Done SettingsScreen::button(int code) {
  if (!open_ || waiting_ != Waiting::Button) return {};
  waiting_ = Waiting::None;
  return bind(cursor_, code, true);
}

SettingsScreen::Done SettingsScreen::bind(int action, int64_t code, bool pad) {
  Done d;
  const std::string name = pad ? setup_.buttonName(int(code)) : setup_.keyName(int32_t(code));
  // Reserved codes are refused before unnamed ones, so a reserved key without a name gets the
  // reserved message.
  const bool reserved = pad ? holds(setup_.reservedButtons, code) : holds(setup_.reservedKeys, code);
  if (reserved) {
    message_ = (name.empty() ? std::string("That ") + (pad ? "button" : "key") : name) +
               " opens and works this screen and stays so";
    return d;
  }
  if (name.empty()) {
    message_ = std::string("That ") + (pad ? "button" : "key") + " cannot be kept in the settings file";
    return d;
  }
  KeyMap& m = values_.keys;
  int owner = -1;
  // The loop does not stop at a match: if several actions hold the code, the highest-numbered one
  // counts as the owner.
  for (int a = 0; a < kActions; ++a)
    if (pad ? holds(m.buttons[a], code) : holds(m.keys[a], code)) owner = a;
  const std::string to = kActionNames[action];
  if (owner == action) {
    message_ = name + " is already a key of " + to;
    return d;
  }
  if (pad) m.buttons[action].push_back(int(code));
  else m.keys[action].push_back(int32_t(code));
  d.changed = true;
  if (owner < 0) {
    message_ = name + " is a key of " + to + " now";
    return d;
  }
  // Taking a code moves it. For example, Space on Fire chosen for Pause is added to Pause and
  // dropped from Fire; if Fire had only Space, the message adds "; Fire has none now".
  if (pad) drop(m.buttons[owner], code);
  else drop(m.keys[owner], code);
  message_ = name + " moved from " + kActionNames[owner] + " to " + to;
  if (pad ? m.buttons[owner].empty() : m.keys[owner].empty())
    message_ += std::string("; ") + kActionNames[owner] + " has none now";
  return d;
}

SettingsScreen::Done SettingsScreen::restore(int action, bool pad) {
  Done d;
  KeyMap& m = values_.keys;
  const KeyMap before = m;
  std::string taken;
  // For each default code of the action, removes it from every other action holding it and names
  // it in `taken`. The action's list is then replaced by the defaults, so codes the player added
  // to it are dropped.
  auto take = [&](auto& lists, const auto& wanted) {
    for (const auto code : wanted[action])
      for (int a = 0; a < kActions; ++a)
        if (a != action && holds(lists[a], code)) {
          drop(lists[a], code);
          taken += (taken.empty() ? " (" : ", ") + (pad ? setup_.buttonName(code) : setup_.keyName(code)) +
                   " taken from " + kActionNames[a];
        }
    lists[action] = wanted[action];
  };
  if (pad) take(m.buttons, setup_.defaults.buttons);
  else take(m.keys, setup_.defaults.keys);
  // Compares the whole keymap, so restoring an action that already has its defaults reports no
  // change.
  d.changed = !(m == before);
  message_ = std::string(kActionNames[action]) + " has its default " + (pad ? "buttons" : "keys") + " again" +
             (taken.empty() ? "" : taken + ")");
  return d;
}

SettingsScreen::Done SettingsScreen::press(int x, int y) {
  Done d;
  if (!open_) return d;
  const std::vector<Row> list = rows();
  for (int r = 0; r < int(list.size()); ++r) {
    const Row& row = list[r];
    if (!row.box.contains(x, y)) continue;
    // While waiting, a press on the waited row only cancels; a press on another row cancels and
    // then acts on that row.
    if (waiting_ != Waiting::None) {  // a press elsewhere ends the wait
      waiting_ = Waiting::None;
      message_.clear();
      if (r == cursor_) return d;
    }
    cursor_ = r;
    // The arrows are tested before the row itself; a row without arrows has boxes of width 0,
    // which match no point.
    if (row.less.w > 0 && row.less.contains(x, y)) return change(r, -1);
    if (row.more.w > 0 && row.more.contains(x, y)) return change(r, 1);
    return choose();
  }
  return d;
}

std::string SettingsScreen::title() const {
  switch (page_) {
    case Page::Keys: return "KEYS";
    case Page::Pad: return "PAD BUTTONS";
    default: return "SETTINGS";
  }
}

std::vector<SettingsScreen::Row> SettingsScreen::rows() const {
  std::vector<Row> list;
  const int height = page_ == Page::Main ? kMainRow : kListRow;
  auto row = [&](const std::string& label, const std::string& value, bool arrows) {
    Row r;
    r.label = label;
    r.value = value;
    // Rows stack down from kTop: main item i lies at y = 64 + 36 * i, so Close is at 316; list row
    // i lies at 64 + 24 * i.
    r.box = Box{kPanel.x + 8, kTop + height * int(list.size()), kPanel.w - 16, height};
    const int x = page_ == Page::Main ? kValueX : kListValueX;
    r.valueAt = Box{x, r.box.y, page_ == Page::Main ? kValueW : r.box.x + r.box.w - 8 - x, height};
    if (arrows) {
      // The arrows always use the main page's value geometry; only main rows ask for them.
      r.less = Box{kValueX, r.box.y, kArrowW, height};
      r.more = Box{kValueX + kValueW - kArrowW, r.box.y, kArrowW, height};
    }
    list.push_back(r);
  };
  if (page_ == Page::Main) {
    const ScreenValues& v = values_;
    row(kItemNames[0], std::to_string(v.musicVolume), true);
    row(kItemNames[1], std::to_string(v.effectsVolume), true);
    row(kItemNames[2], v.smooth ? "Smooth" : "Sharp", true);
    row(kItemNames[3], v.fullscreen ? "On" : "Off", true);
    // The items from Keys on open a page or act, so they show no value and no arrows.
    for (int i = int(Item::Keys); i < kItems; ++i) row(kItemNames[i], "", false);
    return list;
  }
  const bool pad = page_ == Page::Pad;
  for (int a = 0; a < kActions; ++a) {
    std::string value;
    // The row being waited on shows a prompt in place of its codes; an empty list shows "-".
    if (a == cursor_ && waiting_ != Waiting::None) {
      value = pad ? "Press a button" : "Press a key";
    } else {
      const size_t n = pad ? values_.keys.buttons[a].size() : values_.keys.keys[a].size();
      for (size_t k = 0; k < n; ++k)
        value += (k ? ", " : "") +
                 (pad ? setup_.buttonName(values_.keys.buttons[a][k]) : setup_.keyName(values_.keys.keys[a][k]));
      if (n == 0) value = "-";
    }
    row(kActionNames[a], value, false);
  }
  row("Back", "", false);
  return list;
}

std::string SettingsScreen::bottomLine() const {
  // Precedence: the message, then the wait prompt, then the page's hints.
  if (!message_.empty()) return message_;
  if (waiting_ == Waiting::Key) return "Press the new key for " + std::string(kActionNames[cursor_]) + "  (Esc: cancel)";
  if (waiting_ == Waiting::Button)
    return "Press the new button for " + std::string(kActionNames[cursor_]) + "  (Back or Esc: cancel)";
  if (page_ == Page::Main) return "Up, Down: move   Left, Right: change   Enter: choose   Esc: close";
  if (page_ == Page::Keys) return "Enter: add a key   Delete: its defaults   Esc: close";
  return "A or Enter: add a button   X or Delete: its defaults   B or Esc: close";
}

}  // namespace velkaron
