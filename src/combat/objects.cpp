// Ground objects, explosions and item balls.
#include <algorithm>
#include <cmath>

#include "combat/combat.h"
#include "combat/hits.h"
#include "enemies/enemies.h"
#include "platform/surface.h"
#include "shell/numbers.h"
#include "sound/sound.h"

namespace velkaron {

namespace {
constexpr double kLifeMax = 199;
}  // namespace

// Ground object n rolls towards the ship with the ground, speeding up like the stripes; it is
// freed when it passes the ship's plane, and tested (and may ram the ship) in that frame too.
void chijo(Game& g) {
  const int32_t n = g.n;
  g.tekix[n] += g.scrollx;
  g.tekiz[n] += 2 + g.tekiv[n];
  g.tekiv[n] += 0.1;
  if (g.tekiz[n] > 150) g.tekistate[n] = Teki::Free;
  chijoatari(g);
}

// Explosion n: six frames of ten update frames each, then the slot is freed.
void bakuhatsu(Game& g) {
  const int32_t n = g.n;
  g.tekix[n] += g.scrollx;
  g.tekihp[n] += 1;
  if (g.tekihp[n] == 10) {
    g.tekihp[n] = 0;
    g.tekiframe[n] += 1;
    if (g.tekiframe[n] == 6) tsugi(g);
  }
}

// Item ball n bounces on the ground while it drifts towards the ship.
void optball(Game& g) {
  const int32_t n = g.n;
  g.tekix[n] += g.scrollx;
  g.tekiw2[n] += 1;
  if (g.tekiw3[n] < 2) g.tekiw3[n] += 0.2;
  g.tekiy[n] += g.groundside * g.tekiw2[n];
  if (g.groundside == 1 && g.tekiy[n] > 165) {
    g.tekiy[n] = 165;
    g.tekiw2[n] = -20;
  }
  if (g.groundside == -1 && g.tekiy[n] < -165) {
    g.tekiy[n] = -165;
    g.tekiw2[n] = -20;
  }
  g.tekiz[n] += g.tekiw3[n];
  if (g.tekiz[n] > 150 || g.tekiz[n] < 50) g.tekistate[n] = Teki::Free;
  ballatari(g);
}

// Item ball n against the missiles (three counted hits change its gift) and against the ship,
// which takes the gift as the ball passes its plane.
void ballatari(Game& g) {
  const int32_t n = g.n;
  g.b = 0;
  for (g.a = 0; g.a <= 8; g.a += 1) {
    const int k = static_cast<int>(g.a);
    if (!countedHit(g, k, 80, 80)) continue;
    g.tekiw3[n] = -2;
    g.tekihp[n] -= 1;
    if (g.tekihp[n] == 0) ballkawaru(g);
    if (g.tekiframe[n] == 4) {
      explodeSlot(g);
      g.misstate[k] = Mis::Free;
      playEffect(g, Effect::Crash1);
    } else {
      glanceOff(g, k);
      playEffect(g, Effect::Crash3);
    }
  }
  if (g.jikistate == Jiki::Flying && g.tekiz[n] > 150 && std::abs(g.jikix - g.tekix[n]) < 80 &&
      std::abs(g.jikiy - g.tekiy[n]) < 80) {
    const double gift = g.tekiframe[n];
    if (gift != 0) {
      if (g.life < kLifeMax) {
        g.life = std::min(g.life + 3, kLifeMax);
        fillBox(g.Picture21, 0, 0, roundHalfEven(g.life), 30, 2);
      }
      g.pdowncnt = 0;
      playEffect(g, Effect::Get);
    }
    if (gift == 1 && g.shotlv < 2) g.shotlv += 1;
    if (gift == 2) g.barrier = 600;
    if (gift == 3) {
      g.score += 10000;
      scorehyoji(g);
    }
  }
}

// Ball n changes its offer: plain and a gift by turns, the gifts weapon up, barrier and bonus
// score in this order (skipping what the ship cannot use now), then 4, which blows the ball up.
void ballkawaru(Game& g) {
  const int32_t n = g.n;
  g.tekihp[n] = 3;
  g.tekisheet[n] += 1;
  if (g.tekisheet[n] == 2) g.tekisheet[n] = 0;
  if (g.tekisheet[n] == 1) {
    g.tekiw1[n] += 1;
    g.tekiframe[n] = g.tekiw1[n];
    if (g.shotlv == 2 && g.tekiframe[n] == 1) {
      g.tekiframe[n] += 1;
      g.tekiw1[n] += 1;
    }
    if (g.barrier > 0 && g.tekiframe[n] == 2) {
      g.tekiframe[n] += 1;
      g.tekiw1[n] += 1;
    }
    if (g.tekiframe[n] == 3) g.tekisheet[n] = 0;
  } else {
    g.tekiframe[n] = 0;
  }
}

}  // namespace velkaron
