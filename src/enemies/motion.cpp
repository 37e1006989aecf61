/*
 * Every helper reads slot n (and squad i) from the record at the moment of the call, so the caller
 * sets g.n and g.i first, and the swing helpers overwrite the scratch a. Launches go through
 * launchMember, each frame's behaviour is picked by dispatchSlot, and behaviours close through
 * endFlight, whose atari runs even on a slot tsugi has just freed. Chain links find their head
 * through slotend[i - 1] and follow its turn flag tekiw1.
 */
#include "enemies/motion.h"

#include <cmath>

#include "combat/combat.h"
#include "enemies/enemies.h"

namespace velkaron {

void swingUpFirst(Game& g, SlotColumn& flag, SlotColumn& value, double step, double limit) {
  const int32_t n = g.n;
  g.a = 0;
  if (flag[n] == 0) {
    value[n] += step;
    // The flip needs exact equality, so the value must start a whole number of steps from the
    // limit: with step 1 from 0 it reaches 20 after 20 frames.
    if (value[n] == limit) {
      flag[n] = 1;
      g.a = 1;
    }
  }
  if (flag[n] == 1 && g.a == 0) {
    value[n] -= step;
    if (value[n] == -limit) flag[n] = 0;
  }
}

void swingDownFirst(Game& g, SlotColumn& flag, SlotColumn& value, double step, double limit) {
  const int32_t n = g.n;
  g.a = 0;
  if (flag[n] == 0) {
    value[n] -= step;
    if (value[n] == -limit) {
      flag[n] = 1;
      g.a = 1;
    }
  }
  if (flag[n] == 1 && g.a == 0) {
    value[n] += step;
    if (value[n] == limit) flag[n] = 0;
  }
}

namespace {
double aimAt(double own, double ship, double v) {
  // The band of ±60 around the ship gives 0: own -100 against ship 0 gives +v, own -50 gives 0.
  if (own < ship - 60) return v;
  if (own > ship + 60) return -v;
  return 0;
}
void chaseAt(double& own, double ship, double step, double reach) {
  // There is no clamp, so a step wider than twice reach can carry the slot past the ship each
  // frame.
  if (own < ship - reach) {
    own += step;
  } else if (own > ship + reach) {
    own -= step;
  }
}
}  // namespace

double aim(const Game& g, double v) { return aimAt(g.tekix[g.n], g.jikix, v); }
double aimY(const Game& g, double v) { return aimAt(g.tekiy[g.n], g.jikiy, v); }

void chaseX(Game& g, double step, double reach) { chaseAt(g.tekix[g.n], g.jikix, step, reach); }
void chaseY(Game& g, double step, double reach) { chaseAt(g.tekiy[g.n], g.jikiy, step, reach); }

void dive(Game& g, SlotColumn& vx, SlotColumn& vy, double frames) {
  const int32_t n = g.n;
  // A ship 100 to the right with frames 20 gives vx 5.
  vx[n] = (g.jikix - g.tekix[n]) / frames;
  vy[n] = (g.jikiy - g.tekiy[n]) / frames;
}

void launchMember(Game& g, double x, double y, double z, double row, double hp, double noFire) {
  const int32_t n = g.n;
  g.tekistate[n] = Teki::Active;
  // Clearing the permit lets only one member launch per permit.
  g.squadgo[g.i] = 0;
  g.tekiout[n] = 1;
  g.tekix[n] = x;
  g.tekiy[n] = y;
  g.tekiz[n] = z;
  g.tekisheet[n] = 1;
  g.tekiframe[n] = row;
  g.tekihp[n] = hp;
  g.tekiboss[n] = noFire;
}

void dispatchSlot(Game& g, const SlotProcedure (&behave)[5], const SlotProcedure (&launch)[4]) {
  static constexpr double kBehaviourKinds[5] = {0, 1, 2, 3, 5};
  for (int k = 0; k < 5; ++k) {
    if (g.tekistate[g.n] == Teki::Active && g.tekikind[g.n] == kBehaviourKinds[k]) behave[k](g);
  }
  // Runs after the behaviours, so a slot launched here first moves in the next call.
  for (int k = 0; k < 4; ++k) {
    if (g.squadgo[g.i] == 1 && g.tekistate[g.n] == Teki::Free && g.tekikind[g.n] == k && g.tekiout[g.n] == 0)
      launch[k](g);
  }
}

void endFlight(Game& g, bool over) {
  if (over) tsugi(g);
  atari(g);
}

void loopFlight(Game& g, double step) {
  const int32_t n = g.n;
  swingUpFirst(g, g.tekiw1, g.tekiw2, step, 20);
  swingUpFirst(g, g.tekiw3, g.tekiw4, step, 20);
  g.tekix[n] += g.tekiw2[n];
  g.tekiy[n] += g.tekiw4[n];
  g.tekiz[n] += 1;
  endFlight(g, g.tekiz[n] > 150);
}

void launchChainMember(Game& g) {
  const int32_t n = g.n;
  const int32_t head = g.slotend[g.i - 1];
  if (n == head) {
    launchMember(g, std::floor(g.squadx[g.i] / 2), std::floor(g.squady[g.i] / 2), 50, 4, 8, 0);
    g.tekiw1[n] = 0;
    g.tekiw2[n] = 0;
    g.squadtime[g.i] = 7;
  } else {
    // The link starts 25 less deep than the head. Its x velocity starts at -20 and the y velocity
    // at 0, which puts the two swings a quarter period apart.
    launchMember(g, g.tekix[head], g.tekiy[head], g.tekiz[head] - 25, 3, 8, 1);
    g.tekiw1[n] = 0;
    g.tekiw2[n] = -20;
    g.tekiw3[n] = 0;
    g.tekiw4[n] = 0;
    g.squadtime[g.i] = -16;
  }
}

void chainHead(Game& g) {
  const int32_t n = g.n;
  if (g.tekiw1[n] == 1) g.tekiz[n] -= 0.1;
  if (g.tekiw1[n] == 0) {
    g.tekiz[n] += 0.1;
    // Steps of 0.1 may never land on a round value exactly, so the turn tests with > and not ==.
    if (g.tekiz[n] > 142) g.tekiw1[n] = 1;
  }
  if (g.tekiw1[n] == 1 && g.tekiz[n] < 50) tsugi(g);
}

void chainLink(Game& g, bool tilted) {
  const int32_t n = g.n;
  const int32_t head = g.slotend[g.i - 1];
  const bool headActive = g.tekistate[head] == Teki::Active;
  if (headActive) {
    swingUpFirst(g, g.tekiw1, g.tekiw2, 1, 20);
    swingUpFirst(g, g.tekiw3, g.tekiw4, 1, 20);
  }
  g.tekix[n] += g.tekiw2[n];
  if (tilted) {
    if (g.squadside[g.i] == 1) {
      g.tekiy[n] -= g.tekiw2[n];
    } else {
      g.tekiy[n] += g.tekiw2[n];
    }
  }
  g.tekiz[n] += g.tekiw4[n] / 10;
  // The link's depth drifts the way its head's is moving, even after the head has gone.
  if (g.tekiw1[head] == 0) {
    g.tekiz[n] += 0.1;
  } else {
    g.tekiz[n] -= 0.1;
  }
  if (!headActive) {
    const bool depthOut = g.tekiz[n] > 150 || g.tekiz[n] < 50;
    // Once the head is gone a link also ends when it is out of view, whatever state the head's
    // slot is in (exploding or free), so that no link can stray for ever.
    hamidashi(g);
    if (depthOut || g.b == 1) tsugi(g);
  }
}

}  // namespace velkaron
