// Stage 1: weavers, risers that turn back at the ship, homers, bouncers and the boss's darts.
#include <cmath>

#include "combat/combat.h"
#include "enemies/enemies.h"
#include "enemies/motion.h"

namespace velkaron {

namespace {

// Kind 0: at the wave's anchor, weaving towards the wave's side first.
void launch0(Game& g) {
  const int32_t n = g.n;
  launchMember(g, g.squadx[g.i], g.squady[g.i], 50, 0, 2, 0);
  if (g.squadside[g.i] == 1) {
    g.tekiw1[n] = 1;
    g.tekiw2[n] = -20;
  } else {
    g.tekiw1[n] = 0;
    g.tekiw2[n] = 20;
  }
}

// Kind 1: on the floor under the anchor.
void launch1(Game& g) {
  const int32_t n = g.n;
  launchMember(g, g.squadx[g.i], 165, 50, 1, 1, 0);
  g.tekiw1[n] = 0;
  g.tekiw2[n] = 0;
  g.tekiw3[n] = 0;
}

// Kind 2: anywhere in the middle of the far plane.
void launch2(Game& g) {
  const double x = std::floor(g.rnd() * 400) - 200;
  const double y = std::floor(g.rnd() * 300) - 150;
  launchMember(g, x, y, 50, 2, 2, 0);
}

// Kind 3: on the floor at a random x, about to bounce up.
void launch3(Game& g) {
  const double x = std::floor(g.rnd() * 400) - 200;
  launchMember(g, x, 165, 50, 3, 2, 0);
  g.tekiw1[g.n] = -20;
}

}  // namespace

void stage1cara(Game& g) {
  static constexpr SlotProcedure behave[5] = {teki0, teki1, teki2, teki3, teki5};
  static constexpr SlotProcedure launch[4] = {launch0, launch1, launch2, launch3};
  dispatchSlot(g, behave, launch);
}

// Kind 0: weaves sideways, 20 per frame at most, period 40 frames.
void teki0(Game& g) {
  const int32_t n = g.n;
  swingDownFirst(g, g.tekiw1, g.tekiw2, 2, 20);
  g.tekix[n] += g.tekiw2[n];
  g.tekiz[n] += 1;
  endFlight(g, g.tekiz[n] > 150);
}

// Kind 1: climbs ever faster while it comes at 2 per frame; turns back at the ship's plane and
// retreats while the climb slows down into a sink.
void teki1(Game& g) {
  const int32_t n = g.n;
  if (g.tekiw1[n] == 0) {
    g.tekiw2[n] += 0.1;
  } else {
    g.tekiw2[n] -= 0.1;
  }
  g.tekiy[n] -= g.tekiw2[n];
  if (g.tekiw1[n] == 1) g.tekiz[n] -= 2;
  if (g.tekiw1[n] == 0) {
    g.tekiz[n] += 2;
    if (g.tekiz[n] == 150) g.tekiw1[n] = 1;
  }
  endFlight(g, g.tekiz[n] < 50);
}

// Kind 2: homes on the ship at 2 per axis and frame.
void teki2(Game& g) {
  const int32_t n = g.n;
  chaseX(g, 2, 10);
  chaseY(g, 2, 10);
  g.tekiz[n] += 1;
  endFlight(g, g.tekiz[n] > 150);
}

// Kind 3: bounces on the floor every 41 frames.
void teki3(Game& g) {
  const int32_t n = g.n;
  g.tekiw1[n] += 1;
  if (g.tekiw1[n] == 21) g.tekiw1[n] = -20;
  g.tekiy[n] += g.tekiw1[n];
  g.tekiz[n] += 1;
  endFlight(g, g.tekiz[n] > 150);
}

// Kind 5, the boss's dart: straight at the ship's place of the moment of launch.
void teki5(Game& g) {
  const int32_t n = g.n;
  g.tekix[n] += g.tekiw1[n];
  g.tekiy[n] += g.tekiw2[n];
  g.tekiz[n] += 2;
  endFlight(g, g.tekiz[n] > 150);
}

}  // namespace velkaron
