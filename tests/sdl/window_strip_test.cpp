// The game window keeps its status strip in a picture of its own and draws it again only when
// something in it changes: every frame must look exactly as if the strip were drawn anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/gameoptions.h"
#include "platform/sdl/sdl_platform.h"
#include "sdl/windowcases.h"

using namespace velkaron;

namespace {

class Window : public SdlPlatform {
 public:
  // The window's pixels as composed now, the strip kept (false) or drawn anew (true).
  std::vector<Uint32> compose(bool drawStripAnew) {
    SdlGameWindow& window = gameWindow();
    window.drawStripDirectly = drawStripAnew;
    window.composeFrame();
    window.drawStripDirectly = false;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(window.renderer(), &w, &h);
    std::vector<Uint32> px(size_t(w) * h);
    if (SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0) px.clear();
    return px;
  }
  bool stripKept() { return gameWindow().stripKept(); }
};

void settle(Window& p) {
  for (int k = 0; k < 50; ++k) {  // the X server answers in its own time
    InputEvent ev;
    while (p.window->pollEvent(ev)) {}
    SDL_Delay(10);
  }
}

}  // namespace

TEST(WindowStrip, EveryFrameLooksAsIfTheStripWereDrawnAnew) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run under scripts/with-x.sh)";
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const WindowCase& c : kWindowCases) {
    SCOPED_TRACE(c.name());
    Window p;
    p.gameWindow().configure(WindowSettings{c.scale, false, c.smooth}, true, kMaxScale);
    Surface field, life;
    field.resize(600, 450, 0x204060);
    life.resize(200, 30, paletteColor(7));
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 120; ++x) life.setPixel(x, y, 0xFF0000 + uint32_t(x));
    WindowView v = stripView(field, life, "window strip test");
    p.window->show(v);
    if (c.resizeW) SDL_SetWindowSize(p.gameWindow().sdlWindow(), c.resizeW, c.resizeH);
    settle(p);

    // Each step changes one thing the strip shows (or nothing), presents, and compares.
    const std::string caption = "\u304a\u8aad\u307f\u304f\u3060\u3055\u3044";
    const struct {
      const char* what;
      std::function<void()> change;
    } steps[] = {
        {"first frame", [] {}},
        {"nothing changed", [] {}},
        {"the score", [&] { v.label[1] = "12340"; }},
        {"the best score's caption", [&] { v.label[5] = "YOUR SCORE"; }},
        {"the life bar", [&] { for (int y = 0; y < 30; ++y) life.setPixel(119, y, paletteColor(7)); }},
        {"the score, longer, and the best score together", [&] { v.label[1] = v.label[4] = "9876543210"; }},
        {"the life bar and the score together",
         [&] {
           for (int y = 0; y < 30; ++y) life.setPixel(118, y, paletteColor(7));
           v.label[1] = "5";
         }},
        {"the info button shown", [&] { v.command1Visible = true; v.command1Text = caption; }},
        {"the info button hidden", [&] { v.command1Visible = false; }},
        {"the pause", [&] { v.paused = true; }},
        {"the play field only", [&] { v.paused = false; field.setPixel(10, 10, 0xFFFFFF); }},
        {"smooth scaling switched", [&] { p.gameWindow().setSmooth(!c.smooth); }},
        {"the window resized", [&] { SDL_SetWindowSize(p.gameWindow().sdlWindow(), 900, 800); settle(p); }},
    };
    for (const auto& s : steps) {
      SCOPED_TRACE(s.what);
      s.change();
      p.present(v);
      const std::vector<Uint32> kept = p.compose(false);
      ASSERT_TRUE(p.stripKept()) << "the renderer draws into textures under Xvfb: the kept strip is what is tested";
      const std::vector<Uint32> anew = p.compose(true);
      ASSERT_FALSE(kept.empty());
      ASSERT_EQ(kept.size(), anew.size());
      size_t differ = 0;
      for (size_t k = 0; k < kept.size(); ++k) differ += kept[k] != anew[k];
      EXPECT_EQ(differ, 0u) << "pixels that differ from the strip drawn anew";
    }
  }
}
