// Stage 3: divers from the floor, circlers, hoppers, lingering hoppers and the boss's stalkers.
#include <cmath>

#include "combat/combat.h"
#include "enemies/enemies.h"
#include "enemies/motion.h"

namespace velkaron {

namespace {

// Kind 0: on the floor at depth 51, rising for 25 to 74 frames before its dive; never fires.
void launch20(Game& g) {
  const int32_t n = g.n;
  const double x = std::floor(g.rnd() * 800) - 400;
  launchMember(g, x, 165, 51, 0, 1, 1);
  g.tekiw1[n] = 0;
  g.tekiw2[n] = std::floor(g.rnd() * 50) + 25;
}

// Kind 1: at the anchor, 9 frames apart.
void launch21(Game& g) {
  const int32_t n = g.n;
  launchMember(g, g.squadx[g.i], g.squady[g.i], 50, 1, 2, 0);
  g.tekiw1[n] = 0;
  g.tekiw2[n] = 0;
  g.tekiw3[n] = -20;
  g.tekiw4[n] = 0;
  g.tekiw5[n] = 0;
  g.squadtime[g.i] = -1;
}

// Kind 2: on the floor, hopping towards the ship.
void launch22(Game& g) {
  const int32_t n = g.n;
  const double x = std::floor(g.rnd() * 600) - 300;
  launchMember(g, x, 165, 50, 2, 1, 0);
  g.tekiw1[n] = 0;
  g.tekiw2[n] = 0;
  g.tekiw3[n] = -40;
  g.tekiw4[n] = aim(g, 10);
}

// Kind 3: on the floor at depth 51, hopping towards the ship.
void launch23(Game& g) {
  const int32_t n = g.n;
  const double x = std::floor(g.rnd() * 800) - 400;
  launchMember(g, x, 165, 51, 3, 3, 0);
  g.tekiw1[n] = 0;
  g.tekiw3[n] = -20;
  g.tekiw4[n] = 0;
  g.tekiw2[n] = aim(g, 5);
}

}  // namespace

void stage3cara(Game& g) {
  static constexpr SlotProcedure behave[5] = {teki20, teki21, teki22, teki23, teki25};
  static constexpr SlotProcedure launch[4] = {launch20, launch21, launch22, launch23};
  dispatchSlot(g, behave, launch);
}

// Kind 0: rises 5 per frame at the far end, then dives at the ship's place in 20 frames.
void teki20(Game& g) {
  const int32_t n = g.n;
  if (g.tekiw1[n] == 1) {
    g.tekix[n] += g.tekiw2[n];
    g.tekiy[n] += g.tekiw3[n];
    g.tekiz[n] += 5;
  }
  if (g.tekiw1[n] == 0) {
    g.tekiy[n] -= 5;
    g.tekiw2[n] -= 1;
    if (g.tekiw2[n] == 0) {
      g.tekiw1[n] = 1;
      dive(g, g.tekiw2, g.tekiw3, 20);
    }
  }
  endFlight(g, g.tekiz[n] > 150);
}

// Kind 1: circles in x and depth while creeping nearer; a hit (survived or not) stops the
// circling, and it then ends as soon as it is out of view.
void teki21(Game& g) {
  const int32_t n = g.n;
  if (g.tekiw1[n] == 0) {
    swingUpFirst(g, g.tekiw2, g.tekiw3, 2, 20);
    swingUpFirst(g, g.tekiw4, g.tekiw5, 2, 20);
  }
  g.tekix[n] += g.tekiw3[n];
  g.tekiz[n] += g.tekiw5[n] / 10 + 0.2;
  g.tekiw6[n] = g.tekihp[n];
  atari(g);
  if (g.tekihp[n] != g.tekiw6[n]) g.tekiw1[n] = 1;
  g.b = 0;
  if (g.tekiw1[n] == 1) hamidashi(g);
  if (g.b == 1 || g.tekiz[n] > 150 || g.tekiz[n] < 50) tsugi(g);
}

// Kind 2: two hops towards the ship, then a dive at its place in 16 frames.
void teki22(Game& g) {
  const int32_t n = g.n;
  if (g.tekiw1[n] == 1) {
    g.tekix[n] += g.tekiw2[n];
    g.tekiy[n] += g.tekiw3[n];
    g.tekiz[n] += 1;
  }
  if (g.tekiw1[n] == 0) {
    g.tekiw3[n] += 4;
    if (g.tekiw3[n] == 44) {
      g.tekiw3[n] = -40;
      g.tekiw2[n] += 1;
      g.tekiw4[n] = aim(g, 10);
    }
    g.tekix[n] += g.tekiw4[n];
    g.tekiy[n] += g.tekiw3[n];
    g.tekiz[n] += 2;
    if (g.tekiw2[n] == 2) {
      g.tekiw1[n] = 1;
      dive(g, g.tekiw2, g.tekiw3, 16);
    }
  }
  endFlight(g, g.tekiz[n] > 150);
}

// Kind 3: hops towards the ship and rests on the floor by turns; comes nearer only while hopping,
// lingers at the ship's plane for 50 hopping frames, then hops back into the distance.
void teki23(Game& g) {
  const int32_t n = g.n;
  if (g.tekiw1[n] == 1) {
    g.tekiw2[n] += 1;
    if (g.tekiw2[n] == 10) {
      g.tekiw1[n] = 0;
      g.tekiframe[n] = 3;
      g.tekiw2[n] = aim(g, 5);
    }
  }
  if (g.tekiw1[n] == 0) {
    g.tekix[n] += g.tekiw2[n];
    g.tekiy[n] += g.tekiw3[n];
    g.tekiw3[n] += 1;
    if (g.tekiw3[n] == 21) {
      g.tekiw3[n] = -20;
      g.tekiw1[n] = 1;
      g.tekiw2[n] = 0;
      g.tekiframe[n] = 4;
    }
    if (g.tekiw4[n] == 2) g.tekiz[n] -= std::floor(g.rnd() * 2) + 1;
    if (g.tekiw4[n] == 1) {
      g.tekiw5[n] += 1;
      if (g.tekiw5[n] == 50) g.tekiw4[n] = 2;
    }
    if (g.tekiw4[n] == 0) {
      g.tekiz[n] += std::floor(g.rnd() * 2);
      if (g.tekiz[n] > 150) {
        g.tekiz[n] = 150;
        g.tekiw4[n] = 1;
        g.tekiw5[n] = 0;
      }
    }
  }
  endFlight(g, g.tekiz[n] < 50);
}

// Kind 5, the boss's stalker: jitters in from a top corner into the distance, hovers at depth 52
// for 10 frames, then strides at the ship by random steps.
void teki25(Game& g) {
  const int32_t n = g.n;
  if (g.tekiw2[n] == 2) {
    g.tekix[n] += g.tekiw3[n] * std::floor(g.rnd() * 20);
    g.tekiy[n] += g.tekiw4[n] * std::floor(g.rnd() * 20);
    g.tekiz[n] += 3;
  }
  if (g.tekiw2[n] == 1) {
    g.tekiw3[n] += 1;
    if (g.tekiw3[n] == 10) {
      g.tekiw2[n] = 2;
      g.tekiw3[n] = aim(g, 1);
      g.tekiw4[n] = aimY(g, 1);
    }
  }
  if (g.tekiw2[n] == 0) {
    g.tekix[n] += g.tekiw1[n] * std::floor(g.rnd() * 20);
    g.tekiy[n] += std::floor(g.rnd() * 10);
    g.tekiz[n] -= 2;
    if (g.tekiz[n] == 52) {
      g.tekiw2[n] = 1;
      g.tekiw3[n] = 0;
    }
  }
  endFlight(g, g.tekiz[n] > 150);
}

}  // namespace velkaron
