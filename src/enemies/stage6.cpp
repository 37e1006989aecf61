// Stage 6: loopers, rows of four, divers from the bottom corners, zigzaggers and the boss's bows.
// Kinds 0 and 1 take the rows 3, 2, 1, 0 by slot; kinds 2, 3 and 5 a random look of the six.
#include <cmath>

#include "enemies/enemies.h"
#include "enemies/motion.h"

namespace velkaron {

namespace {

// Kind 0: at the wave's anchor, one per permit.
void launch50(Game& g) {
  const int n = g.n;
  launchMember(g, g.squadx[g.i], g.squady[g.i], 50, g.slotend[g.i] - n - 1, 2, 0);
  g.tekiw1[n] = 1;
  g.tekiw2[n] = 20;
  g.tekiw3[n] = 0;
  g.tekiw4[n] = 0;
}

// Kind 1: a row of four, 120 apart, all launched in one frame (every launch renews the permit).
void launch51(Game& g) {
  const int n = g.n;
  const int m = g.slotend[g.i] - n;
  launchMember(g, g.squadx[g.i] + 120 * m - 240, g.squady[g.i], 50, m - 1, 2, 0);
  g.tekiw1[n] = 0;
  g.tekiw2[n] = 0;
  g.squadgo[g.i] = 1;
}

// Kind 2: at the ship's plane on the bottom edge, beyond a random side edge; never fires.
void launch52(Game& g) {
  const int n = g.n;
  const double c = std::floor(g.rnd() * 2);
  const double row = std::floor(g.rnd() * 6);
  launchMember(g, c == 0 ? -360 : 360, 225, 150, row, 1, 1);
  g.tekiw1[n] = 0;
  g.tekiw2[n] = 10;
}

// Kind 3: anywhere in the far plane, in a random leg; never fires.
void launch53(Game& g) {
  const int n = g.n;
  const double x = std::floor(g.rnd() * 600) - 300;
  const double y = std::floor(g.rnd() * 400) - 200;
  const double row = std::floor(g.rnd() * 6);
  launchMember(g, x, y, 50, row, 1, 1);
  g.tekiw1[n] = 0;
  g.tekiw2[n] = std::floor(g.rnd() * 4);
}

}  // namespace

void stage6cara(Game& g) {
  static constexpr SlotProcedure behave[5] = {teki50, teki51, teki52, teki53, teki55};
  static constexpr SlotProcedure launch[4] = {launch50, launch51, launch52, launch53};
  dispatchSlot(g, behave, launch);
}

// Kind 0: small fast loops of period 20 frames.
void teki50(Game& g) { loopFlight(g, 4); }

// Kind 1: the row moves 20 per frame down and up, reversing every 20 frames.
void teki51(Game& g) {
  const int n = g.n;
  g.tekiw1[n] += 1;
  if (g.tekiw1[n] == 20) {
    g.tekiw1[n] = 0;
    g.tekiw2[n] += 1;
    if (g.tekiw2[n] == 2) g.tekiw2[n] = 0;
  }
  if (g.tekiw2[n] == 0) g.tekiy[n] += 20;
  if (g.tekiw2[n] == 1) g.tekiy[n] -= 20;
  g.tekiz[n] += 1;
  endFlight(g, g.tekiz[n] > 150);
}

// Kind 2: curves up into the distance (phase 0), then dives at the ship (phase 1).
void teki52(Game& g) {
  const int n = g.n;
  if (g.tekiw1[n] == 1) {
    g.tekix[n] += g.tekiw2[n];
    g.tekiy[n] += g.tekiw3[n];
    g.tekiz[n] += 4;
  }
  if (g.tekiw1[n] == 0) {
    g.tekiw2[n] -= 0.5;
    g.tekiy[n] += g.tekiw2[n];
    g.tekiz[n] -= 2;
    if (g.tekiz[n] == 52) {
      g.tekiw1[n] = 1;
      dive(g, g.tekiw2, g.tekiw3, 25);
    }
  }
  endFlight(g, g.tekiz[n] > 150);
}

// Kind 3: zigzags in legs of 10 frames: left, nearer, right, nearer.
void teki53(Game& g) {
  const int n = g.n;
  g.tekiw1[n] += 1;
  if (g.tekiw1[n] == 10) {
    g.tekiw1[n] = 0;
    g.tekiw2[n] += 1;
    if (g.tekiw2[n] == 4) g.tekiw2[n] = 0;
  }
  if (g.tekiw2[n] == 0) {
    g.tekix[n] -= 20;
  } else if (g.tekiw2[n] == 2) {
    g.tekix[n] += 20;
  } else {
    g.tekiz[n] += 2;
  }
  endFlight(g, g.tekiz[n] > 150);
}

// Kind 5, the stage 6 boss's projectile: aimed, on a sideways bow.
void teki55(Game& g) {
  const int n = g.n;
  g.tekiw4[n] -= 1;
  if (g.tekiw3[n] == 0) {
    g.tekix[n] += g.tekiw4[n];
  } else {
    g.tekix[n] -= g.tekiw4[n];
  }
  g.tekix[n] += g.tekiw1[n];
  g.tekiy[n] += g.tekiw2[n];
  g.tekiz[n] += 2;
  endFlight(g, g.tekiz[n] > 150);
}

}  // namespace velkaron
