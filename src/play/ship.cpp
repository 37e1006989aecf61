// The player's ship: invincibility, the draining of damage and the life bar, movement and bank,
// the missiles and their volleys, the fire interval, hits, the fall and the explosion.
#include "bosses/bosses.h"
#include "play/play.h"
#include "shell/shell.h"
#include "sound/sound.h"

namespace velkaron {

void countBarrier(Game& g) {
  if (g.barrier > 0) g.barrier -= 1;
}

void drainDamage(Game& g) {
  if (g.damage <= 0) return;
  // The bar shrinks from its right end: column x = life is painted in the strip's colour.
  const int x = roundHalfEven(g.life);
  line(g.Picture21, x, 0, x, 30, 7);
  g.damage -= 1;
  g.life -= 1;
  if (g.life == 0) {
    g.jikistate = Jiki::Falling;  // the ship begins to fall
    g.deathy = g.jikiy;
  }
}

void moveShip(Game& g) {
  if (g.jikistate == Jiki::Flying && g.keyx == 1 && g.jikix < 300) {
    g.jikix += 5;
    g.haikeix += 1;
    g.scrollx = -1;
  }
  if (g.jikistate == Jiki::Flying && g.keyx == -1 && g.jikix > -300) {
    g.jikix -= 5;
    g.haikeix -= 1;
    g.scrollx = 1;
  }
  if (g.jikistate == Jiki::Flying && g.keyy == 1 && g.jikiy < 220) g.jikiy += 5;
  if (g.jikistate == Jiki::Flying && g.keyy == -1 && g.jikiy > -220) g.jikiy -= 5;
  // The ship banks only while it is steered diagonally.
  if (g.keyx == -1 && g.keyy != 0) g.tilt = 1;
  if (g.keyx == 1 && g.keyy != 0) g.tilt = -1;
}

static void launchMissile(Game& g, int k, double x, double y, double z, double dx) {
  g.misstate[k] = Mis::Flying;
  g.mishit[k] = 0;
  g.misx[k] = x;
  g.misy[k] = y;
  g.misz[k] = z;
  g.misdx[k] = dx;
  g.misdy[k] = 0;
}

// A volley into column k: one, two or three missiles by weapon level. The wing missiles start
// 4 deeper, as the loop moves them once in the frame of their launch.
static void launchVolley(Game& g, int k) {
  const double x = g.jikix, y = g.jikiy, bank = 30.0 * g.tilt;
  if (g.shotlv == 0) {
    launchMissile(g, k, x, y, 150, 0);
  } else if (g.shotlv == 1) {
    launchMissile(g, k, x - 60, y + bank, 150, 0);
    launchMissile(g, k + 3, x + 60, y - bank, 154, 0);
  } else if (g.shotlv == 2) {
    launchMissile(g, k, x, y, 150, 0);
    launchMissile(g, k + 3, x - 60, y + bank, 154, -5);
    launchMissile(g, k + 6, x + 60, y - bank, 154, 5);
  }
}

void moveMissiles(Game& g) {
  g.b = 0;  // no volley yet in this frame
  for (g.n = 0; g.n <= 8; g.n += 1) {
    const int32_t k = g.n;
    if (g.misstate[k] == Mis::Flying) {
      g.misx[k] += g.scrollx;
      g.misx[k] += g.misdx[k];
      g.misy[k] += g.misdy[k];
      g.misz[k] -= 4;
      if (g.misz[k] < 50) {
        g.misstate[k] = Mis::Free;
        if (g.bossmode == BossMode::Fighting) bossatari(g);  // the missile reached the boss's plane; n is its slot
      }
      // A missile deflected into the ground or the ceiling ends there.
      if (g.misy[k] > 225 && g.groundside == 1) g.misstate[k] = Mis::Free;
      if (g.misy[k] < -225 && g.groundside == -1) g.misstate[k] = Mis::Free;
    }
    if (k < 3 && g.jikistate == Jiki::Flying && g.b == 0 && g.misstate[k] == Mis::Free && g.misstate[k + 3] == Mis::Free &&
        g.misstate[k + 6] == Mis::Free && g.firewait == 1) {
      launchVolley(g, k);
      g.b = 1;
      playEffect(g, Effect::Missile);
    }
  }
}

void countFireInterval(Game& g) {
  if (g.fire == 0) {
    g.firewait = 0;
    return;
  }
  g.firewait += 1;
  if (g.firewait == 7) g.firewait = 0;
}

void pdown(Game& g) {
  if (g.barrier != 0) return;
  if (g.shotlv > 0) {
    g.pdowncnt += 1;
    if (g.pdowncnt == 3) {
      g.pdowncnt = 0;
      g.shotlv -= 1;
      playEffect(g, Effect::Pdown);
    }
  }
  g.shake = 10;
  playEffect(g, Effect::Don);
}

void enterFinalScore(Game& g) {
  if (g.scoreshown != 0) return;
  g.scoreshown = 1;
  g.rankscore[10] = g.score;
  setLabelNumber(g, 4, g.score);
  setLabel(g, 5, "YOUR SCORE");
}

void jikidown(Game& g) {
  if (g.haikeiy == 0) {
    g.jikiy += 5;
    if (g.jikiy > 225) g.jikiy = 225;
  }
  if (g.haikeiy == 150) {
    g.jikiy -= 5;
    if (g.jikiy < -225) g.jikiy = -225;
  }
  if (g.jikiy != 225 && g.jikiy != -225) return;
  // The crash. The score of the game's first crash is the one that enters the ranking.
  enterFinalScore(g);
  g.shake = 30;
  g.jikistate = Jiki::Exploding;
  g.downtime = 0;
  g.bakuframe = 0;
  playEffect(g, Effect::Crash5);
}

void jikibaku(Game& g) {
  g.downtime += 1;
  if (g.downtime == 10) {
    g.downtime = 0;
    g.bakuframe += 1;
  }
  if (g.bakuframe == 6) {
    g.mode = Mode::Continue;  // the continue screen
    g.menusel = 0;
    g.menuwait = 0;
    g.menutime = 0;
  }
}

}  // namespace velkaron
