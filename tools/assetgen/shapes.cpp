/*
 * Draws the enemy looks and the glowing dots they share. drawLook picks the function for a Look
 * from kLooks, and each function builds its shape in a 120 x 120 cell around (60, 60) from poly,
 * circle, ellipse and star paths, filled through body. Symmetric parts are built once on the left
 * and drawn again through mirrorX about x 60. Later calls paint over earlier ones, so the order of
 * calls in each look decides which parts show in front.
 */
#include "shapes.h"

#include <cmath>

namespace assetgen {

void glowDot(cairo_t* cr, double x, double y, double r, Col c) {
  // The dot is filled first, then a highlight lighter by 0.8 is laid over it, offset up-left by
  // r/4 with radius 0.4r; for r = 10 that is a disc of radius 4 at (x - 2.5, y - 2.5).
  body(cr, circle(x, y, r), c, r * 0.3, 2);
  setCol(cr, lighter(c, 0.8));
  cairo_new_path(cr);
  circle(x - r * 0.25, y - r * 0.25, r * 0.4)(cr);
  cairo_fill(cr);
}

namespace {

void crabLegs(cairo_t* cr, const EnemyColors& c, bool out) {
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < 2; ++k) {
      // Two legs per side; the second (k = 1) sits 8 px further out and lower. out selects the
      // spread polygons, otherwise the shorter drawn-in ones.
      PathFn leg = out ? poly({44.0 - 8 * k, 66.0 + 6 * k, 18.0 - 8 * k, 60.0 + 14 * k, 12.0 - 4 * k, 104.0 + 6 * k,
                               20.0 - 4 * k, 104.0 + 6 * k, 26.0 - 8 * k, 72.0 + 12 * k, 46.0 - 8 * k, 76.0 + 6 * k})
                       : poly({46.0 - 8 * k, 66.0 + 6 * k, 24.0 - 6 * k, 70.0 + 8 * k, 26.0 - 6 * k, 90.0 + 4 * k,
                               34.0 - 6 * k, 90.0 + 4 * k, 32.0 - 6 * k, 78.0 + 6 * k, 48.0 - 8 * k, 76.0 + 6 * k});
      // Side 1 reuses the same leg mirrored about x 60.
      body(cr, side ? mirrorX(leg, 60) : leg, c.trim, 3, 2.5);
    }
  }
}

// One function per look, each drawn for a 120 x 120 cell around (60, 60).

// A fighter coming head-on: wings angled down, a glowing intake.
void dart(cairo_t* cr, const EnemyColors& c) {
  PathFn wing = poly({52, 52, 6, 70, 4, 84, 16, 82, 50, 70});
  body(cr, wing, c.body, 5, 3);
  body(cr, mirrorX(wing, 60), c.body, 5, 3);
  PathFn fin = poly({54, 40, 44, 14, 52, 14, 60, 36});
  body(cr, fin, c.trim, 3, 3);
  body(cr, mirrorX(fin, 60), c.trim, 3, 3);
  // The hull comes after the wings and fins, covering their inner ends.
  body(cr, poly({60, 26, 76, 46, 74, 84, 60, 96, 46, 84, 44, 46}), c.body, 6, 3);
  body(cr, poly({60, 36, 68, 50, 60, 58, 52, 50}), c.trim, 2, 2);
  glowDot(cr, 60, 72, 10, c.glow);
}

void saucer(cairo_t* cr, const EnemyColors& c) {
  body(cr, ellipse(60, 68, 54, 18), c.body, 6, 3);
  body(cr, ellipse(60, 66, 36, 9), c.trim, 3, 2);
  body(cr, ellipse(60, 52, 22, 18), lighter(c.glow, 0.3), 5, 3);
  // Five dots 20 px apart from x 20 to 100; the outer ones sit 2 or 4 px higher than the centre
  // one at y 78.
  for (int k = -2; k <= 2; ++k) glowDot(cr, 60 + 20 * k, 78 - std::abs(k) * 2, 4.5, c.glow);
}

void orb(cairo_t* cr, const EnemyColors& c) {
  PathFn fin = poly({24, 50, 4, 36, 8, 70, 24, 70});
  body(cr, fin, c.trim, 3, 3);
  body(cr, mirrorX(fin, 60), c.trim, 3, 3);
  body(cr, circle(60, 60, 40), c.body, 9, 3);
  // The band spans x 20..100, the circle's full width; the circle's outline is drawn again
  // afterwards so its edge stays on top of the band's ends.
  body(cr, poly({20, 54, 100, 54, 100, 70, 20, 70}), c.trim, 3, 0);
  outline(cr, circle(60, 60, 40), c.body, 3);
  glowDot(cr, 60, 62, 15, c.glow);
}

void manta(cairo_t* cr, const EnemyColors& c) {
  PathFn wing = poly({60, 40, 36, 36, 6, 52, 2, 74, 20, 66, 40, 78, 60, 76});
  body(cr, wing, c.body, 5, 3);
  body(cr, mirrorX(wing, 60), c.body, 5, 3);
  body(cr, poly({60, 30, 72, 44, 68, 96, 60, 112, 52, 96, 48, 44}), c.trim, 4, 3);
  glowDot(cr, 44, 54, 6, c.glow);
  glowDot(cr, 76, 54, 6, c.glow);
}

// The crab with its legs spread out, or drawn in and its shell a little lower.
void crab(cairo_t* cr, const EnemyColors& c, bool out) {
  crabLegs(cr, c, out);
  PathFn claw = poly({30, 46, 10, 30, 16, 20, 28, 30, 26, 18, 38, 28, 40, 48});
  body(cr, claw, c.trim, 3, 3);
  body(cr, mirrorX(claw, 60), c.trim, 3, 3);
  // Drawn in, the shell, its plate and the eyes all move 6 px down.
  body(cr, ellipse(60, out ? 60 : 66, 32, 24), c.body, 7, 3);
  body(cr, poly({40, out ? 48.0 : 54.0, 80, out ? 48.0 : 54.0, 72, out ? 40.0 : 46.0, 48, out ? 40.0 : 46.0}),
       lighter(c.body, 0.2), 2, 0);
  glowDot(cr, 48, out ? 58 : 64, 6, c.glow);
  glowDot(cr, 72, out ? 58 : 64, 6, c.glow);
}

void crabOut(cairo_t* cr, const EnemyColors& c) { crab(cr, c, true); }
void crabIn(cairo_t* cr, const EnemyColors& c) { crab(cr, c, false); }

void jelly(cairo_t* cr, const EnemyColors& c) {
  for (int k = 0; k < 5; ++k) {
    // Five tentacles 16 px apart from x 28, their tips leaning 4 px left or right in turn.
    const double x = 28 + 16 * k;
    body(cr, poly({x - 5, 60, x + 5, 60, x + 3 + (k % 2 ? 4 : -4), 110, x - 3 + (k % 2 ? 4 : -4), 112}), c.trim, 2, 2);
  }
  body(cr,
       [](cairo_t* cr) {
         cairo_move_to(cr, 12, 66);
         // The dome's top is one wide curve; the second, shallower curve forms its underside back
         // to the start.
         cairo_curve_to(cr, 12, 10, 108, 10, 108, 66);
         cairo_curve_to(cr, 90, 74, 30, 74, 12, 66);
         cairo_close_path(cr);
       },
       c.body, 7, 3);
  glowDot(cr, 60, 44, 11, c.glow);
}

// The chain's head: horned, with jaws.
void head(cairo_t* cr, const EnemyColors& c) {
  PathFn horn = poly({36, 40, 10, 8, 18, 6, 48, 32});
  body(cr, horn, c.trim, 3, 3);
  body(cr, mirrorX(horn, 60), c.trim, 3, 3);
  PathFn jaw = poly({34, 74, 28, 108, 44, 100, 54, 80});
  body(cr, jaw, c.trim, 3, 3);
  body(cr, mirrorX(jaw, 60), c.trim, 3, 3);
  body(cr, poly({60, 20, 92, 36, 100, 66, 84, 88, 36, 88, 20, 66, 28, 36}), c.body, 8, 3);
  glowDot(cr, 42, 54, 9, c.glow);
  glowDot(cr, 78, 54, 9, c.glow);
  body(cr, poly({52, 72, 68, 72, 60, 84}), darker(c.body, 0.6), 1, 0);
}

void chainLink(cairo_t* cr, const EnemyColors& c) {
  // The star goes down first so the disc covers its middle and only its points show.
  body(cr, star(60, 60, 8, 46, 34, M_PI / 8), c.trim, 4, 3);
  body(cr, circle(60, 60, 34), c.body, 8, 3);
  body(cr, circle(60, 60, 16), darker(c.body, 0.3), 3, 2);
  glowDot(cr, 60, 60, 8, c.glow);
}

void spike(cairo_t* cr, const EnemyColors& c) {
  body(cr, star(60, 60, 8, 56, 30), c.trim, 5, 3);
  body(cr, circle(60, 60, 32), c.body, 8, 3);
  glowDot(cr, 60, 60, 11, c.glow);
}

// The bosses' projectiles: a hot spinning star.
void bolt(cairo_t* cr, const EnemyColors& c) {
  body(cr, star(60, 60, 6, 40, 20, 0.3), c.glow, 5, 3);
  body(cr, circle(60, 60, 18), lighter(c.glow, 0.5), 4, 2);
  setCol(cr, {1, 1, 1});
  cairo_new_path(cr);
  // A white highlight offset up-left over the lighter core.
  circle(56, 56, 8)(cr);
  cairo_fill(cr);
}

void drone(cairo_t* cr, const EnemyColors& c) {
  PathFn arm = poly({50, 56, 14, 40, 10, 50, 48, 68});
  body(cr, arm, c.trim, 3, 3);
  body(cr, mirrorX(arm, 60), c.trim, 3, 3);
  body(cr, poly({60, 84, 40, 40, 60, 24, 80, 40}), c.body, 6, 3);
  body(cr, circle(12, 44, 9), c.body, 3, 3);
  body(cr, circle(108, 44, 9), c.body, 3, 3);
  glowDot(cr, 60, 46, 9, c.glow);
}

// drawLook indexes this table with size_t(look), so each entry's position must match its
// enumerator's value; the static_assert below checks that order up to Drone.
constexpr Drawing<Look, void(cairo_t*, const EnemyColors&)> kLooks[] = {
    {Look::Dart, dart},       {Look::Saucer, saucer}, {Look::Orb, orb},     {Look::Manta, manta},
    {Look::CrabOut, crabOut}, {Look::CrabIn, crabIn}, {Look::Jelly, jelly}, {Look::Head, head},
    {Look::Link, chainLink},  {Look::Spike, spike},   {Look::Bolt, bolt},   {Look::Drone, drone},
};
static_assert(inEnumOrder(kLooks, Look::Drone), "one drawing per look, in the order of Look");

}  // namespace

void drawLook(cairo_t* cr, Look look, const EnemyColors& c) { kLooks[size_t(look)].draw(cr, c); }

}  // namespace assetgen
