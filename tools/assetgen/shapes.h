// The flying enemies' looks, shared by the stages and the last boss: each is drawn once as
// vector shapes for a 120 x 120 cell around (60, 60) in a stage's colours.
#pragma once
#include "gfx.h"

namespace assetgen {

// Colours of one stage's enemies: body, trim and the glowing eyes or cores.
struct EnemyColors {
  Col body, trim, glow;
};

enum class Look { Dart, Saucer, Orb, Manta, CrabOut, CrabIn, Jelly, Head, Link, Spike, Bolt, Drone };

void drawLook(cairo_t* cr, Look look, const EnemyColors& c);

// A glowing eye or core: bright centre, coloured ring.
void glowDot(cairo_t* cr, double x, double y, double r, Col c);

}  // namespace assetgen
