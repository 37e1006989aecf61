// The settings screen in the game window, as the game hears it: Esc opens it, the game's held
// keys go up and it holds as after the pause key, nothing reaches it while the screen is open, a
// key bound there reaches it as Space afterwards, and every change is applied and handed on to
// be kept at once. Clicks and taps work it too. And the same in the real game with real key
// presses: the settings file holds the changes while the game still runs, and a recording with
// the screen opened during play verifies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/settings.h"
#include "sdl/virtualpad.h"
#include "sdl/xdisplay.h"
#include "platform/sdl/sdl_platform.h"
#include "shell/game.h"
#include "shell/shell.h"

using namespace velkaron;

namespace {

using Heard = std::vector<std::string>;

// SDL's dummy devices where there is no display; a pad's events also while another test's
// window has the focus.
void quietDevices() {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!std::getenv("DISPLAY")) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
}

// The game's side of the window, shown under a caption that is not the game's name (which the
// smoke test looks for).
struct Player {
  SdlPlatform& p;
  Game g;
  Heard heard;
  Player(SdlPlatform& platform, const char* caption) : p(platform) {
    g.platform = &p;
    g.controls.caption = caption;
    p.window->show(windowView(g));
    take();
  }
  // What the game hears: its keys, the pause; and the window shown as the frame loop shows it.
  Heard take() {
    InputEvent ev;
    for (int k = 0; k < 5; ++k) {
      while (p.window->pollEvent(ev)) {
        if (ev.kind == InputEvent::Kind::KeyDown) heard.push_back("down " + std::to_string(ev.key));
        if (ev.kind == InputEvent::Kind::KeyUp) heard.push_back("up " + std::to_string(ev.key));
        if (ev.kind == InputEvent::Kind::Pause) {
          heard.push_back("pause");
          togglePause(g);
        }
      }
      p.window->present(windowView(g));
      SDL_Delay(5);
    }
    Heard out;
    out.swap(heard);
    return out;
  }
  void key(SDL_Keycode sym, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(p.gameWindow().sdlWindow());
    e.key.keysym.sym = sym;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    SDL_PushEvent(&e);
  }
  void tap(SDL_Keycode sym) {
    key(sym, true);
    key(sym, false);
  }
  // A click at a point of the 600 x 510 client, wherever the window shows it.
  void click(int cx, int cy) {
    const Viewport& vp = p.gameWindow().viewport();
    const double density = SdlGameWindow::pixelsPerPoint(p.gameWindow().sdlWindow(), p.gameWindow().renderer());
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(p.gameWindow().sdlWindow());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int((vp.x + (cx + 0.5) * vp.scale) / density);
    e.button.y = int((vp.y + (cy + 0.5) * vp.scale) / density);
    SDL_PushEvent(&e);
  }
};

std::string entry(const WindowSettings& s, const std::string& name) {
  for (const auto& [n, v] : s.keys)
    if (n == name) return v;
  return "(none)";
}

}  // namespace

TEST(SettingsScreenWindow, AKeyBoundThereReachesTheGameAsSpaceAndEveryChangeIsKept) {
  quietDevices();
  SdlPlatform p;
  Player pl(p, "settings screen test");
  SdlGameWindow& w = p.gameWindow();
  std::vector<WindowSettings> kept;
  w.setKeep([&](const WindowSettings& s) { kept.push_back(s); });
  int samples = 0;
  w.setSample([&] { ++samples; });

  // X is no key of the game yet.
  pl.tap(SDLK_x);
  EXPECT_EQ(pl.take(), (Heard{"down 0", "up 0"}));
  // Esc with Right held: Right goes up and the game holds.
  pl.key(SDLK_RIGHT, true);
  EXPECT_EQ(pl.take(), Heard{"down 39"});
  pl.key(SDLK_ESCAPE, true);
  EXPECT_EQ(pl.take(), (Heard{"up 39", "pause"}));
  EXPECT_TRUE(w.settingsOpen());
  EXPECT_TRUE(pl.g.paused);
  pl.key(SDLK_ESCAPE, true, true);  // Esc held: its repeats do not close it
  pl.key(SDLK_ESCAPE, false);
  pl.key(SDLK_RIGHT, false);
  EXPECT_EQ(pl.take(), Heard{}) << "nothing reaches the game while the screen is open";
  EXPECT_TRUE(w.settingsOpen());

  // Keys, Fire, and X: X fires now. The player's own keys move too (S is Down).
  for (SDL_Keycode k : {SDLK_DOWN, SDLK_DOWN, SDLK_s, SDLK_DOWN, SDLK_RETURN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN, SDLK_DOWN,
                        SDLK_SPACE})
    pl.tap(k);
  pl.tap(SDLK_x);
  EXPECT_EQ(pl.take(), Heard{});
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(entry(kept.back(), "fire"), "Space, Z, Return, Keypad Enter, X");
  EXPECT_TRUE(w.changed().keys);
  // Esc while it waits for a key ends the wait: Esc cannot be taken.
  pl.tap(SDLK_UP);  // Right
  pl.tap(SDLK_RETURN);
  pl.tap(SDLK_ESCAPE);
  EXPECT_TRUE(w.settingsOpen());
  const size_t keeps = kept.size();
  pl.tap(SDLK_ESCAPE);  // now it closes
  EXPECT_EQ(pl.take(), Heard{"pause"});
  EXPECT_FALSE(w.settingsOpen());
  EXPECT_FALSE(pl.g.paused) << "play goes on";
  EXPECT_EQ(kept.size(), keeps) << "nothing changed after the bind";

  pl.tap(SDLK_x);
  EXPECT_EQ(pl.take(), (Heard{"down 32", "up 32"})) << "X reaches the game as Space";
  pl.tap(SDLK_ESCAPE);  // Esc still opens it
  EXPECT_EQ(pl.take(), Heard{"pause"});

  // A click on the music's left arrow, and on the effects' right one (an effect sounds at the
  // top as well); a click on Close closes.
  const auto rows = [&] {
    SettingsScreen::Setup s;
    s.keyName = [](int32_t) { return std::string(); };
    s.buttonName = [](int) { return std::string(); };
    SettingsScreen model(s);
    model.open(ScreenValues{});
    return model.rows();
  }();
  pl.click(rows[0].less.x + 4, rows[0].less.y + 4);
  pl.take();
  EXPECT_EQ(w.settings().musicVolume, 90);
  EXPECT_EQ(kept.back().musicVolume, 90);
  EXPECT_TRUE(w.changed().volumes);
  pl.click(rows[1].more.x + 4, rows[1].more.y + 4);
  pl.take();
  EXPECT_EQ(samples, 1);
  pl.click(rows[7].box.x + 4, rows[7].box.y + 4);
  EXPECT_EQ(pl.take(), Heard{"pause"});
  EXPECT_FALSE(w.settingsOpen());

  // What is kept reads back as the same keys.
  std::string problem;
  WindowSettings back;
  ASSERT_TRUE(parseSettings(formatSettings(kept.back()), back, problem)) << problem;
  std::vector<std::string> warnings;
  const KeyMap m = keyMapOf(back.keys, warnings);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(m.actionOfKey(SDLK_x), int(KeyAction::Fire));
  EXPECT_EQ(back.musicVolume, 90);

  // Opened while paused, it closes into play as well.
  pl.tap(SDLK_p);
  EXPECT_EQ(pl.take(), Heard{"pause"});
  pl.tap(SDLK_ESCAPE);
  EXPECT_EQ(pl.take(), Heard{});
  EXPECT_TRUE(w.settingsOpen());
  pl.tap(SDLK_ESCAPE);
  EXPECT_EQ(pl.take(), Heard{"pause"});
  EXPECT_FALSE(pl.g.paused);
}

TEST(SettingsScreenWindow, APadOpensItWithBackAndBindsItsButtons) {
  quietDevices();
  SdlPlatform p;
  Player pl(p, "settings screen pad test");
  SdlGameWindow& w = p.gameWindow();
  VirtualPad pad;
  ASSERT_NE(pad.joy, nullptr) << SDL_GetError();
  pl.take();
  auto press = [&](SDL_GameControllerButton b) {  // what the game hears of a press and release
    SDL_JoystickSetVirtualButton(pad.joy, b, 1);
    Heard h = pl.take();  // the pad's state reaches the queue at the next pump
    SDL_JoystickSetVirtualButton(pad.joy, b, 0);
    for (const std::string& e : pl.take()) h.push_back(e);
    return h;
  };
  SDL_JoystickSetVirtualButton(pad.joy, SDL_CONTROLLER_BUTTON_A, 1);  // firing
  EXPECT_EQ(pl.take(), Heard{"down 32"});
  SDL_JoystickSetVirtualButton(pad.joy, SDL_CONTROLLER_BUTTON_BACK, 1);
  EXPECT_EQ(pl.take(), (Heard{"up 32", "pause"}));
  EXPECT_TRUE(w.settingsOpen());
  SDL_JoystickSetVirtualButton(pad.joy, SDL_CONTROLLER_BUTTON_BACK, 0);
  SDL_JoystickSetVirtualButton(pad.joy, SDL_CONTROLLER_BUTTON_A, 0);
  EXPECT_EQ(pl.take(), Heard{});
  // Pad buttons, Pause, A to wait, and Y: Y pauses now. Back while it waits ends the wait.
  Heard heard;
  auto presses = [&](std::initializer_list<SDL_GameControllerButton> buttons) {
    for (SDL_GameControllerButton b : buttons)
      for (const std::string& e : press(b)) heard.push_back(e);
  };
  const auto down = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
  presses({down, down, down, down, down, SDL_CONTROLLER_BUTTON_A, down, down, down, down, down, SDL_CONTROLLER_BUTTON_A,
           SDL_CONTROLLER_BUTTON_BACK});
  EXPECT_TRUE(w.settingsOpen());
  EXPECT_TRUE(w.settings().keys.empty()) << "nothing bound yet";
  presses({SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_Y});
  EXPECT_EQ(heard, Heard{}) << "the game hears nothing of the screen's buttons";
  EXPECT_EQ(w.settings().keys, (std::vector<std::pair<std::string, std::string>>{{"pad_fire", "a, b, x"},
                                                                                 {"pad_pause", "start, y"}}));
  EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_B), Heard{"pause"}) << "B closes";
  EXPECT_FALSE(w.settingsOpen());
  EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_Y), Heard{"pause"}) << "Y pauses the game";
  EXPECT_EQ(press(SDL_CONTROLLER_BUTTON_X), (Heard{"down 32", "up 32"})) << "X still fires";
}

TEST(SettingsScreenWindow, ChangesAreKeptAtOnceAndARecordingWithTheScreenOpenedVerifies) {
  using namespace xtest;
  if (run("command -v xdotool").empty()) GTEST_SKIP() << "needs xdotool";
  const OwnDisplay x;
  if (x.display.empty()) GTEST_SKIP() << "no Xvfb";
  const std::string env = "DISPLAY=" + x.display + " ";
  const fs::path dir = copyGame("settings-screen");
  const fs::path settings = dir / "cfg" / "velkaron" / "settings.ini";
  xtest::Game game(dir, x.display, {"XDG_CONFIG_HOME=" + (dir / "cfg").string()}, {"--record", "screen.vrp"});
  const std::string wid = waitWindow(x.display, "VELKARON", 20000);
  ASSERT_FALSE(wid.empty()) << "the game window did not appear";
  ASSERT_TRUE(waitFirstFrame(x.display, wid, dir / "first.png")) << "no frame shown";
  run(env + "xdotool windowfocus --sync " + wid + " 2>/dev/null");
  pause(800);
  auto hold = [&](const std::string& key, int ms) { holdKey(env, key, ms, 300); };
  hold("space", 300);  // play
  pause(1500);
  // Flying right, the player opens the screen; lowers the music, makes X a key of Fire, closes.
  run(env + "xdotool keydown Right");
  pause(400);
  for (const char* key : {"Escape", "Left", "Down", "Down", "Down", "Down", "Return", "Down", "Down", "Down", "Down",
                          "Return", "x", "Escape"}) {
    run(env + "xdotool key " + key);
    pause(200);
  }
  run(env + "xdotool keyup Right");
  pause(400);
  const std::string kept = slurp(settings);
  EXPECT_NE(kept.find("music_volume=90\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("[keys]\nfire = Space, Z, Return, Keypad Enter, X\n"), std::string::npos) << kept;
  hold("x", 600);  // fires

  ::kill(game.pid, SIGTERM);  // the window is closed
  const int status = game.wait(8000);
  ASSERT_NE(status, -1) << "the game did not end after the close";
  EXPECT_EQ(slurp(settings), kept) << "nothing more to keep at the end";
  const std::string text = slurp(dir / "screen.vrp");
  // Opened: Right goes up and the game holds; closed: it goes on, and X is heard as Space.
  const size_t opened = text.find(" up right\n");
  const size_t held = text.find(" pause\n");
  const size_t goesOn = text.find(" pause\n", held + 1);
  ASSERT_NE(goesOn, std::string::npos) << text;
  EXPECT_LT(opened, held) << text;
  EXPECT_EQ(text.find(" pause\n", goesOn + 1), std::string::npos) << text;
  EXPECT_NE(text.find(" down space\n", goesOn), std::string::npos) << text;

  const std::string out = run("cd " + dir.string() + " && ./velkaron-sim --replay screen.vrp </dev/null 2>&1");
  EXPECT_NE(out.find("replay verified"), std::string::npos) << out << text;
  fs::remove_all(dir);
}
