/*
 * Draws the window layer's overlays with SDL and SDL_ttf. Each text is rendered once into a
 * CachedText texture and rendered again only when its text or point size changes. The pause and
 * level marks are placed in client coordinates through a Viewport. The message panel works
 * directly in the renderer's output pixels, scaled from the 600 x 510 client area. Fonts come from
 * the shared SdlFonts, and every cached texture belongs to the renderer it was made with, so
 * dropAll has to run before that renderer goes.
 */
#include "platform/sdl/sdl_overlays.h"

#include <algorithm>

#include "platform/sdl/sdl_color.h"
#include "platform/view.h"
#include "platform/wrap.h"

namespace velkaron {

namespace {

// Turns a rectangle in client coordinates into the renderer's pixels through the viewport.
SDL_Rect mapped(const Viewport& vp, int x, int y, int w, int h) {
  SDL_Rect r;
  vp.map(x, y, w, h, r.x, r.y, r.w, r.h);
  return r;
}

void fill(SDL_Renderer* r, SDL_Color c, const SDL_Rect& box) {
  SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(r, &box);
}

// A dark band of 176 of 255 over what is drawn.
void darkBand(SDL_Renderer* r, const SDL_Rect& band) {
  // Blending is on only for the band and goes back to NONE afterwards, so later fills replace
  // pixels instead of mixing with them.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  fill(r, SDL_Color{0, 0, 0, 176}, band);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
}

}  // namespace

SDL_Texture* SdlOverlays::textTexture(SDL_Renderer* r, const std::string& text, double points, bool boldItalic,
                                      SDL_Color c) {
  TTF_Font* f = fonts_.font(points, boldItalic);
  if (!f || text.empty()) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), c);
  if (!s) return nullptr;
  // The surface is freed right away because the texture holds its own copy of the pixels.
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  return t;
}

void SdlOverlays::updateText(SDL_Renderer* r, CachedText& c, const std::string& text, double points, bool boldItalic,
                             SDL_Color color) {
  // A slot is checked only against its text and size, not its colour or style, so each slot must
  // always be drawn with the same ones. A text whose texture failed is tried again, while an empty
  // text with no texture counts as current.
  if (c.text == text && c.points == points && (c.tex || text.empty())) return;
  if (c.tex) SDL_DestroyTexture(c.tex);
  c.tex = textTexture(r, text, points, boldItalic, color);
  c.text = text;
  c.points = points;
  if (c.tex) SDL_QueryTexture(c.tex, nullptr, nullptr, &c.w, &c.h);
}

void SdlOverlays::drop(CachedText& c) {
  if (c.tex) SDL_DestroyTexture(c.tex);
  c = CachedText{};
}

void SdlOverlays::drawButton(SDL_Renderer* r, CachedText& c, const std::string& text, int x, int y, int w, int h,
                             double points, int line) {
  // In window pixels, with edges `line` pixels wide: a raised face.
  const SDL_Color face = sdlColor(7), light = sdlColor(15), dark = sdlColor(8), black = sdlColor(0);
  const int t = line;
  fill(r, face, SDL_Rect{x, y, w, h});
  fill(r, light, SDL_Rect{x, y, w - t, t});
  fill(r, light, SDL_Rect{x, y, t, h - t});
  fill(r, black, SDL_Rect{x, y + h - t, w, t});
  fill(r, black, SDL_Rect{x + w - t, y, t, h});
  fill(r, dark, SDL_Rect{x + t, y + h - 2 * t, w - 2 * t, t});
  fill(r, dark, SDL_Rect{x + w - 2 * t, y + t, t, h - 2 * t});
  updateText(r, c, text, points, false, sdlColor(0));
  if (!c.tex) return;
  // A caption wider than the button starts left of it, since the difference turns negative.
  SDL_Rect dst{x + (w - c.w) / 2, y + (h - c.h) / 2, c.w, c.h};
  SDL_RenderCopy(r, c.tex, nullptr, &dst);
}

void SdlOverlays::drawPauseMark(SDL_Renderer* r, const Viewport& vp) {
  // A steady mark in the middle of the play field: white letters on a dark band, drawn from the
  // font at the window's scale.
  const SDL_Color white{255, 255, 255, 255};
  // The point size follows the viewport's scale, so a new scale renders the text again here as
  // well.
  updateText(r, pauseMark_, "PAUSE", 27 * vp.scale, true, white);
  // The band is 60 client pixels tall, centred on y 225 across the full width of 600.
  const SDL_Rect band = mapped(vp, 0, 225 - 30, 600, 60);
  darkBand(r, band);
  if (!pauseMark_.tex) {  // no font: a plain white frame still says the game holds
    fill(r, white, mapped(vp, 240, 205, 120, 2));
    fill(r, white, mapped(vp, 240, 243, 120, 2));
    return;
  }
  const SDL_Rect dst{band.x + (band.w - pauseMark_.w) / 2, band.y + (band.h - pauseMark_.h) / 2, pauseMark_.w,
                     pauseMark_.h};
  SDL_RenderCopy(r, pauseMark_.tex, nullptr, &dst);
}

void SdlOverlays::drawLevelMark(SDL_Renderer* r, const Viewport& vp, const PlayerControls::LevelMark& mark) {
  // White letters and a bar of ten steps on a dark band in the play field's top left corner,
  // drawn from the font at the window's scale.
  updateText(r, levelMark_, mark.text, 13 * vp.scale, false, SDL_Color{255, 255, 255, 255});
  // The band is 28 tall when steps is negative, which means no bar, and 42 tall with the bar at y
  // 36..44.
  darkBand(r, mapped(vp, 8, 8, 150, mark.steps < 0 ? 28 : 42));
  if (levelMark_.tex) {
    // The width of 0 is used only to map the text's left edge and its 20-pixel line.
    const SDL_Rect text = mapped(vp, 16, 12, 0, 20);
    const SDL_Rect dst{text.x, text.y + (text.h - levelMark_.h) / 2, levelMark_.w, levelMark_.h};
    SDL_RenderCopy(r, levelMark_.tex, nullptr, &dst);
  }
  // Steps 3 lights bars 0 to 2 and leaves seven grey; any value of 10 or more lights all ten.
  for (int k = 0; k < 10 && mark.steps >= 0; ++k)
    fill(r, k < mark.steps ? SDL_Color{255, 255, 255, 255} : SDL_Color{80, 80, 80, 255},
         mapped(vp, 16 + 13 * k, 36, 11, 8));
}

void SdlOverlays::drawMessagePanel(SDL_Renderer* r, const std::string& caption, const std::string& text,
                                   SDL_Rect& ok) {
  // The window's scale: the client area of 600 x 510 as it fills the window's output.
  int outW = kClientWidth, outH = kClientHeight;
  SDL_GetRendererOutputSize(r, &outW, &outH);
  // An output of 1200 x 1020 gives a scale of 2, and 1200 x 510 gives 1 because the smaller ratio
  // wins; the scale never drops below 0.25.
  const double scale = std::max(0.25, std::min(outW / double(kClientWidth), outH / double(kClientHeight)));
  auto px = [&](double v) { return static_cast<int>(v * scale + 0.5); };
  const int w = px(440), pad = px(12), barH = px(24), buttonW = px(80), buttonH = px(26);

  // The message's lines, wrapped and drawn into textures once for it and its size.
  TTF_Font* font = fonts_.font(10 * scale, false);
  // Wrapping and rendering happen only when the caption, the text or the scale changes.
  if (panel_.caption != caption || panel_.text != text || panel_.scale != scale) {
    for (CachedText& c : panel_.lines) drop(c);
    drop(panel_.captionText);
    panel_.lines.clear();
    const auto measure = [font](const std::string& line) {
      int tw = 0, th = 0;
      return font && TTF_SizeUTF8(font, line.c_str(), &tw, &th) == 0 ? tw : 0;
    };
    for (const std::string& line : wrapMessage(text, w - 2 * pad, measure)) {
      panel_.lines.emplace_back();
      updateText(r, panel_.lines.back(), line, 10 * scale, false, SDL_Color{0, 0, 0, 255});
    }
    updateText(r, panel_.captionText, caption, 10 * scale, false, SDL_Color{255, 255, 255, 255});
    panel_.caption = caption;
    panel_.text = text;
    panel_.scale = scale;
    panel_.lineH = font ? TTF_FontLineSkip(font) : px(16);
  }
  const int lineH = panel_.lineH;
  // The text height is capped so the panel, which is textH plus the bar, the button and three
  // pads, fits the output. Lines past the cap are cut in the loop below.
  const int textH = std::min<int>(static_cast<int>(panel_.lines.size()) * lineH, outH - barH - buttonH - 4 * pad);
  const int h = barH + pad + textH + pad + buttonH + pad;
  // Only y is kept at 0 or more; on an output narrower than the panel, x goes negative.
  const int x = (outW - w) / 2, y = std::max(0, (outH - h) / 2);

  // The frame under the panel is dimmed, the panel is the face colour with a raised border.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 96);
  // A null rectangle dims the whole target.
  SDL_RenderFillRect(r, nullptr);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  const SDL_Rect panel{x, y, w, h};
  fill(r, SDL_Color{192, 192, 192, 255}, panel);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderDrawRect(r, &panel);
  const SDL_Rect bar{x + 2, y + 2, w - 4, barH - 2};
  fill(r, SDL_Color{0, 0, 128, 255}, bar);

  // Each text is clipped to its own area, so a long caption or line is cut off instead of spilling
  // out.
  auto put = [&](const CachedText& c, int tx, int ty, const SDL_Rect& clip) {
    if (!c.tex) return;
    const SDL_Rect dst{tx, ty, c.w, c.h};
    SDL_RenderSetClipRect(r, &clip);
    SDL_RenderCopy(r, c.tex, nullptr, &dst);
    SDL_RenderSetClipRect(r, nullptr);
  };
  const int captionH = font ? TTF_FontHeight(font) : 0;
  put(panel_.captionText, bar.x + pad / 2, bar.y + (bar.h - captionH) / 2, bar);
  const SDL_Rect textArea{x + pad, y + barH + pad, w - 2 * pad, textH};
  for (size_t k = 0; k < panel_.lines.size(); ++k) {
    const int ty = textArea.y + static_cast<int>(k) * lineH;
    if (ty >= textArea.y + textArea.h) break;
    put(panel_.lines[k], textArea.x, ty, textArea);
  }
  // The OK rectangle is written on every draw in output pixels so callers can hit-test clicks
  // against it.
  ok = SDL_Rect{x + (w - buttonW) / 2, y + h - pad - buttonH, buttonW, buttonH};
  drawButton(r, panel_.ok, "OK", ok.x, ok.y, ok.w, ok.h, 9 * scale);
}

// Panel textures stay, because the panel compares its scale itself.
void SdlOverlays::scaleChanged() {
  drop(pauseMark_);
  drop(levelMark_);
  fonts_.closeAll();
}

void SdlOverlays::dropAll() {
  drop(pauseMark_);
  drop(levelMark_);
  for (CachedText& c : panel_.lines) drop(c);
  panel_.lines.clear();
  drop(panel_.captionText);
  drop(panel_.ok);
  panel_.caption.clear();
  panel_.text.clear();
  // Clearing the panel's key makes the next draw wrap and render everything again.
  panel_.scale = 0;
}

}  // namespace velkaron
