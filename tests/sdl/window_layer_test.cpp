// A host that shows the play field itself (the web page) has the game window draw everything
// else into a layer at the screen's own pixels: clear over the play field, and drawn again only
// where something changed, yet always as if it were drawn whole.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/gameoptions.h"
#include "platform/sdl/sdl_platform.h"
#include "sdl/windowcases.h"

using namespace velkaron;

TEST(WindowLayer, HoldsAllButThePlayFieldAndIsDrawnAgainOnlyWhereItChanged) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run under scripts/with-x.sh)";
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");  // as in the page
  SdlPlatform p;
  p.gameWindow().configure(WindowSettings{1, false, false}, true, kMaxScale);
  Surface field, life;
  field.resize(600, 450, 0x204060);
  life.resize(200, 30, 0x00C000);
  WindowView v = stripView(field, life, "window layer test");
  p.window->show(v);
  SdlGameWindow& w = p.gameWindow();
  // The client at 2.5 times its size, as a page lays it out on a screen of 2 pixels a point.
  const int W = 1500, H = 1275, fieldH = 1125;
  SDL_Texture* layer = SDL_CreateTexture(w.renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, W, H);
  ASSERT_NE(layer, nullptr) << SDL_GetError();
  SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
  w.drawAroundFieldInto(layer);
  auto pixels = [&] {
    std::vector<Uint32> px(size_t(W) * H);
    EXPECT_EQ(SDL_RenderReadPixels(w.renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), W * 4), 0);
    return px;
  };
  auto alpha = [&](const std::vector<Uint32>& px, int x, int y) { return px[size_t(y) * W + x] >> 24; };
  auto whole = [&] {
    const SDL_Rect c = w.layerChanged();
    return c.x == 0 && c.y == 0 && c.w == W && c.h == H;
  };

  p.present(v);
  EXPECT_TRUE(whole()) << "the first frame draws it all";
  std::vector<Uint32> px = pixels();
  size_t fieldOpaque = 0, stripClear = 0;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (y < fieldH) fieldOpaque += alpha(px, x, y) != 0;
      else stripClear += alpha(px, x, y) < 250;  // (a letter's edge blends to 253 or 254 by rounding)
    }
  EXPECT_EQ(fieldOpaque, 0u) << "the play field shows through";
  EXPECT_EQ(stripClear, 0u) << "the strip covers what is under it";

  p.present(v);
  EXPECT_EQ(w.layerChanged().w, 0) << "nothing changed, nothing drawn";

  // The score: only round its box (Label1 at 450, 480, 150 x 30 of the client), and the layer as
  // if drawn whole.
  v.label[1] = "12340";
  p.present(v);
  const SDL_Rect c = w.layerChanged();
  EXPECT_GT(c.w, 0);
  EXPECT_LE(c.x, 450 * 5 / 2);
  EXPECT_GE(c.x + c.w, 600 * 5 / 2 - 1);
  EXPECT_GE(c.y, fieldH);
  EXPECT_LT(size_t(c.w) * c.h, size_t(W) * (H - fieldH) / 2) << "drawn again only round the score";
  px = pixels();
  w.layerAllChanged();
  p.present(v);
  EXPECT_TRUE(whole());
  EXPECT_EQ(px, pixels()) << "the part drawn again is what a whole drawing gives";

  // The pause mark lies over the play field, half clear; it comes and goes with the layer drawn
  // whole.
  v.paused = true;
  p.present(v);
  EXPECT_TRUE(whole());
  px = pixels();
  // (at the band's left end, away from its letters)
  EXPECT_GT(alpha(px, 50, fieldH / 2), 100u) << "the mark's band";
  EXPECT_LT(alpha(px, 50, fieldH / 2), 255u) << "the field still shows under the band";
  EXPECT_EQ(alpha(px, 50, 50), 0u);
  v.paused = false;
  p.present(v);
  EXPECT_TRUE(whole());
  EXPECT_EQ(alpha(pixels(), 50, fieldH / 2), 0u) << "the mark is gone";

  w.drawAroundFieldInto(nullptr);
  SDL_DestroyTexture(layer);
}
