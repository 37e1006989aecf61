// The game's picture in the page (velkaronScreen in velkaron-page.js). The page lays the client
// out on the screen by the game's own rule (fitClient, which the page asks through
// velkaron_fit), in the screen's pixels, and keeps two canvases where it lands:
// - the play field, handed over each frame at the game's size (600 x 450), which the browser
//   scales to the screen (pixel for pixel by whole multiples, or smoothly; in between, enlarged
//   by whole multiples first and stepped down smoothly);
// - the layer over it, as large as the client shows, drawn by SDL's window at the screen's own
//   pixels (the strip's texts, the marks and the message panel crisp at any density) and handed
//   over only where it changed; clear over the play field but for the marks.
// Nothing of the picture is scaled on the CPU: each frame costs the same on any screen.
#include <emscripten.h>

#include <cstdio>

#include "platform/viewport.h"
#include "web/page_platform.h"

namespace velkaron {

namespace {

// The field's pixels (bytes R, G, B, A, rows of `width`) into the page's field canvas.
EM_JS(void, pageField, (const uint32_t* pixels, int width, int height), {
  velkaronScreen.field(pixels, width, height);
});
// Pixels of the layer (bytes R, G, B, A, rows of `width`) at (x, y) of the page's layer.
EM_JS(void, pageLayer, (const uint32_t* pixels, int x, int y, int width, int height), {
  velkaronScreen.layer(pixels, x, y, width, height);
});
// Smooth scaling on or off: the page lays the client out again.
EM_JS(void, pageSmooth, (int on), { velkaronScreen.smooth(on); });
EM_JS(void, pageFullscreen, (int on), { velkaronScreen.fullscreen(on); });

// The client's size on the screen as the page last laid it out (0: not yet).
int placedW = 0, placedH = 0;

}  // namespace

PageGameWindow* PageGameWindow::current = nullptr;

void PageGameWindow::place(int w, int h) {
  placedW = w;
  placedH = h;
  if (current) current->makeLayer();
}

void PageGameWindow::makeLayer() {
  SDL_Renderer* const r = sdl_.renderer();
  if (!r || placedW <= 0 || placedH <= 0) return;
  if (layer_ && layerW_ == placedW && layerH_ == placedH) return;
  SDL_Texture* const next =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, placedW, placedH);
  if (!next) {
    std::fprintf(stderr, "VELKARON: no picture of %d x %d for the strip: %s\n", placedW, placedH, SDL_GetError());
    return;
  }
  SDL_SetTextureBlendMode(next, SDL_BLENDMODE_NONE);
  sdl_.drawAroundFieldInto(next);
  if (layer_) SDL_DestroyTexture(layer_);
  layer_ = next;
  layerW_ = placedW;
  layerH_ = placedH;
}

void PageGameWindow::show(const WindowView& v) {
  sdl_.show(v);
  // SDL's window only listens: fullscreen is the whole page's.
  sdl_.takeFullscreenBy([](bool on) { pageFullscreen(on ? 1 : 0); });
  makeLayer();
}

void PageGameWindow::present(const WindowView& v) {
  const int smooth = sdl_.settings().smooth ? 1 : 0;
  if (smooth != smoothTold_) {
    smoothTold_ = smooth;
    pageSmooth(smooth);  // lays out again, and places
  }
  makeLayer();
  // The field as it is now, unless it is the picture the page already holds (paused, held).
  if (v.field && !v.field->empty() && !(v.fieldAsShown && fieldHanded_)) {
    const int w = v.field->width(), h = v.field->height();
    field_.resize(static_cast<size_t>(w) * h);
    const uint32_t* from = v.field->row(0);
    for (size_t k = 0, n = field_.size(); k < n; ++k) {
      const uint32_t p = from[k];  // 0x00RRGGBB
      field_[k] = 0xFF000000u | (p & 0x0000FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
    }
    pageField(field_.data(), w, h);
    fieldHanded_ = true;
  }
  sdl_.present(v);
  showLayer();
}

void PageGameWindow::showLayer() {
  const SDL_Rect part = sdl_.layerChanged();
  if (!layer_ || part.w <= 0 || part.h <= 0) return;
  layerPixels_.resize(static_cast<size_t>(part.w) * part.h);
  // The layer is the renderer's target: its pixels as bytes R, G, B, A.
  if (SDL_RenderReadPixels(sdl_.renderer(), &part, SDL_PIXELFORMAT_ABGR8888, layerPixels_.data(), part.w * 4) != 0)
    return;
  pageLayer(layerPixels_.data(), part.x, part.y, part.w, part.h);
}

void PageGameWindow::press(int x, int y) {
  // As the game window hears a press on its client (the settings screen, the info button).
  InputEvent ev;
  if (sdl_.pressClient(x, y, ev)) presses_.push_back(ev);
}

}  // namespace velkaron

// Called by the page (velkaron-page.js).
extern "C" {
// The client (clientW x clientH) in a space of outW x outH screen pixels: x, y, w, h and the
// whole-multiple enlargement (fitClient), in a block the page reads.
EMSCRIPTEN_KEEPALIVE const int* velkaron_fit(int outW, int outH, int clientW, int clientH, int smooth) {
  static int placed[5];
  const velkaron::Viewport v = velkaron::fitClient(outW, outH, clientW, clientH, smooth != 0);
  placed[0] = v.x;
  placed[1] = v.y;
  placed[2] = v.w;
  placed[3] = v.h;
  placed[4] = v.enlarge;
  return placed;
}
EMSCRIPTEN_KEEPALIVE void velkaron_place(int w, int h) { velkaron::PageGameWindow::place(w, h); }
// A press at (x, y) of the client, which is (lx, ly) of the layer's pixels.
EMSCRIPTEN_KEEPALIVE void velkaron_press(int x, int y, int lx, int ly) {
  if (velkaron::PageBoxes::current && velkaron::PageBoxes::current->pressAt(lx, ly)) return;
  if (velkaron::PageGameWindow::current) velkaron::PageGameWindow::current->press(x, y);
}
EMSCRIPTEN_KEEPALIVE void velkaron_fullscreen_changed(int on) {
  if (velkaron::PageGameWindow::current) velkaron::PageGameWindow::current->fullscreenChanged(on != 0);
}
}
