// The stage boss's life cycle: the warning once the waves have run dry, the entry values of the
// six bosses, the missiles' hit test against the boss, and the eleven puffs of its explosion.
#include <cmath>

#include "bosses/bosses.h"
#include "combat/combat.h"
#include "sound/sound.h"

namespace velkaron {

void bosskakunin(Game& g) {
  // The warning waits until every flying-enemy slot (5..12) is free.
  for (int k = g.slotend[0]; k < g.slotend[2]; ++k)
    if (g.tekistate[k] != Teki::Free) return;
  g.bannermode = Banner::BossWarning;
  g.bannertime = 100;
  g.bannerblink = 0;
  smusic(g);
  playEffect(g, Effect::Warning);
}

namespace {

// Where each stage's boss enters and how strong it is. Bosses that rise from below start with
// their upper edge on screen row 300, all rows hidden; the hanging bosses (stages 4 and 6) keep
// their upper edge on row 151 and slide their rows down (bossframe counts the hidden rows).
struct BossEntrance {
  bool randomX;          // x drawn from 210..509 over the background, else 360
  double y;              // screen row of the boss's centre
  int frame;             // first bossframe
  double hp;             // hit points
  bool countFrom0;       // bosscnt starts at 0
  bool hitCentreHidden;  // the hit centre starts out of reach, behind the upper edge, and a
                         // first sweep direction is drawn (after the x)
};
constexpr BossEntrance kEntrance[7] = {
    {},                                          // no stage 0
    {false, 390, 0, 30, false, false},           // stage 1
    {false, 390, 0, 25, false, false},           // stage 2
    {true, 390, 0, 25, true, false},             // stage 3
    {false, 241, 180, 20, false, false},         // stage 4
    {false, 390, 0, 15, false, false},           // stage 5
    {true, 241, 180, 20, false, true},           // stage 6
};

}  // namespace

void bosstojo(Game& g) {
  g.bossmode = BossMode::Arriving;
  g.bossz = 180;
  g.bossphase = 0;
  if (g.stage < 1 || g.stage > 6) return;  // stage 7 has no stage boss
  const BossEntrance& e = kEntrance[g.stage];
  g.bossx = e.randomX ? 210 - g.haikeix + std::floor(g.rnd() * 300) : 360 - g.haikeix;
  g.bossy = e.y;
  g.bossframe = e.frame;
  g.bosshp = e.hp;
  if (e.countFrom0) g.bosscnt = 0;
  if (e.hitCentreHidden) {
    g.bossh = g.bossh + 180;
    g.bossdx = std::floor(g.rnd() * 2);
  }
}

void bossatari(Game& g) {
  // Only a fighting boss can be hit; the frame update tests only then, this keeps it so.
  if (g.bossmode != BossMode::Fighting) return;
  // Missile n projected at the far end (scale 1/3), as an offset from the screen centre.
  const double mx = std::floor(g.misx[g.n] / 3);
  const double my = std::floor(g.misy[g.n] / 3);
  const double cy = g.bossy + g.bossh;  // hit centre on screen: (bossx, bossy + bossh)
  if (!(g.bossx - 330 < mx && mx < g.bossx - 270 && cy - 255 < my && my < cy - 195)) return;
  g.bosshp -= 1;
  if (g.bosshp != 0) {
    playEffect(g, Effect::Crash4);
    return;
  }
  // The kill: eleven puffs around the boss, started one by one by bossbakuhatsu.
  for (int k = 0; k <= 10; ++k) {
    g.kemustate[k] = Kemu::Waiting;
    g.kemux[k] = g.bossx + std::floor(g.rnd() * 100) - 50;
    g.kemuy[k] = g.bossy + std::floor(g.rnd() * 100) - 50;
    g.kemutime[k] = 0;
    g.kemuframe[k] = 0;
  }
  g.score += 50000;
  scorehyoji(g);
  g.kemuwait = 1;
  g.bossmode = BossMode::Destroyed;
  g.bannermode = Banner::Quiet;
  smusic(g);
}

void bossbakuhatsu(Game& g) {
  g.b = 0;  // 1 once a puff has been started in this frame
  for (int k = 0; k <= 10; ++k) {
    if (g.kemustate[k] == Kemu::Puffing) {
      g.kemux[k] += g.scrollx;
      g.kemutime[k] += 1;
      if (g.kemutime[k] == 10) {  // ten frames per picture, six pictures
        g.kemutime[k] = 0;
        g.kemuframe[k] += 1;
        if (g.kemuframe[k] == 6) g.kemustate[k] = Kemu::Done;
      }
    }
    if (g.b == 0 && g.kemuwait == 1 && g.kemustate[k] == Kemu::Waiting) {
      g.kemustate[k] = Kemu::Puffing;
      g.b = 1;
      if (k == 5) g.bossmode = BossMode::LastPuffs;  // from the sixth puff on the boss itself is gone
      playEffect(g, Effect::Crash2);
    }
  }
  g.kemuwait -= 1;
  if (g.kemuwait == 0) g.kemuwait = 5;
  if (g.kemustate[10] == Kemu::Done) {
    g.bossmode = BossMode::Cleared;
    g.bossz = 0;  // from here the frame count of the pause before the next stage
  }
}

}  // namespace velkaron
