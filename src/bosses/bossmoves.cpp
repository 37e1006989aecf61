// The six stage bosses: how each moves, and the projectiles each sends into the free kind-5
// slots of the squads (5..12), which the stage's kind-5 behaviour then flies.
#include <algorithm>
#include <cmath>

#include "bosses/bosses.h"

namespace velkaron {

namespace {

// The launch draw made at the end of every boss frame: one frame in ten launches.
bool launchFrame(Game& g) { return std::floor(g.rnd() * 10) == 0; }

// Slot n is free and handed over to the boss (kind 5): it may take a projectile.
bool projectileSlotFree(const Game& g) { return g.tekistate[g.n] == Teki::Free && g.tekikind[g.n] == 5; }

// Slot n becomes one of the boss's projectiles: active, never firing, drawn from the enemy sheet.
void startProjectile(Game& g) {
  g.tekistate[g.n] = Teki::Active;
  g.tekiboss[g.n] = 1;
  g.tekisheet[g.n] = 1;
}

// Fills every free kind-5 slot, in slot order, with a projectile set up by `fill`.
template <class Fill>
void launchIntoEvery(Game& g, Fill fill) {
  for (g.n = g.slotend[0]; g.n < g.slotend[2]; ++g.n) {
    if (!projectileSlotFree(g)) continue;
    startProjectile(g);
    fill();
  }
}

// Fills only the first free kind-5 slot; `flag` (a shared scratch) stops the loop after it.
template <class Fill>
void launchIntoFirst(Game& g, double& flag, Fill fill) {
  flag = 0;
  for (g.n = g.slotend[0]; g.n < g.slotend[2]; ++g.n) {
    if (flag != 0 || !projectileSlotFree(g)) continue;
    startProjectile(g);
    fill();
    flag = 1;
  }
}

// The steps of a dive: from the slot's start to the ship's position now, in `frames` frames.
void diveSteps(Game& g, double frames) {
  g.tekiw1[g.n] = (g.jikix - g.tekix[g.n]) / frames;
  g.tekiw2[g.n] = (g.jikiy - g.tekiy[g.n]) / frames;
}

// A projectile placed on the boss's screen point (bx, by) at the far end (depth 50, scale 1/3).
void atBossPoint(Game& g, double bx, double by) {
  g.tekix[g.n] = 3 * (bx - 300);
  g.tekiy[g.n] = 3 * (by - 225);
  g.tekiz[g.n] = 50;
}

// One step of a boss rising from below: up one pixel, one more row uncovered; on row 210 the
// rise ends and phase 1 begins with its count at 0.
void riseStep(Game& g) {
  g.bossy -= 1;
  if (g.bossz > 0) g.bossz -= 1;
  if (g.bossy == 210) {
    g.bossphase = 1;
    g.bosscnt = 0;
  }
}

}  // namespace

void boss1(Game& g) {
  // Rises one pixel every second frame until its centre is on row 210, then stands.
  g.bossphase += 1;
  if (g.bossphase == 2) {
    g.bossphase = 0;
    if (g.bossy > 210) {
      g.bossy -= 1;
      if (g.bossz > 0) g.bossz -= 1;
    }
  }
  if (!launchFrame(g)) return;
  launchIntoEvery(g, [&g] {
    // From random points of the far plane, straight at the ship in 50 frames.
    g.tekix[g.n] = std::floor(g.rnd() * 600) - 300;
    g.tekiy[g.n] = std::floor(g.rnd() * 300) - 200;
    g.tekiz[g.n] = 50;
    g.tekiframe[g.n] = 5;
    g.tekihp[g.n] = 1;
    diveSteps(g, 50);
  });
}

void boss2(Game& g) {
  // 0 rising, 1 moving up by 4 to row 150, 2 moving down by 4 to row 210 and resting.
  if (g.bossphase == 2) {
    if (g.bossy < 210) g.bossy += 4;
    g.bosscnt += 1;
    if (g.bosscnt == 50) g.bossphase = 1;  // the first step up follows in this frame
  }
  if (g.bossphase == 1) {
    g.bossy -= 4;
    if (g.bossy == 150) {
      g.bossphase = 2;
      g.bosscnt = 0;
    }
  }
  if (g.bossphase == 0) riseStep(g);
  if (!launchFrame(g)) return;
  launchIntoEvery(g, [&g] {
    // From the boss, spreading in random directions.
    atBossPoint(g, g.bossx, g.bossy);
    g.tekiframe[g.n] = 5;
    g.tekihp[g.n] = 1;
    g.tekiw1[g.n] = std::floor(g.rnd() * 3) - 1;
    g.tekiw2[g.n] = std::floor(g.rnd() * 3) - 1;
  });
}

void boss3(Game& g) {
  // 0 rising, 1 resting at the top, 2 sinking; `a` marks a phase changed in this frame.
  g.a = 0;
  if (g.bossphase == 2) {
    g.bossy += 1;
    if (g.bossz < 180) g.bossz += 1;
    if (g.bossy == 390) {  // hidden: rise again at a new random place over the background
      g.bossphase = 0;
      g.bossx = 210 - g.haikeix + std::floor(g.rnd() * 300);
      g.a = 1;
    }
  }
  if (g.bossphase == 1 && g.a == 0) {
    g.bosscnt += 1;
    if (g.bosscnt == 20) {
      g.bossphase = 2;
      g.a = 1;
    }
  }
  if (g.bossphase == 0 && g.a == 0) riseStep(g);
  if (!launchFrame(g)) return;
  launchIntoEvery(g, [&g] {
    // At the ship's plane, high above the field, beyond the left or right edge, heading inwards.
    const bool right = std::floor(g.rnd() * 2) == 1;
    g.tekix[g.n] = right ? 360 : -360;
    g.tekiy[g.n] = -255;
    g.tekiz[g.n] = 150;
    g.tekiframe[g.n] = 5;
    g.tekihp[g.n] = 2;
    g.tekiw1[g.n] = right ? -1 : 1;
    g.tekiw2[g.n] = 0;
  });
}

// The sweep of the hanging bosses: 5 pixels a frame between x 100 and 500; `dir` 0 goes right,
// 1 left; `a` tells that the sweep turned at the right edge in this frame.
static void sweep(Game& g, double& dir) {
  g.a = 0;
  if (dir == 0) {
    g.bossx += 5;
    if (g.bossx > 500) {
      dir = 1;
      g.a = 1;
    }
  }
  if (dir == 1 && g.a == 0) {
    g.bossx -= 5;
    if (g.bossx < 100) dir = 0;
  }
}

void boss4(Game& g) {
  // 0 sliding down from the upper edge, 1 sweeping (bosscnt 0 right, 1 left).
  if (g.bossphase == 1) {
    sweep(g, g.bosscnt);
  }
  if (g.bossphase == 0) {
    if (g.bossz > 0) g.bossz -= 1;
    if (g.bossframe != 0) {
      g.bossframe -= 1;
    } else {
      g.bossphase = 1;
      g.bosscnt = std::floor(g.rnd() * 2);  // the first sweep direction
    }
  }
  if (!launchFrame(g) || g.bossphase == 0) return;
  launchIntoFirst(g, g.a, [&g] {
    // From 45 pixels above the boss's centre, on a bow that ends just above the ship.
    atBossPoint(g, g.bossx, g.bossy - 45);
    g.tekiframe[g.n] = 5;
    g.tekihp[g.n] = 1;
    diveSteps(g, 100);
    g.tekiw3[g.n] = 12.5;
  });
}

void boss5(Game& g) {
  // 0 rising, 1 floating in straight runs inside the box 200..400 x 100..200.
  const auto newRuns = [&g](bool x, bool y) {
    if (x) {
      g.bosscnt = std::floor(g.rnd() * 20) + 20;
      g.bossdx = std::floor(g.rnd() * 3) - 1;
    }
    if (y) {
      g.bosscnty = std::floor(g.rnd() * 20) + 20;
      g.bossdy = std::floor(g.rnd() * 3) - 1;
    }
  };
  if (g.bossphase == 1) {
    g.bosscnt -= 1;
    if (g.bosscnt == 0) newRuns(true, false);
    g.bosscnty -= 1;
    if (g.bosscnty == 0) newRuns(false, true);
    g.bossx = std::min(std::max(g.bossx + 3 * g.bossdx, 200.0), 400.0);
    g.bossy = std::min(std::max(g.bossy + 2 * g.bossdy, 100.0), 200.0);
  }
  if (g.bossphase == 0) {
    if (g.bossy > 210) {
      g.bossy -= 1;
      if (g.bossz > 0) g.bossz -= 1;
    }
    if (g.bossy == 210) {
      g.bossphase = 1;
      newRuns(true, true);
    }
  }
  if (!launchFrame(g)) return;
  launchIntoEvery(g, [&g] {
    // On the floor of the far plane, bouncing towards the ship.
    g.tekix[g.n] = std::floor(g.rnd() * 600) - 300;
    g.tekiy[g.n] = 165;
    g.tekiz[g.n] = 50;
    g.tekiframe[g.n] = 5;
    g.tekihp[g.n] = 1;
    g.tekiw1[g.n] = -20;
    g.tekiw2[g.n] = g.tekix[g.n] < g.jikix - 60 ? 5 : g.tekix[g.n] > g.jikix + 60 ? -5 : 0;
  });
}

void boss6(Game& g) {
  // 0 sliding down, 1 sweeping (bossdx 0 right, 1 left), 2 retracting; the hit centre (bossh)
  // moves with the shown rows; `a` marks a phase or direction changed in this frame.
  g.a = 0;
  if (g.bossphase == 2) {
    if (g.bossz < 180) {
      g.bossz += 2;
      g.bossframe += 2;
      g.bossh += 2;
    }
    if (g.bossframe == 180) {
      g.bossphase = 0;
      g.a = 1;
    }
  }
  if (g.bossphase == 1 && g.a == 0) {
    sweep(g, g.bossdx);
    g.bosscnt += 1;
    if (g.bosscnt == 100) {
      g.bossphase = 2;
      g.a = 1;
    }
  }
  if (g.bossphase == 0 && g.a == 0) {
    if (g.bossz > 0) {
      g.bossz -= 2;
      g.bossframe -= 2;
      g.bossh -= 2;
    }
    if (g.bossframe == 0) {
      g.bossphase = 1;
      g.bosscnt = 0;
    }
  }
  if (!launchFrame(g) || g.bossphase != 1) return;
  launchIntoFirst(g, g.b, [&g] {
    // From the boss, aimed at the ship on a sideways bow.
    atBossPoint(g, g.bossx, g.bossy);
    g.tekiframe[g.n] = std::floor(g.rnd() * 6);
    g.tekihp[g.n] = 1;
    diveSteps(g, 50);
    g.tekiw3[g.n] = std::floor(g.rnd() * 2);
    g.tekiw4[g.n] = 25;
  });
}

}  // namespace velkaron
