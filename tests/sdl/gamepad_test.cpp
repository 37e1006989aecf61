// Game controllers through SDL's virtual joystick: the D-pad, the stick and the face buttons are
// the game's keys, Start pauses, pads come and go while the game runs, and keyboard and pad
// together hold a key while either holds it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "sdl/virtualpad.h"
#include "shell/game.h"
#include "shell/shell.h"

using namespace velkaron;

namespace {

using Pad = VirtualPad;

// The game's side: every event the platform delivers, through the game's own key handlers.
struct Player {
  SdlPlatform& p;
  Game g;
  std::vector<std::string> heard;
  explicit Player(SdlPlatform& platform) : p(platform) {}
  void listen() {
    InputEvent ev;
    for (int k = 0; k < 5; ++k) {  // a virtual pad's state reaches the queue at the next pump
      while (p.window->pollEvent(ev)) {
        if (ev.kind == InputEvent::Kind::KeyDown) {
          heard.push_back("down " + std::to_string(ev.key));
          Form_KeyDown(g, ev.key);
        } else if (ev.kind == InputEvent::Kind::KeyUp) {
          heard.push_back("up " + std::to_string(ev.key));
          Form_Keyup(g, ev.key);
        } else if (ev.kind == InputEvent::Kind::Pause) {
          heard.push_back("pause");
        }
      }
      SDL_Delay(5);
    }
  }
  std::vector<std::string> take() {
    listen();
    std::vector<std::string> out;
    out.swap(heard);
    return out;
  }
  void key(SDL_Keycode sym, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(p.gameWindow().sdlWindow());
    e.key.keysym.sym = sym;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
};

using Heard = std::vector<std::string>;

}  // namespace

TEST(Gamepad, PadsAreTheGamesKeysAndComeAndGoWhileItRuns) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!std::getenv("DISPLAY")) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  // Other tests' windows on the same display may take the focus; SDL drops the pads' events of
  // a program in the background unless told otherwise.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SdlPlatform p;
  Player pl(p);
  pl.g.platform = &p;
  pl.g.controls.caption = "gamepad test";  // not the game's name, which the smoke test looks for
  p.window->show(windowView(pl.g));
  pl.take();

  Pad pad;  // plugged in while the game runs
  ASSERT_NE(pad.joy, nullptr) << SDL_GetError();
  EXPECT_EQ(pl.take(), Heard{});

  SDL_JoystickSetVirtualButton(pad.joy, SDL_CONTROLLER_BUTTON_A, 1);
  EXPECT_EQ(pl.take(), Heard{"down 32"});
  EXPECT_EQ(pl.g.fire, 1);
  SDL_JoystickSetVirtualButton(pad.joy, SDL_CONTROLLER_BUTTON_X, 1);  // a second face button
  EXPECT_EQ(pl.take(), Heard{});
  SDL_JoystickSetVirtualButton(pad.joy, SDL_CONTROLLER_BUTTON_A, 0);
  EXPECT_EQ(pl.take(), Heard{});
  SDL_JoystickSetVirtualButton(pad.joy, SDL_CONTROLLER_BUTTON_X, 0);
  EXPECT_EQ(pl.take(), Heard{"up 32"});
  EXPECT_EQ(pl.g.fire, 0);

  // The stick: inside the dead zone nothing, beyond it an arrow, swung over both.
  SDL_JoystickSetVirtualAxis(pad.joy, SDL_CONTROLLER_AXIS_LEFTX, -5000);
  EXPECT_EQ(pl.take(), Heard{});
  SDL_JoystickSetVirtualAxis(pad.joy, SDL_CONTROLLER_AXIS_LEFTX, -30000);
  EXPECT_EQ(pl.take(), Heard{"down 37"});
  EXPECT_EQ(pl.g.keyx, -1);
  SDL_JoystickSetVirtualAxis(pad.joy, SDL_CONTROLLER_AXIS_LEFTX, 30000);
  EXPECT_EQ(pl.take(), (Heard{"up 37", "down 39"}));
  EXPECT_EQ(pl.g.keyx, 1);
  SDL_JoystickSetVirtualAxis(pad.joy, SDL_CONTROLLER_AXIS_LEFTX, 0);
  SDL_JoystickSetVirtualAxis(pad.joy, SDL_CONTROLLER_AXIS_LEFTY, 32767);
  EXPECT_EQ(pl.take(), (Heard{"up 39", "down 40"}));
  EXPECT_EQ(pl.g.keyx, 0);
  EXPECT_EQ(pl.g.keyy, 1);
  SDL_JoystickSetVirtualAxis(pad.joy, SDL_CONTROLLER_AXIS_LEFTY, 0);
  EXPECT_EQ(pl.take(), Heard{"up 40"});

  // Keyboard and pad together: the key stays held until both let go.
  SDL_JoystickSetVirtualButton(pad.joy, SDL_CONTROLLER_BUTTON_DPAD_UP, 1);
  EXPECT_EQ(pl.take(), Heard{"down 38"});
  pl.key(SDLK_UP, true);
  EXPECT_EQ(pl.take(), Heard{});
  SDL_JoystickSetVirtualButton(pad.joy, SDL_CONTROLLER_BUTTON_DPAD_UP, 0);
  EXPECT_EQ(pl.take(), Heard{});
  EXPECT_EQ(pl.g.keyy, -1) << "the keyboard still holds Up";
  pl.key(SDLK_UP, false);
  EXPECT_EQ(pl.take(), Heard{"up 38"});
  EXPECT_EQ(pl.g.keyy, 0);

  // Start pauses; the keyboard alone is heard as ever.
  SDL_JoystickSetVirtualButton(pad.joy, SDL_CONTROLLER_BUTTON_START, 1);
  EXPECT_EQ(pl.take(), Heard{"pause"});
  SDL_JoystickSetVirtualButton(pad.joy, SDL_CONTROLLER_BUTTON_START, 0);
  EXPECT_EQ(pl.take(), Heard{});
  pl.key(SDLK_LEFT, true);
  pl.key(SDLK_LEFT, false);
  EXPECT_EQ(pl.take(), (Heard{"down 37", "up 37"}));

  // Unplugged while holding Down and Space: both go up.
  SDL_JoystickSetVirtualButton(pad.joy, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
  SDL_JoystickSetVirtualButton(pad.joy, SDL_CONTROLLER_BUTTON_B, 1);
  EXPECT_EQ(pl.take(), (Heard{"down 32", "down 40"}));
  pad.unplug();
  EXPECT_EQ(pl.take(), (Heard{"up 32", "up 40"}));
  EXPECT_EQ(pl.g.fire, 0);
  EXPECT_EQ(pl.g.keyy, 0);

  // Another pad plugged in later works as well.
  Pad second;
  ASSERT_NE(second.joy, nullptr);
  pl.take();
  SDL_JoystickSetVirtualButton(second.joy, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
  EXPECT_EQ(pl.take(), Heard{"down 39"});
  SDL_JoystickSetVirtualButton(second.joy, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0);
  EXPECT_EQ(pl.take(), Heard{"up 39"});
}
