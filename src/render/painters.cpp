// The sprite painters: each draws draw entry n onto the back buffer from the pre-scaled frame
// of its depth class a, centred on the projected point (300 + sx, 225 + sy).
#include <utility>

#include "render/render.h"

namespace velkaron {

// The shadow on the plane of the ground (or ceiling), darkening what lies below it.
static void shadow(Game& g) {
  const double a = g.a;
  blitAt(g.Picture2, 300 + g.sx + 4 * a - 60, 225 + 225 * g.groundside * g.sc + a - 15, 120 - 8 * a, 40 - 2 * a,
         g.Picture10, 120 * a, 0, Rop::And);
}

// A cell of a 120 x 120 grid: column by depth class, row by frame.
static void gridCell(Game& g, const Surface& sheet, const Surface& mask) {
  const double a = g.a, side = 120 - 8 * a;
  maskedBlit(g.Picture2, 300 + g.sx + 4 * a - 60, 225 + g.sy + 4 * a - 60, side, side, sheet, mask, 120 * a,
             120.0 * g.drawframe[g.n]);
}

void chijopaint(Game& g) {
  const double a = g.a, w = g.chijow, h = g.chijoh;
  maskedBlit(g.Picture2, 300 + g.sx + w * a / 30 - w / 2, 225 + g.sy + h * a / 30 - h / 2, w - w * a / 15,
             h - h * a / 15, g.Picture11, g.Picture12, w * a, 0);
}

void kuchupaint(Game& g) {
  shadow(g);
  gridCell(g, g.Picture13, g.Picture14);
}

void bakuhatsupaint(Game& g) { gridCell(g, g.Picture8, g.Picture9); }

void ballpaint(Game& g) {
  shadow(g);
  gridCell(g, g.Picture15, g.Picture16);
}

void prepareSprites(const Game& g) {
  const std::pair<const Surface*, const Surface*> pairs[] = {
      {&g.Picture4, &g.Picture5},   {&g.Picture6, &g.Picture7},   {&g.Picture8, &g.Picture9},
      {&g.Picture11, &g.Picture12}, {&g.Picture13, &g.Picture14}, {&g.Picture15, &g.Picture16},
      {&g.Picture17, &g.Picture18}, {&g.Picture19, &g.Picture20}};
  for (const auto& [sheet, mask] : pairs) prepareSprite(*sheet, *mask);
}

}  // namespace velkaron
