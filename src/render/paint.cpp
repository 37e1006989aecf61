// The composition of a play frame in the back buffer (Picture2) and its copy to the visible
// play field (Picture1), or, where that gives the same picture, its composition right in the
// play field. Nothing here allocates: every table is a fixed part of the record.
#include <cmath>
#include <utility>

#include "render/render.h"

namespace velkaron {

void blitAt(Surface& dst, double x, double y, double w, double h, const Surface& src, double u, double v, Rop op) {
  bitblt(dst, roundHalfEven(x), roundHalfEven(y), roundHalfEven(w), roundHalfEven(h), src, roundHalfEven(u),
         roundHalfEven(v), op);
}

void maskedBlit(Surface& dst, double x, double y, double w, double h, const Surface& sheet, const Surface& mask,
                double u, double v) {
  maskedBitblt(dst, roundHalfEven(x), roundHalfEven(y), roundHalfEven(w), roundHalfEven(h), sheet, mask,
               roundHalfEven(u), roundHalfEven(v));
}

void project(Game& g, double x, double y, double z) {
  g.a = std::floor((150 - z) / 10);
  g.sc = z / 150;
  g.sx = g.sc * x;
  g.sy = g.sc * y;
}

static FillRect boxAt(double x1, double y1, double x2, double y2, double color) {
  return {roundHalfEven(x1), roundHalfEven(y1), roundHalfEven(x2), roundHalfEven(y2), roundHalfEven(color)};
}

static void fillBoxAt(Surface& dst, double x1, double y1, double x2, double y2, double color) {
  const FillRect b = boxAt(x1, y1, x2, y2, color);
  fillBox(dst, b.x1, b.y1, b.x2, b.y2, b.color);
}

// The background through its 600 x 300 window, the ground band and its stripes, in one pass.
static void paintScenery(Game& g) {
  FillRect boxes[4];
  int count = 0;
  boxes[count++] = boxAt(0, g.groundtop, 600, g.groundtop + 150, g.groundcolor);
  for (int k = 0; k <= 2; ++k) {
    g.a = std::floor((150 - g.linez[k]) / 10);
    g.sc = g.linez[k] / 150;
    g.sy = g.sc * g.groundlevel;
    g.b = g.groundside * std::floor(g.linez[k] / 5);  // the stripe's width towards the edge
    if (g.linestate[k] == 1) {
      const double top = g.groundside * 1.5 * g.a + g.sy + 225;
      boxes[count++] = boxAt(0, top, 600, top + g.b, g.stripecolor);
    }
  }
  copyThenFill(g.Picture2, 0, roundHalfEven(g.haikeiy), 600, 300, g.Picture3, roundHalfEven(g.haikeix), 0, boxes,
               count);
}

static void paintBoss(Game& g) {
  if (g.bossmode == BossMode::Fighting || g.bossmode == BossMode::Destroyed)
    maskedBlit(g.Picture2, g.bossx - 60, g.bossy - 90, 120, 180 - g.bossz, g.Picture17, g.Picture18, 0, g.bossframe);
  if (g.bossmode == BossMode::Destroyed || g.bossmode == BossMode::LastPuffs)
    for (int k = 0; k <= 10; ++k)
      if (g.kemustate[k] == Kemu::Puffing)
        maskedBlit(g.Picture2, g.kemux[k] - 60, g.kemuy[k] - 60, 120, 120, g.Picture8, g.Picture9, 0,
                   120.0 * g.kemuframe[k]);
}

// The draw copies of the 15 slots, bubble-sorted by depth with a fixed number of passes; entries
// of equal depth keep their slot order.
static void sortSlots(Game& g) {
  const int32_t count = g.slotend[3];
  for (int32_t n = 0; n <= count - 1; ++n) {
    g.drawstate[n] = g.tekistate[n];
    g.drawx[n] = g.tekix[n];
    g.drawy[n] = g.tekiy[n];
    g.drawz[n] = g.tekiz[n];
    g.drawsheet[n] = g.tekisheet[n];
    g.drawframe[n] = g.tekiframe[n];
  }
  for (int32_t pass = 0; pass <= 14; ++pass) {
    for (int32_t a = 1; a <= count - 1; ++a) {
      if (!(g.drawz[a - 1] > g.drawz[a])) continue;
      g.drawstatet = g.drawstate[a - 1], g.drawstate[a - 1] = g.drawstate[a], g.drawstate[a] = g.drawstatet;
      g.drawxt = g.drawx[a - 1], g.drawx[a - 1] = g.drawx[a], g.drawx[a] = g.drawxt;
      g.drawyt = g.drawy[a - 1], g.drawy[a - 1] = g.drawy[a], g.drawy[a] = g.drawyt;
      g.drawzt = g.drawz[a - 1], g.drawz[a - 1] = g.drawz[a], g.drawz[a] = g.drawzt;
      g.drawsheett = g.drawsheet[a - 1], g.drawsheet[a - 1] = g.drawsheet[a], g.drawsheet[a] = g.drawsheett;
      g.drawframet = g.drawframe[a - 1], g.drawframe[a - 1] = g.drawframe[a], g.drawframe[a] = g.drawframet;
    }
  }
}

// Far to near; an active ground object or enemy is drawn only between depths 50 and 151.
static void paintSlots(Game& g) {
  for (g.n = 0; g.n <= g.slotend[3] - 1; g.n += 1) {
    const int32_t n = g.n;
    const double z = g.drawz[n];
    project(g, g.drawx[n], g.drawy[n], z);
    const bool inView = z > 50 && z < 151;
    if (inView && g.drawsheet[n] == 0 && g.drawstate[n] == Teki::Active) chijopaint(g);
    if (inView && g.drawsheet[n] == 1 && g.drawstate[n] == Teki::Active) kuchupaint(g);
    if (g.drawstate[n] == Teki::Exploding) bakuhatsupaint(g);
    if (g.drawstate[n] == Teki::ItemBall) ballpaint(g);
  }
}

// A missile (row 0) or an enemy shot (row 60): a square of side 60 - 4a from the cell of its
// depth class, centred on the projected point.
static void paintBullet(Game& g, double x, double y, double z, bool flying, double row) {
  project(g, x, y, z);
  if (!flying) return;
  const double a = g.a;
  maskedBlit(g.Picture2, 300 + g.sx - 30 + 2 * a, 225 + g.sy - 30 + 2 * a, 60 - 4 * a, 60 - 4 * a, g.Picture6,
             g.Picture7, 60 * a, row);
}

static void paintShip(Game& g) {
  if (g.jikistate < Jiki::Exploding)
    maskedBlit(g.Picture2, 300 + g.jikix - 60, 225 + g.jikiy - 45, 120, 90, g.Picture4, g.Picture5,
               120.0 * g.tilt + 120, 0);
  if (g.jikistate == Jiki::Exploding)
    maskedBlit(g.Picture2, 300 + g.jikix - 60, 225 + g.jikiy - 60, 120, 120, g.Picture8, g.Picture9, 0,
               120.0 * g.bakuframe);
}

static void paintOverlays(Game& g) {
  if (g.barrier > 0) fillBoxAt(g.Picture2, 0, 10, g.barrier, 20, std::floor(g.rnd() * 16));
  if (g.bannermode == Banner::Stage && g.bannerblink < 5)
    maskedBlit(g.Picture2, 165, 210, 270, 45, g.Picture19, g.Picture20, 0, 50.0 * g.stage + 50);
  if (g.bannermode == Banner::BossWarning && g.bannerblink < 10)
    maskedBlit(g.Picture2, 165, 210, 270, 45, g.Picture19, g.Picture20, 0, 0);
}

// Whether the background and the ground band together write every pixel of the 600 x 450 back
// buffer, so that nothing of its earlier content can show through.
static bool coversFrame(const Game& g) {
  if (g.Picture1.width() != 600 || g.Picture1.height() != 450 || g.Picture2.width() != 600 ||
      g.Picture2.height() != 450)
    return false;
  const int by = roundHalfEven(g.haikeiy), bx = roundHalfEven(g.haikeix);
  const bool background = bx >= 0 && bx + 600 <= g.Picture3.width() && g.Picture3.height() >= 300;
  int top = roundHalfEven(g.groundtop), bottom = roundHalfEven(g.groundtop + 150);
  if (top > bottom) std::swap(top, bottom);
  // Rows [by, by + 299] and [top, bottom] must join to cover rows 0..449.
  if (!background) return top <= 0 && bottom >= 449;
  if (top <= 0 && bottom >= 449) return true;
  if (by <= 0 && by + 299 >= 449) return true;
  if (by <= 0) return top <= by + 300 && bottom >= 449;
  if (top <= 0) return by <= bottom + 1 && by + 299 >= 449;
  return false;
}

static void compose(Game& g) {
  // Background through its 600 x 300 window, the ground band and its stripes.
  paintScenery(g);
  // The stage boss and its explosion puffs.
  paintBoss(g);
  // The object slots, far to near.
  sortSlots(g);
  paintSlots(g);
  // Missiles, enemy shots, the ship or its explosion, the invincibility bar and the banners.
  for (int k = 0; k <= 8; ++k) paintBullet(g, g.misx[k], g.misy[k], g.misz[k], g.misstate[k] == Mis::Flying, 0);
  for (int k = 0; k <= 2; ++k) paintBullet(g, g.tamax[k], g.tamay[k], g.tamaz[k], g.tamastate[k] == Tama::Flying, 60);
  paintShip(g);
  paintOverlays(g);
}

void paint(Game& g) {
  // The picture lands displaced while the shake lasts (counted down below); otherwise it lands
  // whole on the play field, and where the background and ground write every pixel, the frame is
  // composed right in the visible picture: the back buffer's storage and the play field's trade
  // places for the composition, which then needs no copy.
  const bool displaced = g.shake != 0 && g.shake - 1 != 0;
  const bool direct = !displaced && !g.backBufferOnly && coversFrame(g);
  if (direct) {
    std::swap(g.Picture1, g.Picture2);
    compose(g);
    std::swap(g.Picture1, g.Picture2);
    g.backBufferBehind = true;
  } else {
    // The back buffer keeps what it held where this frame does not write (only a background
    // picture smaller than its window leaves such pixels): the last composition.
    if (g.backBufferBehind && !coversFrame(g) && g.Picture1.width() == g.Picture2.width() &&
        g.Picture1.height() == g.Picture2.height())
      g.Picture2 = g.Picture1;
    g.backBufferBehind = false;
    compose(g);
  }
  // The shake: a painted frame counts it down; the picture lands displaced while it lasts.
  if (g.shake != 0) g.shake -= 1;
  g.a = 0;
  g.b = 0;
  if (g.shake != 0) {
    g.a = std::floor(g.rnd() * 10) - 5;
    g.b = std::floor(g.rnd() * 10) - 5;
  }
  if (!direct) blitAt(g.Picture1, g.a, g.b, 600, 450, g.Picture2, 0, 0, Rop::Copy);
}

}  // namespace velkaron
