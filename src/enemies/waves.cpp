// The end of a slot's use and the out-of-view test of the flying enemies.
#include "enemies/enemies.h"

namespace velkaron {

// Frees slot n. A slot of squad i takes the kind of the squad's next wave, or, once the boss time
// has passed, the boss's projectile kind 5, which no wave launches.
void tsugi(Game& g) {
  const int32_t n = g.n;
  g.tekistate[n] = Teki::Free;
  if (g.slotend[0] <= n && n < g.slotend[2]) {
    g.tekikind[n] = g.squadkind[g.i];
    if (g.stagetime > g.bosstime) g.tekikind[n] = 5;
  }
}

// b = 1 when slot n, projected on the view, lies outside +-360 by a margin of 4 * a (a is what
// the caller leaves there, normally 9 from the missile loop of the hit test just before).
void hamidashi(Game& g) {
  const int32_t n = g.n;
  g.b = 0;
  g.sc = g.tekiz[n] / 150;
  g.sx = g.sc * g.tekix[n];
  g.sy = g.sc * g.tekiy[n];
  const double m = 4 * g.a;
  if (g.sx + m > 360 || g.sx + m < -360 || g.sy + m > 360 || g.sy + m < -360) g.b = 1;
}

}  // namespace velkaron
