// velkaron-stripshot OUTDIR: draws the game window with every text it shows at its longest
// (both scores as ten digits with every digit, "SCORE", "LIFE", "YOUR SCORE", the info button's
// caption and the PAUSE mark) at the sharp scales 1 and 2, and writes each window as
// OUTDIR/strip-N.bmp. The same program built for Linux and for Windows must draw the same
// pixels: how the font's glyphs are shaped and placed is the libraries' business, and
// scripts/check-windows.sh compares the two. Not part of the game folder.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "app/gameoptions.h"
#include "platform/bmp.h"
#include "platform/sdl/sdl_platform.h"

using namespace velkaron;

namespace {

class Window : public SdlPlatform {
 public:
  // The window's pixels as composed now (empty when they cannot be read).
  Surface compose() {
    SdlGameWindow& window = gameWindow();
    window.composeFrame();
    Surface s;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(window.renderer(), &w, &h) != 0 || w <= 0 || h <= 0) return s;
    s.resize(w, h);
    if (SDL_RenderReadPixels(window.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, s.row(0), w * 4) != 0) return Surface();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) s.row(y)[x] &= 0xFFFFFF;
    return s;
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velkaron-stripshot OUTDIR\n");
    return 2;
  }
  const std::string out = argv[1];
  // Both systems draw with SDL's own software renderer: only the texts may tell them apart.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  for (int scale : {1, 2}) {
    Window p;
    p.gameWindow().configure(WindowSettings{scale, false, false}, true, kMaxScale);
    Surface field, life;
    field.resize(600, 450, 0x204060);
    life.resize(200, 30, 0xFF0000);
    WindowView v;
    v.field = &field;
    v.lifeBar = &life;
    v.caption = "VELKARON";
    v.label[1] = v.label[4] = "9876543210";
    v.label[2] = "SCORE";
    v.label[3] = "LIFE";
    v.label[5] = "YOUR SCORE";
    v.command1Visible = true;
    v.command1Text = "\u304a\u8aad\u307f\u304f\u3060\u3055\u3044";
    v.paused = true;
    p.window->show(v);
    for (int k = 0; k < 20; ++k) {  // the window system answers in its own time
      InputEvent ev;
      while (p.window->pollEvent(ev)) {}
      SDL_Delay(10);
    }
    p.present(v);
    const Surface shot = p.compose();
    const std::string path = out + "/strip-" + std::to_string(scale) + ".bmp";
    if (shot.empty() || !saveBmp(shot, path)) {
      std::fprintf(stderr, "velkaron-stripshot: cannot write %s: %s\n", path.c_str(), SDL_GetError());
      return 1;
    }
    std::printf("%s %dx%d\n", path.c_str(), shot.width(), shot.height());
  }
  return 0;
}
