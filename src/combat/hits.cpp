// Hit tests of enemies and ground objects against the missiles and the ship; the score display.
#include "combat/hits.h"

#include <cmath>

#include "combat/combat.h"
#include "play/play.h"
#include "shell/shell.h"
#include "sound/sound.h"

namespace velkaron {

namespace {

// The ship is rammed: damage unless the barrier holds, then the hit itself.
void ramShip(Game& g) {
  if (g.barrier == 0) g.damage += 30;
  pdown(g);
}
}  // namespace

bool missileTouches(const Game& g, int k, double halfW, double halfH) {
  const int32_t n = g.n;
  const double z = g.tekiz[n];
  return g.misstate[k] == Mis::Flying && 50 < z && z < 150 && std::abs(g.misz[k] - z) < 4 &&
         std::abs(g.misx[k] - g.tekix[n]) < halfW && std::abs(g.misy[k] - g.tekiy[n]) < halfH;
}

bool countsAsHit(Game& g, int k) {
  g.mishit[k] = g.mishit[k] == 0 ? 1 : 0;
  return g.mishit[k] == 1;
}

bool countedHit(Game& g, int k, double halfW, double halfH) {
  return missileTouches(g, k, halfW, halfH) && countsAsHit(g, k);
}

void glanceOff(Game& g, int k) {
  const int32_t n = g.n;
  if (g.misx[k] < g.tekix[n]) {
    g.misdx[k] = -20;
  } else if (g.misx[k] > g.tekix[n]) {
    g.misdx[k] = 20;
  }
  if (g.misy[k] < g.tekiy[n]) {
    g.misdy[k] = -20;
  } else if (g.misy[k] > g.tekiy[n]) {
    g.misdy[k] = 20;
  }
  if (g.misdx[k] == 0 && g.misdy[k] == 0) g.misstate[k] = Mis::Free;
}

void explodeSlot(Game& g) {
  const int32_t n = g.n;
  g.tekistate[n] = Teki::Exploding;
  g.tekiframe[n] = 0;
  g.tekihp[n] = 0;
}

// Slot n as a flying enemy of squad i: missiles, ramming, and the sweep after a boss's defeat.
// The missile loop counts in the scratch a and leaves it at 9.
void atari(Game& g) {
  const int32_t n = g.n;
  g.b = 0;
  for (g.a = 0; g.a <= 8; g.a += 1) {
    const int k = static_cast<int>(g.a);
    if (!countedHit(g, k, 80, 80)) continue;
    g.tekihp[n] -= 1;
    if (g.tekihp[n] == 0) {
      explodeSlot(g);
      g.misstate[k] = Mis::Free;
      g.score += g.tekiscore[g.tekikind[n]];
      scorehyoji(g);
      g.squadkill[g.i] += 1;
      if (g.squadkill[g.i] == 4) {
        g.dropgo = 1;
        g.dropx = g.tekix[n];
        g.dropy = g.tekiy[n];
        g.dropz = g.tekiz[n];
      }
      playEffect(g, Effect::Crash1);
    } else {
      glanceOff(g, k);
      playEffect(g, g.stage == 7 ? Effect::Crash4 : Effect::Crash3);
    }
  }
  const double z = g.tekiz[n];
  if (g.jikistate == Jiki::Flying && g.shake == 0 && 149 < z && z < 155 &&
      std::abs(g.jikix - g.tekix[n]) < 60 && std::abs(g.jikiy - g.tekiy[n]) < 60) {
    if (g.stage != 7) {
      explodeSlot(g);
      if (g.tekiz[n] > 150) g.tekiz[n] = 150;
    }
    ramShip(g);
  }
  if (g.bossmode > BossMode::Fighting) {
    if (g.tekiz[n] > 150 || g.tekiz[n] < 50) {
      g.tekistate[n] = Teki::Free;
    } else {
      explodeSlot(g);
    }
  }
}

// Slot n as a ground object: missiles, ramming, and the sweep after a boss's defeat.
void chijoatari(Game& g) {
  const int32_t n = g.n;
  g.b = 0;
  for (g.a = 0; g.a <= 8; g.a += 1) {
    const int k = static_cast<int>(g.a);
    if (!countedHit(g, k, g.chijow / 2 + 20, g.chijoh / 2.0 + 20)) continue;
    g.tekihp[n] -= 1;
    if (g.tekihp[n] == 0) {
      explodeSlot(g);
      g.misstate[k] = Mis::Free;
      g.score += g.chijoscore;
      scorehyoji(g);
      playEffect(g, Effect::Crash2);
    } else {
      glanceOff(g, k);
      playEffect(g, Effect::Crash3);
    }
  }
  if (g.jikistate == Jiki::Flying && g.shake == 0 && g.tekiz[n] > 150 &&
      std::abs(g.jikix - g.tekix[n]) < g.chijow / 2 && std::abs(g.jikiy - g.tekiy[n]) < g.chijoh / 2.0) {
    explodeSlot(g);
    g.tekiz[n] = 150;
    ramShip(g);
  }
  if (g.sbossmode != Sboss::Fighting || g.bossmode > BossMode::Fighting) {
    if (g.tekiz[n] > 150) {
      g.tekistate[n] = Teki::Free;
    } else {
      explodeSlot(g);
    }
  }
}

void scorehyoji(Game& g) { setLabelNumber(g, 1, g.score); }

}  // namespace velkaron
