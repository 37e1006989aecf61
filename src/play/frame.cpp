// One frame of play (mode 1): every part of the world advances once, in a fixed order.
#include <cmath>

#include "bosses/bosses.h"
#include "combat/combat.h"
#include "enemies/enemies.h"
#include "play/play.h"
#include "render/render.h"
#include "sound/sound.h"

namespace velkaron {

void runBanners(Game& g) {
  if (g.bannermode == Banner::Stage) {  // the stage banner; its music starts when it ends
    g.bannerblink += 1;
    if (g.bannerblink == 10) g.bannerblink = 0;
    g.bannertime -= 1;
    if (g.bannertime == 0) {
      g.bannermode = Banner::None;
      g.b = g.stage + 3;
      mmstart(g);
      mstart(g);
    }
  }
  if (g.bannermode == Banner::BossWarning) {  // the boss warning; the fight begins when it ends
    if (g.bossmode == BossMode::None) bosstojo(g);
    g.bannerblink += 1;
    if (g.bannerblink == 20) g.bannerblink = 0;
    g.bannertime -= 1;
    if (g.bannertime == 0) {
      g.bannermode = Banner::None;
      g.b = 0;
      g.bossmode = BossMode::Fighting;
      mstart(g);
    }
  }
}

// Three stripes run over the ground band; one is launched every 10 frames.
void moveStripes(Game& g) {
  g.b = 0;
  for (int k = 0; k <= 2; ++k) {
    if (g.linestate[k] == 1) {
      g.linez[k] += 2 + g.linev[k];
      g.linev[k] += 0.1;
      if (g.linez[k] > 150) g.linestate[k] = 0;
    }
    if (g.b == 0 && g.linewait == 0 && g.linestate[k] == 0) {
      g.linestate[k] = 1;
      g.linez[k] = 50;
      g.linev[k] = 0;
      g.b = 1;
    }
  }
  g.linewait += 1;
  if (g.linewait == 10) g.linewait = 0;
}

// Ground slots: move or explode, and a free slot is refilled with a chance of one in ten.
void runGroundObjects(Game& g) {
  for (g.n = 0; g.n <= g.slotend[0] - 1; g.n += 1) {
    const int32_t n = g.n;
    if (g.tekistate[n] == Teki::Active) chijo(g);
    if (g.tekistate[n] == Teki::Exploding) bakuhatsu(g);
    const double r = std::floor(g.rnd() * 10);
    if (r == 0 && g.tekistate[n] == Teki::Free && g.bossmode < BossMode::Destroyed && g.sbossmode == Sboss::Fighting) {
      g.tekistate[n] = Teki::Active;
      g.tekisheet[n] = 0;
      g.tekihp[n] = g.chijohp;
      g.tekiv[n] = 0;
      g.tekix[n] = std::floor(g.rnd() * 800) - 400;
      g.tekiy[n] = g.chijoy;
      g.tekiz[n] = 50;
    }
  }
}

// The procedures of stages 1..6: the dispatcher of the stage's enemies and its boss. Stage 7 has
// neither: the squad slots hold the last boss, which `sboss` runs.
using Procedure = void (*)(Game&);
static const Procedure kStageEnemies[7] = {nullptr, stage1cara, stage2cara, stage3cara, stage4cara, stage5cara,
                                           stage6cara};
static const Procedure kStageBoss[7] = {nullptr, boss1, boss2, boss3, boss4, boss5, boss6};

static void runForStage(Game& g, const Procedure (&table)[7]) {
  if (g.stage >= 1 && g.stage <= 6) table[g.stage](g);
}

// Squad i (the shared i): its wave clock, the set-up of a new wave, then each of its slots.
void runSquads(Game& g) {
  for (g.i = 1; g.i <= 2; g.i += 1) {
    const double i = g.i;
    const int32_t first = g.slotend[i - 1], last = g.slotend[i] - 1;
    g.squadx[i] += g.scrollx;
    if (g.bannermode == Banner::None) g.squadtime[i] += 1;
    if (g.squadtime[i] == 8) {
      g.squadtime[i] = 0;
      g.squadgo[i] = 1;
      bool empty = true;
      for (int32_t n = first; n <= last; ++n)
        if (g.tekistate[n] != Teki::Free) empty = false;
      if (empty) {
        for (int32_t n = first; n <= last; ++n) g.tekiout[n] = 0;
        g.squadkill[i] = 0;
        g.squadx[i] = std::floor(g.rnd() * 600) - 300;
        g.squady[i] = std::floor(g.rnd() * 350) - 225;
        g.squadside[i] = std::floor(g.rnd() * 2);
        g.squadkind[i] = std::floor(g.rnd() * 4);
        if (g.stagetime > g.bosstime) g.squadkind[i] = 5;
      }
    }
    for (g.n = first; g.n <= last; g.n += 1) {
      const int32_t n = g.n;
      if (g.tekistate[n] == Teki::Active) g.tekix[n] += g.scrollx;
      if (g.tekistate[n] == Teki::Exploding) bakuhatsu(g);
      runForStage(g, kStageEnemies);
    }
  }
}

// Shot n flies towards the point where the ship is now.
static void aimShot(Game& g, int32_t n) {
  g.tamadx[n] = (g.jikix - g.tamax[n]) / (150 - g.tamaz[n]);
  g.tamady[n] = (g.jikiy - g.tamay[n]) / (150 - g.tamaz[n]);
}

void runEnemyShots(Game& g) {
  for (g.n = 0; g.n <= 2; g.n += 1) {
    const int32_t n = g.n;
    if (g.tamastate[n] == Tama::Flying) {
      g.tamax[n] += 2 * g.tamadx[n] + g.scrollx;
      g.tamay[n] += 2 * g.tamady[n];
      g.tamaz[n] += 2;
      if (g.tamaz[n] > 150) {  // past the ship's plane: the one moment it can hit
        g.tamastate[n] = Tama::Free;
        if (std::fabs(g.tamax[n] - g.jikix) < 40 && std::fabs(g.tamay[n] - g.jikiy) < 40 && g.shake == 0 &&
            g.jikistate == Jiki::Flying) {
          if (g.barrier == 0) g.damage += 20;
          pdown(g);
        }
      }
    }
    // A random squad slot may fire, from the far part of the view only.
    g.a = std::floor(g.rnd() * (g.slotend[2] - g.slotend[0])) + g.slotend[0];
    const double s = g.a;
    if (g.tamastate[n] == Tama::Free && g.tekistate[s] == Teki::Active && g.tekiz[s] > 50 && g.tekiz[s] < 80 && g.tekiboss[s] == 0) {
      g.tamastate[n] = Tama::Flying;
      g.tamax[n] = g.tekix[s];
      g.tamay[n] = g.tekiy[s];
      g.tamaz[n] = g.tekiz[s];
      aimShot(g, n);
    }
    // The boss fires from the far end, where one screen pixel is three units.
    const double r = std::floor(g.rnd() * 10);
    if (g.tamastate[n] == Tama::Free && r == 0 && g.bossmode == BossMode::Fighting && g.bossy < 300) {
      g.tamastate[n] = Tama::Flying;
      g.tamax[n] = 3 * (g.bossx - 300);
      g.tamay[n] = 3 * (g.bossy - 225) - 2 * g.bossframe;
      g.tamaz[n] = 50;
      aimShot(g, n);
    }
  }
}

// Item slots: explosions, balls, and a dropped ball placed into the first free slot.
void runItemBalls(Game& g) {
  for (g.n = g.slotend[2]; g.n <= g.slotend[3] - 1; g.n += 1) {
    const int32_t n = g.n;
    if (g.tekistate[n] == Teki::Exploding) bakuhatsu(g);
    if (g.tekistate[n] == Teki::ItemBall) optball(g);
    if (g.dropgo == 1 && g.tekistate[n] == Teki::Free) {
      g.tekistate[n] = Teki::ItemBall;
      g.tekix[n] = g.dropx;
      g.tekiy[n] = g.dropy;
      g.tekiz[n] = g.dropz;
      g.tekisheet[n] = 0;
      g.tekiframe[n] = 0;
      g.tekihp[n] = 3;
      g.tekiw1[n] = 0;
      g.tekiw2[n] = 0;
      g.tekiw3[n] = 0;
      g.dropgo = 0;
    }
  }
  g.dropgo = 0;  // a drop that found no free slot is lost
}

void runStageBoss(Game& g) {
  if (g.bossmode == BossMode::None) return;
  g.bossx += g.scrollx;
  if (g.bossmode == BossMode::Cleared) nextstage(g);
  if (g.bossmode == BossMode::Destroyed || g.bossmode == BossMode::LastPuffs) bossbakuhatsu(g);
  if (g.bossmode == BossMode::Fighting) runForStage(g, kStageBoss);
}

void main(Game& g) {
  // 1. Once the stage time is up and no banner shows, the boss warning waits for empty squads.
  if (g.bannermode == Banner::None && g.stagetime > g.bosstime && g.bossmode == BossMode::None) bosskakunin(g);
  // 2-4. Stage time, stage banner, boss warning.
  g.stagetime += 1;
  runBanners(g);
  // 5-6. The ship's invincibility and its pending damage.
  countBarrier(g);
  drainDamage(g);
  // 7. Ground stripes.
  moveStripes(g);
  // 8. A falling or exploding ship.
  g.scrollx = 0;
  g.tilt = 0;
  if (g.jikistate == Jiki::Falling) jikidown(g);
  else if (g.jikistate == Jiki::Exploding) jikibaku(g);
  // 9-11. Movement, missiles and volleys, the fire interval.
  moveShip(g);
  moveMissiles(g);
  countFireInterval(g);
  // 12-17. Ground objects, squads, the last boss, enemy shots, item balls, the stage boss.
  runGroundObjects(g);
  runSquads(g);
  if (g.stage == 7) {
    sboss(g);
    if (g.held.halted()) return;  // the all-clear hold: the frame goes on in mainAfterHold
  }
  afterTheLastBoss(g);
}

void mainAfterHold(Game& g) {
  sbossAfterHold(g);
  if (!g.held.halted()) afterTheLastBoss(g);
}

void afterTheLastBoss(Game& g) {
  runEnemyShots(g);
  runItemBalls(g);
  runStageBoss(g);
  // 18. The picture, once every skip + 1 frames.
  g.skipcnt += 1;
  if (g.skipcnt == g.skip + 1) {
    g.skipcnt = 0;
    paint(g);
  }
  // 19. The music starts again when the track has ended.
  if (g.bannermode == Banner::None) mplaying(g);
}

}  // namespace velkaron
