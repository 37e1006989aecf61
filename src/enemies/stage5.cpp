// Stage 5: divers from the top corners, bobbers, floor hoppers, leapers and the boss's bouncers.
#include <cmath>

#include "enemies/enemies.h"
#include "enemies/motion.h"

namespace velkaron {

namespace {

// Kind 0: at the ship's plane above the top edge, beyond the side edge of the wave's side.
void launch40(Game& g) {
  launchMember(g, g.squadside[g.i] == 1 ? 360 : -360, -225, 150, 0, 1, 0);
  g.tekiw1[g.n] = 0;
}

// Kind 1: at the wave's anchor.
void launch41(Game& g) {
  const int n = g.n;
  launchMember(g, g.squadx[g.i], g.squady[g.i], 50, 1, 2, 0);
  g.tekiw1[n] = 0;
  g.tekiw2[n] = 0;
}

// Kind 2: on the floor at a random x, hopping off in a random direction; never fires.
void launch42(Game& g) {
  const int n = g.n;
  const double x = std::floor(g.rnd() * 600) - 300;
  launchMember(g, x, 165, 50, 2, 2, 1);
  g.tekiw1[n] = std::floor(g.rnd() * 2);
  g.tekiw2[n] = -30;
}

// Kind 3: waiting on the floor at a random x; never fires.
void launch43(Game& g) {
  const int n = g.n;
  const double x = std::floor(g.rnd() * 600) - 300;
  launchMember(g, x, 165, 50, 3, 3, 1);
  g.tekiw1[n] = 0;
  g.tekiw2[n] = 0;
}

}  // namespace

void stage5cara(Game& g) {
  static constexpr SlotProcedure behave[5] = {teki40, teki41, teki42, teki43, teki45};
  static constexpr SlotProcedure launch[4] = {launch40, launch41, launch42, launch43};
  dispatchSlot(g, behave, launch);
}

// Kind 0: flies into the distance (phase 0), dives at the ship (1), retreats bouncing off the
// floor (2). Phases are tested from the last, so a phase entered in a frame runs from the next.
void teki40(Game& g) {
  const int n = g.n;
  if (g.tekiw1[n] == 2) {
    g.tekix[n] += g.tekiw2[n] / 2;
    g.tekiy[n] += g.tekiw3[n] / 2;
    if (g.tekiy[n] > 165) g.tekiw3[n] = -g.tekiw3[n];
    g.tekiz[n] -= 2;
  }
  if (g.tekiw1[n] == 1) {
    g.tekix[n] += g.tekiw2[n];
    g.tekiy[n] += g.tekiw3[n];
    g.tekiz[n] += 4;
    if (g.tekiz[n] == 150) g.tekiw1[n] = 2;
  }
  if (g.tekiw1[n] == 0) {
    g.tekiz[n] -= 2;
    if (g.tekiz[n] == 54) {
      g.tekiw1[n] = 1;
      dive(g, g.tekiw2, g.tekiw3, 25);
    }
  }
  endFlight(g, g.tekiz[n] < 50);
}

// Kind 1: bobs 10 per frame, reversing every 15 frames.
void teki41(Game& g) {
  const int n = g.n;
  g.tekiw2[n] += 1;
  if (g.tekiw2[n] == 15) {
    g.tekiw2[n] = 0;
    g.tekiw1[n] = g.tekiw1[n] == 0 ? 1 : 0;
  }
  if (g.tekiw1[n] == 0) {
    g.tekiy[n] -= 10;
  } else {
    g.tekiy[n] += 10;
  }
  g.tekiz[n] += 1;
  endFlight(g, g.tekiz[n] > 150);
}

// Kind 2: hops of 31 frames along the floor, turning sideways at every bounce.
void teki42(Game& g) {
  const int n = g.n;
  if (g.tekiw1[n] == 0) {
    g.tekix[n] += 10;
  } else {
    g.tekix[n] -= 10;
  }
  g.tekiw2[n] += 2;
  if (g.tekiw2[n] == 32) {
    g.tekiw2[n] = -30;
    g.tekiw1[n] = g.tekiw1[n] == 0 ? 1 : 0;
  }
  g.tekiy[n] += g.tekiw2[n];
  g.tekiz[n] += 1;
  endFlight(g, g.tekiz[n] > 150);
}

// Kind 3: waits on the floor (phase 0), leaps up towards the ship's x (1), drops back (2).
// The scratch `a` marks a phase changed in this frame, so the new phase runs from the next.
void teki43(Game& g) {
  const int n = g.n;
  g.a = 0;
  if (g.tekiw1[n] == 0) {
    g.tekiw2[n] += 1;
    if (g.tekiw2[n] == 20) {
      g.tekiw1[n] = 1;
      g.tekiframe[n] = 4;
      g.a = 1;
    }
  }
  if (g.tekiw1[n] == 1 && g.a == 0) {
    chaseX(g, 5, 60);
    g.tekiy[n] -= 20;
    if (g.tekiy[n] == -155) {
      g.tekiw1[n] = 2;
      g.a = 1;
    }
    g.tekiz[n] += std::floor(g.rnd() * 3);
  }
  if (g.tekiw1[n] == 2 && g.a == 0) {
    g.tekiy[n] += 20;
    if (g.tekiy[n] == 165) {
      g.tekiw1[n] = 0;
      g.tekiw2[n] = 0;
      g.tekiframe[n] = 3;
      g.a = 1;
    }
  }
  endFlight(g, g.tekiz[n] > 150);
}

// Kind 5, the stage 5 boss's projectile: bounces every 41 frames, steering towards the ship.
void teki45(Game& g) {
  const int n = g.n;
  g.tekix[n] += g.tekiw2[n];
  g.tekiy[n] += g.tekiw1[n];
  g.tekiw1[n] += 1;
  if (g.tekiw1[n] == 21) {
    g.tekiw1[n] = -20;
    g.tekiw2[n] = aim(g, 5);
  }
  g.tekiz[n] += std::floor(g.rnd() * 2);
  endFlight(g, g.tekiz[n] > 150);
}

}  // namespace velkaron
