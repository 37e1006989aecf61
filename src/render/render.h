// Composition of a play frame and the four sprite painters.
#pragma once
#include "shell/game.h"

namespace velkaron {

void paint(Game& g);  // composes a play frame in Picture2 and copies it to Picture1
void chijopaint(Game& g);  // draws ground object n with its shadow
void kuchupaint(Game& g);  // draws flying enemy n with its shadow
void bakuhatsupaint(Game& g);  // draws the explosion in slot n
void ballpaint(Game& g);  // draws item ball n

// A blit whose coordinates and sizes are numbers, each rounded half to even. A source
// rectangle that reaches outside its sheet draws nothing there.
void blitAt(Surface& dst, double x, double y, double w, double h, const Surface& src, double u, double v, Rop op);
// The AND blit of the mask and the OR blit of the sheet, both at (x, y).
void maskedBlit(Surface& dst, double x, double y, double w, double h, const Surface& sheet, const Surface& mask,
                double u, double v);
// Makes ready how each sprite sheet and its mask are drawn (platform/surface.h) where they
// changed, so that the frames drawing them do no more than draw: called where sheets are loaded.
void prepareSprites(const Game& g);
// Projection of a point at depth z into g.a (depth class), g.sc, g.sx, g.sy.
void project(Game& g, double x, double y, double z);

}  // namespace velkaron
