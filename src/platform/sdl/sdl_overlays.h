// What the window layer draws over the game's frame and around it, never into the game's
// pictures: texts kept as textures while they stay the same (the strip's labels, buttons),
// raised buttons, the PAUSE mark, the level mark of the volume keys and the message panel. One
// piece for every screen the SDL game window shows (the strip, the boxes' panel, a settings
// screen); everything is drawn with the renderer it is handed, at the size it is told.
#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/viewport.h"

namespace velkaron {

class SdlOverlays {
 public:
  explicit SdlOverlays(SdlFonts& fonts) : fonts_(fonts) {}
  ~SdlOverlays() { dropAll(); }
  SdlOverlays(const SdlOverlays&) = delete;
  SdlOverlays& operator=(const SdlOverlays&) = delete;

  // A text drawn once into a texture and kept while it and its size stay the same.
  struct CachedText {
    std::string text;
    double points = 0;
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
  };
  // Renders `text` into `c` only when it or its size changed since the last time.
  void updateText(SDL_Renderer* r, CachedText& c, const std::string& text, double points, bool boldItalic,
                  SDL_Color color);
  static void drop(CachedText& c);
  // A raised button in window pixels, its edges `line` pixels wide, its caption centred.
  void drawButton(SDL_Renderer* r, CachedText& c, const std::string& text, int x, int y, int w, int h,
                  double points, int line = 1);

  // The marks over the play field, placed through the client's viewport `vp`: the PAUSE mark in
  // its middle, and the level mark of the volume keys in its top left corner.
  void drawPauseMark(SDL_Renderer* r, const Viewport& vp);
  void drawLevelMark(SDL_Renderer* r, const Viewport& vp, const PlayerControls::LevelMark& mark);

  // The message panel over the whole output of `r`: a caption bar, the text wrapped to the
  // panel, an OK button (its place in output pixels in `ok`). Its lines are wrapped and drawn
  // into textures once for a message and a size.
  void drawMessagePanel(SDL_Renderer* r, const std::string& caption, const std::string& text, SDL_Rect& ok);

  // The window's scale changed: the marks' texts are drawn again from the font at the new size,
  // and the fonts of sizes no longer shown are closed.
  void scaleChanged();
  // Every texture let go (before their renderer goes).
  void dropAll();

 private:
  SDL_Texture* textTexture(SDL_Renderer* r, const std::string& text, double points, bool boldItalic, SDL_Color c);
  SdlFonts& fonts_;
  CachedText pauseMark_, levelMark_;
  // The panel as last drawn: its message and scale, its wrapped lines and their textures.
  struct Panel {
    std::string caption, text;
    double scale = 0;
    int lineH = 0;
    CachedText captionText, ok;
    std::vector<CachedText> lines;
  };
  Panel panel_;
};

}  // namespace velkaron
