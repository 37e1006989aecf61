// The events of the game window (and of the info window, which shares SDL's queue) as the game
// takes them: window events, keys, mouse presses and game controllers, each by a handler of its own.
#include <algorithm>

#include "platform/sdl/sdl_info.h"
#include "platform/sdl/sdl_signals.h"
#include "platform/sdl/sdl_window.h"

namespace velkaron {

namespace {

constexpr int kWidth = kClientWidth, kHeight = kClientHeight;

}  // namespace

bool SdlGameWindow::pollEvent(InputEvent& ev) {
  if (quitRequested()) {  // a termination request closes the game window
    ev = InputEvent{};
    ev.kind = InputEvent::Kind::CloseGame;
    return true;
  }
  if (!pending_.empty()) {  // more than one key from one pad event
    ev = pending_.front();
    pending_.pop_front();
    return true;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ev = InputEvent{};
    switch (e.type) {
      case SDL_QUIT:
        ev.kind = InputEvent::Kind::CloseGame;
        return true;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        stripAllChanged();  // the driver lost what was drawn into textures
        fieldUploaded_ = false;
        break;
      case SDL_WINDOWEVENT:
        if (windowEvent(e, ev)) return true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (keyEvent(e, ev)) return true;
        break;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
      case SDL_CONTROLLERAXISMOTION:
        padEvent(e);
        if (!pending_.empty()) {
          ev = pending_.front();
          pending_.pop_front();
          return true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (mouseEvent(e, ev)) return true;
        break;
      default:
        break;
    }
    if (!pending_.empty()) {  // the settings screen opened or closed: keys let go, the pause
      ev = pending_.front();
      pending_.pop_front();
      return true;
    }
  }
  return false;
}

bool SdlGameWindow::windowEvent(const SDL_Event& e, InputEvent& ev) {
  const Uint32 gameId = window_ ? SDL_GetWindowID(window_) : 0;
  const Uint32 infoId = info_ ? info_->id() : 0;
  if (infoId != 0 && e.window.windowID == infoId &&
      (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
    info_->exposed();
    return false;
  }
  if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.window.windowID == gameId &&
      !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) {
    // The player resized the window: the whole multiple it holds is the scale kept.
    controls_.resizedToScale(
        std::clamp(std::min(e.window.data1 / kWidth, e.window.data2 / kHeight), 1, controls_.maxScale()));
    return false;
  }
  if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && e.window.windowID == gameId) {
    ev.kind = InputEvent::Kind::FocusLost;
    return true;
  }
  if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
    ev.kind = e.window.windowID == gameId ? InputEvent::Kind::CloseGame : InputEvent::Kind::CloseInfo;
    ev.window = e.window.windowID == gameId ? 1 : 2;
    return true;
  }
  return false;
}

bool SdlGameWindow::keyEvent(const SDL_Event& e, InputEvent& ev) {
  // What a key does is the player's choice (the controls' keys); the game hears only its own five keys.
  const Uint32 gameId = window_ ? SDL_GetWindowID(window_) : 0;
  const SDL_Keycode sym = e.key.keysym.sym;
  const bool down = e.type == SDL_KEYDOWN, inGame = e.key.windowID == gameId;
  // Esc opens the settings screen, whatever the player's keys, and the screen takes every key
  // while it is open.
  if (inGame && settingsKey(e)) return false;
  // Alt+Enter presses switch fullscreen; a release of Enter is Enter's own, so that Alt pressed
  // while Enter is held does not leave its key held.
  const bool altEnter = down && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
  const int action = altEnter ? int(KeyAction::Fullscreen) : controls_.keys().actionOfKey(sym);
  if (down && inGame && (action == int(KeyAction::Fullscreen) || action == int(KeyAction::Smooth))) {
    // The window's own keys: fullscreen (and Alt+Enter always), smooth scaling.
    if (!e.key.repeat) windowKey(KeyAction(action));
    return false;
  }
  if (action >= int(KeyAction::MusicDown)) {  // the volumes: held down, they go on stepping
    if (down && inGame) windowKey(KeyAction(action));
    return false;
  }
  if (action == int(KeyAction::Pause)) {
    // The pause key of the game window: a press toggles, the release and repeats do nothing.
    if (!down || e.key.repeat || !inGame) return false;
    ev.kind = InputEvent::Kind::Pause;
    return true;
  }
  ev.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
  ev.key = action < 0 ? 0 : gameKeyOf(KeyAction(action));
  ev.window = inGame ? 1 : 2;
  // The game's keys in the game window are shared between the keyboard's keys and the pads: a
  // press or release that makes no difference to the key is not heard (the keyboard's repeats
  // still are).
  if (ev.window == 1 && ev.key != 0 && !e.key.repeat && !held_.set(HeldKeys::keyboardKey(sym), ev.key, down))
    return false;
  return true;
}

// Fullscreen, smooth scaling, the volumes: the keys of the window's own (F11, F10, - = [ ] M, or
// a pad's button the player chose for them).
void SdlGameWindow::windowKey(KeyAction action) {
  if (action == KeyAction::Smooth) setSmooth(!controls_.settings().smooth);
  else if (action == KeyAction::Fullscreen) setFullscreen(!controls_.settings().fullscreen);
  else if (action >= KeyAction::MusicDown) controls_.volumeKey(action, SDL_GetTicks());
  controls_.playerSwitched(action);
}

bool SdlGameWindow::pressClient(int cx, int cy, InputEvent& ev) {
  if (settingsPress(cx, cy)) return false;  // a click or a tap on the settings screen
  // The info button of the strip.
  const ControlPlace& b = placeOf(Control::Command1);
  if (command1Visible_ && cx >= b.x && cx < b.x + b.w && cy >= b.y && cy < b.y + b.h) {
    ev.kind = InputEvent::Kind::Button;
    ev.window = 1;
    ev.button = "Command1";
    return true;
  }
  return false;
}

bool SdlGameWindow::mouseEvent(const SDL_Event& e, InputEvent& ev) {
  // Presses are taken back to the unscaled client, where the game places its controls.
  const Uint32 gameId = window_ ? SDL_GetWindowID(window_) : 0;
  const Uint32 infoId = info_ ? info_->id() : 0;
  int cx = 0, cy = 0;
  if (e.button.windowID == gameId) {
    if (!pressToClient(vp_, pixelsPerPoint(window_, renderer_), e.button.x, e.button.y, cx, cy)) return false;
    return pressClient(cx, cy, ev);
  }
  if (infoId == 0 || e.button.windowID != infoId) return false;
  if (!info_->pressToPage(e.button.x, e.button.y, cx, cy)) return false;
  // A press in the info window: the game tells a button from the page.
  ev.kind = InputEvent::Kind::MouseDown;
  ev.window = 2;
  ev.x = cx;
  ev.y = cy;
  return true;
}

void SdlGameWindow::padKey(int64_t control, int key, bool down) {
  if (!held_.set(control, key, down)) return;
  InputEvent ev;
  ev.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
  ev.key = key;
  ev.window = 1;
  pending_.push_back(ev);
}

void SdlGameWindow::padEvent(const SDL_Event& e) {
  // A pad is the arrow keys (D-pad, left stick beyond its dead zone) and Space (A, B, X, Y);
  // Start is the pause key; the player's [keys] may give its buttons other work (the stick
  // always moves). Pads come and go while the game runs.
  constexpr int kDeadZone = 8000;  // of 32767: a stick at rest never moves the ship
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) break;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (pads_.count(id)) SDL_GameControllerClose(c);  // already open (announced twice)
      else pads_[id] = c;
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto it = pads_.find(e.cdevice.which);
      if (it == pads_.end()) break;
      SDL_GameControllerClose(it->second);
      pads_.erase(it);
      std::vector<int> released;
      held_.releasePad(e.cdevice.which, released);
      for (int key : released) {
        InputEvent ev;
        ev.kind = InputEvent::Kind::KeyUp;
        ev.key = key;
        pending_.push_back(ev);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      // Back opens the settings screen; the screen takes every button while it is open.
      if (down ? settingsButton(e.cbutton.button) : settingsOpen()) return;
      // The player's buttons (the controls' keys): the game's keys, the pause, the window's own.
      const int action = controls_.keys().actionOfButton(e.cbutton.button);
      if (action < 0) return;
      const int key = gameKeyOf(KeyAction(action));
      if (key == 0) {
        if (!down) return;
        if (action == int(KeyAction::Pause)) {
          InputEvent ev;
          ev.kind = InputEvent::Kind::Pause;
          pending_.push_back(ev);
        } else {
          windowKey(KeyAction(action));
        }
        return;
      }
      padKey(HeldKeys::padControl(e.cbutton.which, e.cbutton.button), key, down);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (settingsOpen()) break;
      const int v = e.caxis.value;
      const int64_t control = HeldKeys::padControl(e.caxis.which, 100 + e.caxis.axis);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        padKey(control, kLeft, v < -kDeadZone);
        padKey(control, kRight, v > kDeadZone);
      } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        padKey(control, kUp, v < -kDeadZone);
        padKey(control, kDown, v > kDeadZone);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace velkaron
