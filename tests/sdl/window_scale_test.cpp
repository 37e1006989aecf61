// The game window at scales 1, 2 and 3 and smooth: its size, and presses on the info button
// where the player sees it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/gameoptions.h"
#include "platform/sdl/sdl_platform.h"
#include "sdl/windowcases.h"
#include "sdl/xdisplay.h"
#include "shell/game.h"
#include "shell/shell.h"

using namespace velkaron;

namespace {

// Pushes a left press at window coordinates and returns what the platform makes of it.
InputEvent press(SdlPlatform& p, SDL_Window* w, int x, int y) {
  InputEvent ev;
  while (p.window->pollEvent(ev)) {}  // what the window system had to say first
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.windowID = SDL_GetWindowID(w);
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = SDL_PRESSED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
  ev = InputEvent{};
  while (p.window->pollEvent(ev) && ev.kind != InputEvent::Kind::Button) ev = InputEvent{};
  return ev;
}

}  // namespace

TEST(WindowScale, TheClientScalesAndPressesLandWhereTheyAreSeen) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run under scripts/with-x.sh)";
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const WindowCase& c : kWindowCases) {
    SCOPED_TRACE(c.name());
    SdlPlatform p;
    p.gameWindow().configure(WindowSettings{c.scale, false, c.smooth}, true, kMaxScale);
    Game g;
    g.platform = &p;
    g.Picture1.resize(600, 450);
    g.Picture21.resize(200, 30);
    g.controls.command1Visible = true;
    // A caption of its own, so that no test that looks for the game's window by its name takes this one.
    g.controls.caption = "window scale test";
    p.window->show(windowView(g));
    SDL_Window* w = p.gameWindow().sdlWindow();
    ASSERT_NE(w, nullptr);
    if (c.resizeW) SDL_SetWindowSize(w, c.resizeW, c.resizeH);
    int ww = 0, wh = 0;
    for (int k = 0; k < 500; ++k) {  // the X server answers in its own time (slowly under load)
      InputEvent ev;
      while (p.window->pollEvent(ev)) {}
      SDL_GetWindowSize(w, &ww, &wh);
      if (ww == (c.resizeW ? c.resizeW : 600 * c.scale) && wh == (c.resizeH ? c.resizeH : 510 * c.scale)) break;
      SDL_Delay(20);
    }
    p.present(windowView(g));
    if (!c.resizeW) {
      EXPECT_EQ(ww, 600 * c.scale);
      EXPECT_EQ(wh, 510 * c.scale);
    }
    const Viewport& v = p.gameWindow().viewport();
    const double s = v.scale;
    if (!c.smooth) {
      EXPECT_EQ(s, std::floor(s)) << "whole multiples";
    }
    // The button covers client x 350..449, y 450..499: inside its corners it is pressed,
    // just outside them it is not.
    auto at = [&](double cx, double cy) { return press(p, w, int(v.x + cx * s), int(v.y + cy * s)); };
    EXPECT_STREQ(at(350.5, 450.5).button, "Command1");
    EXPECT_STREQ(at(449.5, 499.5).button, "Command1");
    EXPECT_EQ(at(349.5, 475).kind, InputEvent::Kind::None);
    EXPECT_EQ(at(450.5, 475).kind, InputEvent::Kind::None);
    EXPECT_EQ(at(400, 449.5).kind, InputEvent::Kind::None);
    EXPECT_EQ(at(400, 500.5).kind, InputEvent::Kind::None);
  }
}

// The info window opens as large as the game window's client looks, but no larger than the
// screen: beside a game window at scale 2 it would be 1040 pixels tall, its back button off a
// screen of 1024, so there it opens at scale 1; on a screen with room it keeps scale 2.
TEST(WindowScale, TheInfoWindowTakesTheLargestScaleThatFitsTheScreen) {
  // Its own screens, made known through the suite's display (scripts/with-x.sh).
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run under scripts/with-x.sh)";
  const struct {
    const char* screen;
    int scale;
  } cases[] = {{"1280x1024x24", 1}, {"1280x1100x24", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    const xtest::OwnDisplay x(c.screen);
    if (x.display.empty()) GTEST_SKIP() << "no Xvfb";
    ::setenv("DISPLAY", x.display.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlPlatform p;
    p.gameWindow().configure(WindowSettings{2, false, false}, true, kMaxScale);
    Game g;
    g.platform = &p;
    g.Picture1.resize(600, 450);
    g.Picture21.resize(200, 30);
    g.controls.caption = "info window size test";
    p.window->show(windowView(g));
    p.present(windowView(g));
    ASSERT_EQ(p.gameWindow().viewport().scale, 2);
    InfoView v;
    v.shown = true;
    v.caption = "info window size test";
    v.version = 1;
    p.info->present(v);
    SDL_Window* info = SDL_GetWindowFromID(p.infoWindow().id());
    ASSERT_NE(info, nullptr) << "the info window did not open";
    int w = 0, h = 0;
    SDL_GetWindowSize(info, &w, &h);
    EXPECT_EQ(w, kInfoWidth * c.scale);
    EXPECT_EQ(h, kInfoHeight * c.scale);
  }
}
