// The settings screen in the game window: its events (the keyboard, a pad, the mouse and touch),
// the changes applied to the window as they are made, and its drawing over the held game.
#include <algorithm>

#include "platform/sdl/sdl_window.h"

namespace velkaron {

namespace {

using Move = SettingsScreen::Move;

// The screen's own keys; -1 for a key that is none of them.
int moveOfKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_UP: return int(Move::Up);
    case SDLK_DOWN: return int(Move::Down);
    case SDLK_LEFT: return int(Move::Left);
    case SDLK_RIGHT: return int(Move::Right);
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: return int(Move::Choose);
    case SDLK_ESCAPE: return int(Move::Close);
    case SDLK_DELETE:
    case SDLK_BACKSPACE: return int(Move::Restore);
    default: return -1;
  }
}

// The player's keys for the game's moves and fire move in the screen too.
int moveOfAction(int action) {
  switch (KeyAction(action)) {
    case KeyAction::Up: return int(Move::Up);
    case KeyAction::Down: return int(Move::Down);
    case KeyAction::Left: return int(Move::Left);
    case KeyAction::Right: return int(Move::Right);
    case KeyAction::Fire: return int(Move::Choose);
    default: return -1;
  }
}

int moveOfButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return int(Move::Up);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return int(Move::Down);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return int(Move::Left);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return int(Move::Right);
    case SDL_CONTROLLER_BUTTON_A: return int(Move::Choose);
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_BACK: return int(Move::Close);
    case SDL_CONTROLLER_BUTTON_X: return int(Move::Restore);
    default: return -1;
  }
}

}  // namespace

void SdlGameWindow::openSettings() {
  if (!screen_) {
    SettingsScreen::Setup setup;
    setup.defaults = KeyMap::defaults();
    setup.keyName = keyNameOf;
    setup.buttonName = buttonShownName;
    setup.reservedKeys = {SDLK_ESCAPE};
    setup.reservedButtons = {SDL_CONTROLLER_BUTTON_BACK};
    screen_ = std::make_unique<SettingsScreen>(std::move(setup));
  }
  if (screen_->isOpen()) return;
  ScreenValues now;
  const WindowSettings& w = controls_.settings();
  now.musicVolume = w.musicVolume;
  now.effectsVolume = w.effectsVolume;
  now.smooth = w.smooth;
  now.fullscreen = w.fullscreen;
  now.keys = controls_.keys();
  screen_->open(now);
  // The game hears nothing while the screen is open: its keys are let go, and it holds as after
  // the pause key.
  std::vector<int> released;
  held_.releaseAll(released);
  for (int key : released) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::KeyUp;
    ev.key = key;
    pending_.push_back(ev);
  }
  if (!pausedShown_) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::Pause;
    pending_.push_back(ev);
    pausedShown_ = true;
  }
}

bool SdlGameWindow::settingsKey(const SDL_Event& e) {
  const SDL_Keycode sym = e.key.keysym.sym;
  const bool down = e.type == SDL_KEYDOWN, repeat = e.key.repeat != 0;
  if (!settingsOpen()) {  // Esc is the screen's alone: its release and repeats are not the game's
    if (sym != SDLK_ESCAPE) return false;
    if (down && !repeat) openSettings();
    return true;
  }
  if (!down) return true;
  SettingsScreen& s = *screen_;
  if (s.waiting() != SettingsScreen::Waiting::None) {
    // The next key is the action's, but Esc, which ends the wait.
    if (!repeat) settingsDone(sym == SDLK_ESCAPE ? s.move(Move::Close) : s.key(sym));
    return true;
  }
  int move = moveOfKey(sym);
  if (move < 0) move = moveOfAction(controls_.keys().actionOfKey(sym));
  // Held, the arrows go on moving; a held Esc or Enter does its work once.
  const bool steps = move == int(Move::Up) || move == int(Move::Down) || move == int(Move::Left) ||
                     move == int(Move::Right);
  if (move >= 0 && (!repeat || steps)) settingsDone(s.move(Move(move)));
  return true;
}

bool SdlGameWindow::settingsButton(int button) {
  if (!settingsOpen()) {
    if (button != SDL_CONTROLLER_BUTTON_BACK) return false;
    openSettings();
    return true;
  }
  SettingsScreen& s = *screen_;
  switch (s.waiting()) {
    case SettingsScreen::Waiting::Button:  // the next button is the action's, but Back
      settingsDone(button == SDL_CONTROLLER_BUTTON_BACK ? s.move(Move::Close) : s.button(button));
      break;
    case SettingsScreen::Waiting::Key:  // B or Back ends the wait for a key
      if (moveOfButton(button) == int(Move::Close)) settingsDone(s.move(Move::Close));
      break;
    case SettingsScreen::Waiting::None:
      if (const int move = moveOfButton(button); move >= 0) settingsDone(s.move(Move(move)));
      break;
  }
  return true;
}

bool SdlGameWindow::settingsPress(int x, int y) {
  if (!settingsOpen()) return false;
  settingsDone(screen_->press(x, y));
  return true;
}

void SdlGameWindow::settingsDone(const SettingsScreen::Done& d) {
  if (d.changed) {
    // Applied at once, as the window's own keys apply theirs, and kept.
    const ScreenValues& v = screen_->values();
    const WindowSettings& w = controls_.settings();
    if (v.musicVolume != w.musicVolume || v.effectsVolume != w.effectsVolume)
      controls_.volumesChosen(v.musicVolume, v.effectsVolume);
    if (v.smooth != w.smooth) {
      setSmooth(v.smooth);
      controls_.playerSwitched(KeyAction::Smooth);
    }
    if (v.fullscreen != w.fullscreen) {
      setFullscreen(v.fullscreen);
      controls_.playerSwitched(KeyAction::Fullscreen);
    }
    if (!(v.keys == controls_.keys())) controls_.keysChosen(v.keys, keyEntriesOf(v.keys));
    if (keep_) keep_(controls_.settings());
  }
  if (d.sample && sample_) sample_();
  if (d.closed && pausedShown_) {  // play goes on as after the pause key
    InputEvent ev;
    ev.kind = InputEvent::Kind::Pause;
    pending_.push_back(ev);
    pausedShown_ = false;
  }
}

void SdlGameWindow::dropSettingsTexts() {
  auto drop = SdlOverlays::drop;
  drop(screenTitle_);
  drop(screenLine_);
  for (CachedText& c : screenArrows_) drop(c);
  for (CachedText& c : screenLabels_) drop(c);
  for (CachedText& c : screenValues_) drop(c);
}

void SdlGameWindow::drawSettings() {
  const SettingsScreen& s = *screen_;
  const SDL_Color white{255, 255, 255, 255}, value{255, 222, 120, 255}, line{190, 200, 225, 255};
  const double scale = vp_.scale;
  // The held game dimmed, and the panel over it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  const ControlPlace& f = placeOf(Control::Field);
  const SDL_Rect field = rect(f.x, f.y, f.w, f.h);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 140);
  SDL_RenderFillRect(renderer_, &field);
  const SettingsScreen::Box& p = SettingsScreen::kPanel;
  const SDL_Rect panel = rect(p.x, p.y, p.w, p.h);
  SDL_SetRenderDrawColor(renderer_, 14, 18, 44, 236);
  SDL_RenderFillRect(renderer_, &panel);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  const SDL_Color edge{120, 140, 200, 255};
  fillRect(edge, p.x, p.y, p.w, 1);
  fillRect(edge, p.x, p.y + p.h - 1, p.w, 1);
  fillRect(edge, p.x, p.y, 1, p.h);
  fillRect(edge, p.x + p.w - 1, p.y, 1, p.h);

  // A text placed in a box of the client: at its left (plus `indent`), centred or at its right.
  enum class Align { Left, Centre };
  auto text = [&](CachedText& c, const std::string& t, double points, SDL_Color color, const SettingsScreen::Box& b,
                  Align align, int indent) {
    overlays_.updateText(renderer_, c, t, points * scale, false, color);
    if (!c.tex) return;
    const SDL_Rect box = rect(b.x, b.y, b.w, b.h);
    const int x = align == Align::Left ? box.x + int(indent * scale) : box.x + (box.w - c.w) / 2;
    const SDL_Rect dst{x, box.y + (box.h - c.h) / 2, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &box);  // a long list of keys stays in its place
    SDL_RenderCopy(renderer_, c.tex, nullptr, &dst);
    SDL_RenderSetClipRect(renderer_, nullptr);
  };
  text(screenTitle_, s.title(), 20, white, SettingsScreen::Box{p.x, p.y + 8, p.w, 36}, Align::Centre, 0);
  const std::vector<SettingsScreen::Row> rows = s.rows();
  screenLabels_.resize(std::max(screenLabels_.size(), rows.size()));
  screenValues_.resize(std::max(screenValues_.size(), rows.size()));
  const bool list = s.page() != SettingsScreen::Page::Main;
  const double points = list ? 13 : 15;
  for (size_t r = 0; r < rows.size(); ++r) {
    const SettingsScreen::Row& row = rows[r];
    if (int(r) == s.cursor()) fillRect(SDL_Color{48, 82, 170, 255}, row.box.x, row.box.y + 1, row.box.w, row.box.h - 2);
    text(screenLabels_[r], row.label, points, white, row.box, Align::Left, 12);
    if (row.less.w > 0) {
      text(screenArrows_[0], "<", points, value, row.less, Align::Centre, 0);
      text(screenArrows_[1], ">", points, value, row.more, Align::Centre, 0);
      text(screenValues_[r], row.value, points, value, row.valueAt, Align::Centre, 0);
    } else {
      text(screenValues_[r], row.value, points, value, row.valueAt, Align::Left, 0);
    }
  }
  text(screenLine_, s.bottomLine(), 12, line, SettingsScreen::Box{p.x + 8, p.y + p.h - 30, p.w - 16, 24},
       Align::Centre, 0);
}

}  // namespace velkaron
