// The settings screen over the held game: the volumes, the scaling, fullscreen, the keys and the
// pad's buttons, worked by keyboard, pad, mouse or touch. This is what the screen shows and does;
// it knows nothing of SDL: the window turns its own events into moves, keys, buttons and presses,
// draws the rows it gives, and applies and keeps the values after every change.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/keymap.h"

namespace velkaron {

// What the screen changes.
struct ScreenValues {
  int musicVolume = 100, effectsVolume = 100;  // 0..100 in steps of 10
  bool smooth = false, fullscreen = false;
  KeyMap keys;  // keys and pad buttons
  bool operator==(const ScreenValues& o) const {
    return musicVolume == o.musicVolume && effectsVolume == o.effectsVolume && smooth == o.smooth &&
           fullscreen == o.fullscreen && keys == o.keys;
  }
  bool operator!=(const ScreenValues& o) const { return !(*this == o); }
};

class SettingsScreen {
 public:
  // The main page's items, in the order the screen shows them.
  enum class Item { MusicVolume, EffectsVolume, Scaling, Fullscreen, Keys, PadButtons, Reset, Close };
  static constexpr int kItems = 8;
  enum class Page { Main, Keys, Pad };
  // The screen's own controls: Up and Down move, Left and Right change, Choose (Space, Enter, a
  // pad's A), Close (Esc, a pad's B or Back: closes, or ends the wait for a key), Restore
  // (Delete, Backspace: an action's default keys again).
  enum class Move { Up, Down, Left, Right, Choose, Close, Restore };
  enum class Waiting { None, Key, Button };

  struct Setup {
    KeyMap defaults;  // what Reset and Restore give back
    // A key's and a button's name as the screen shows it; "" for one that cannot be kept in the
    // settings file (it is then refused).
    std::function<std::string(int32_t)> keyName;
    std::function<std::string(int)> buttonName;
    // The keys and buttons that open the screen and move in it, which no action may take.
    std::vector<int32_t> reservedKeys;
    std::vector<int> reservedButtons;
  };
  explicit SettingsScreen(Setup setup) : setup_(std::move(setup)) {}

  // Opens the screen on its first item with the values as they are now.
  void open(const ScreenValues& now);
  bool isOpen() const { return open_; }
  Page page() const { return page_; }
  int cursor() const { return cursor_; }
  Waiting waiting() const { return waiting_; }
  const ScreenValues& values() const { return values_; }
  // The line saying what the last choice did ("Space moved from Fire to Pause"); "" for none.
  const std::string& message() const { return message_; }

  // What an input did: the values changed (apply and keep them), an effect is to sound at the
  // new effects level, the screen closed.
  struct Done {
    bool changed = false, sample = false, closed = false;
  };
  Done move(Move m);
  // A key or a pad button pressed while the screen waits for one (the window gives the others
  // as moves).
  Done key(int32_t code);
  Done button(int code);
  // A click or a tap at client coordinates: on an item it chooses it, on a value's arrows it
  // changes the value.
  Done press(int x, int y);

  // What to draw, in the 600 x 510 client's coordinates: the panel, its title, a row for each
  // item (its arrows where it has a value to change), and a line at the bottom.
  struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
  };
  struct Row {
    std::string label, value;
    Box box;
    Box valueAt;     // where the value is written
    Box less, more;  // the value's arrows; w 0 when it has none
  };
  static constexpr Box kPanel{50, 16, 500, 418};
  std::string title() const;
  std::vector<Row> rows() const;
  // The message when there is one, else what the keys do here.
  std::string bottomLine() const;

  // The name of an action as the screen shows it ("Fire", "Music down").
  static std::string actionName(KeyAction a);

 private:
  int rowCount() const;
  void goTo(Page p, int cursor);
  Done change(int item, int step);  // Left (-1), Right (+1) or Choose (0) on a main item
  Done choose();
  Done restore(int action, bool pad);
  Done bind(int action, int64_t code, bool pad);

  Setup setup_;
  bool open_ = false;
  Page page_ = Page::Main;
  int cursor_ = 0;
  Waiting waiting_ = Waiting::None;
  ScreenValues values_;
  std::string message_;
};

}  // namespace velkaron
