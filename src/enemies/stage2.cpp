// Stage 2: loopers, corner raiders, bobbers, the chain and the boss's spreading shards.
#include <cmath>

#include "combat/combat.h"
#include "enemies/enemies.h"
#include "enemies/motion.h"

namespace velkaron {

namespace {

// Kind 0: at the anchor; x velocity and y velocity a quarter period apart.
void launch10(Game& g) {
  const int32_t n = g.n;
  launchMember(g, g.squadx[g.i], g.squady[g.i], 50, 0, 2, 0);
  g.tekiw1[n] = 0;
  g.tekiw2[n] = -20;
  g.tekiw3[n] = 1;
  g.tekiw4[n] = 0;
}

// Kind 1: at the ship's plane above the top, beyond the side edge of the wave's side.
void launch11(Game& g) {
  launchMember(g, g.squadside[g.i] == 1 ? 360 : -360, -225, 150, 1, 1, 0);
  g.tekiw1[g.n] = 0;
}

// Kind 2: anywhere in the far plane, bobbing upwards first.
void launch12(Game& g) {
  const int32_t n = g.n;
  const double x = std::floor(g.rnd() * 600) - 300;
  const double y = std::floor(g.rnd() * 400) - 200;
  launchMember(g, x, y, 50, 2, 2, 0);
  g.tekiw1[n] = 0;
  g.tekiw2[n] = -1;
  g.tekiw3[n] = 0;
}

}  // namespace

void stage2cara(Game& g) {
  static constexpr SlotProcedure behave[5] = {teki10, teki11, teki12, teki13, teki15};
  static constexpr SlotProcedure launch[4] = {launch10, launch11, launch12, launchChainMember};
  dispatchSlot(g, behave, launch);
}

// Kind 0: loops of period 40 frames in x and y.
void teki10(Game& g) { loopFlight(g, 2); }

// Kind 1: enters into the distance across the view, holds at depth 52 sweeping back, then comes
// at the ship steering towards it.
void teki11(Game& g) {
  const int32_t n = g.n;
  const double s = 40.0 * g.squadside[g.i] - 20;
  if (g.tekiw1[n] == 2) {
    g.tekiz[n] += 2;
    chaseX(g, 5, 60);
    chaseY(g, 5, 60);
  }
  if (g.tekiw1[n] == 1) {
    g.tekix[n] += s;
    g.tekiw2[n] += 1;
    if (g.tekiw2[n] == 50) g.tekiw1[n] = 2;
  }
  if (g.tekiw1[n] == 0) {
    g.tekix[n] -= s;
    g.tekiy[n] += 1;
    g.tekiz[n] -= 2;
    if (g.tekiz[n] == 52) {
      g.tekiw1[n] = 1;
      g.tekiw2[n] = 0;
    }
  }
  endFlight(g, g.tekiz[n] > 150);
}

// Kind 2: bobs 5 per frame, reversing every 20 frames, drifts towards the ship's x by random
// strides, and turns back once past the ship's plane.
void teki12(Game& g) {
  const int32_t n = g.n;
  g.tekiw1[n] += 1;
  if (g.tekiw1[n] == 20) {
    g.tekiw1[n] = 0;
    g.tekiw2[n] = g.tekiw2[n] == -1 ? 1 : -1;
  }
  if (g.tekix[n] < g.jikix - 60) {
    g.tekix[n] += std::floor(g.rnd() * 5) + 1;
  } else if (g.tekix[n] > g.jikix + 60) {
    g.tekix[n] -= std::floor(g.rnd() * 5) + 1;
  }
  g.tekiy[n] += 5 * g.tekiw2[n];
  if (g.tekiw3[n] == 1) g.tekiz[n] -= 1;
  if (g.tekiw3[n] == 0) {
    g.tekiz[n] += 1;
    if (g.tekiz[n] > 150) g.tekiw3[n] = 1;
  }
  endFlight(g, g.tekiz[n] < 50);
}

// Kind 3, the chain: the squad's first slot is the head, the others are links.
void teki13(Game& g) {
  if (g.n == g.slotend[g.i - 1]) {
    teki13a(g);
  } else {
    teki13b(g);
  }
  atari(g);
}

void teki13a(Game& g) { chainHead(g); }

void teki13b(Game& g) { chainLink(g, false); }

// Kind 5, the boss's shard: 2 per frame in its directions.
void teki15(Game& g) {
  const int32_t n = g.n;
  g.tekix[n] += 2 * g.tekiw1[n];
  g.tekiy[n] += 2 * g.tekiw2[n];
  g.tekiz[n] += 2;
  endFlight(g, g.tekiz[n] > 150);
}

}  // namespace velkaron
