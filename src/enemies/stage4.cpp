// Stage 4: weavers on a diagonal, homers, crossing pairs, the tilted chain and the boss's bows.
#include <cmath>

#include "combat/combat.h"
#include "enemies/enemies.h"
#include "enemies/motion.h"

namespace velkaron {

namespace {

// Kind 0: at the anchor's x and half its y, weaving on a diagonal.
void launch30(Game& g) {
  const int n = g.n;
  launchMember(g, g.squadx[g.i], g.squady[g.i] / 2, 50, 0, 2, 0);
  if (g.squadside[g.i] == 1) {
    g.tekiw1[n] = 1;
    g.tekiw2[n] = -15;
  } else {
    g.tekiw1[n] = 0;
    g.tekiw2[n] = 15;
  }
}

// Kind 1: anywhere in the far plane; never fires.
void launch31(Game& g) {
  const double x = std::floor(g.rnd() * 600) - 300;
  const double y = std::floor(g.rnd() * 400) - 200;
  launchMember(g, x, y, 50, 1, 2, 1);
}

// Kind 2: the odd slot of a pair starts right of the anchor and hands the permit on to the even
// slot after it, which starts left of the anchor in the same frame.
void launch32(Game& g) {
  const int n = g.n;
  const double d = (n % 2 == 1) ? 1 : -1;
  launchMember(g, g.squadx[g.i] + 80 * d, g.squady[g.i], 50, 2, 2, 0);
  g.tekiw1[n] = 0;
  g.tekiw2[n] = d;
  if (d == 1) g.squadgo[g.i] = 1;
}

}  // namespace

void stage4cara(Game& g) {
  static constexpr SlotProcedure behave[5] = {teki30, teki31, teki32, teki33, teki35};
  static constexpr SlotProcedure launch[4] = {launch30, launch31, launch32, launchChainMember};
  dispatchSlot(g, behave, launch);
}

// Kind 0: weaves on a diagonal, 15 per frame at most, period 60 frames.
void teki30(Game& g) {
  const int n = g.n;
  swingDownFirst(g, g.tekiw1, g.tekiw2, 1, 15);
  g.tekix[n] += g.tekiw2[n];
  g.tekiz[n] += 1;
  if (g.squadside[g.i] == 1) {
    g.tekiy[n] += g.tekiw2[n];
  } else {
    g.tekiy[n] -= g.tekiw2[n];
  }
  endFlight(g, g.tekiz[n] > 150);
}

// Kind 1: homes on the ship at 4 per frame.
void teki31(Game& g) {
  const int n = g.n;
  chaseX(g, 4, 60);
  chaseY(g, 4, 60);
  g.tekiz[n] += 1;
  endFlight(g, g.tekiz[n] > 150);
}

// Kind 2: sideways 10 per frame, reversing every 20 frames.
void teki32(Game& g) {
  const int n = g.n;
  g.tekiw1[n] += 1;
  if (g.tekiw1[n] == 20) {
    g.tekiw1[n] = 0;
    g.tekiw2[n] = g.tekiw2[n] == -1 ? 1 : -1;
  }
  g.tekix[n] -= 10 * g.tekiw2[n];
  g.tekiz[n] += 1;
  endFlight(g, g.tekiz[n] > 150);
}

// Kind 3, the chain: the squad's first slot is the head, the others are links.
void teki33(Game& g) {
  if (g.n == g.slotend[g.i - 1]) {
    teki33a(g);
  } else {
    teki33b(g);
  }
  atari(g);
}

void teki33a(Game& g) { chainHead(g); }

// A link circles in a plane tilted by 45 degrees: up while moving right on side 1, down on side 0.
void teki33b(Game& g) { chainLink(g, true); }

// Kind 5, the stage 4 boss's projectile: aimed, on a vertical bow.
void teki35(Game& g) {
  const int n = g.n;
  g.tekiw3[n] -= 0.25;
  g.tekix[n] += g.tekiw1[n];
  g.tekiy[n] += g.tekiw2[n] + g.tekiw3[n];
  g.tekiz[n] += 1;
  endFlight(g, g.tekiz[n] > 150);
}

}  // namespace velkaron
