#include "support/autopilot.h"

#include <cmath>

#include "shell/shell.h"

namespace velkaron::fixture {

void Autopilot::key(Game& g, int code, bool down) {
  if (down) Form_KeyDown(g, code);
  else Form_Keyup(g, code);
}

// Moves the ship towards (tx, ty), the place under which its missiles meet the target.
void Autopilot::steer(Game& g, double tx, double ty) {
  key(g, kLeft, false);
  key(g, kRight, false);
  key(g, kUp, false);
  key(g, kDown, false);
  if (tx > g.jikix + 5) key(g, kRight, true);
  if (tx < g.jikix - 5) key(g, kLeft, true);
  if (ty > g.jikiy + 5) key(g, kDown, true);
  if (ty < g.jikiy - 5) key(g, kUp, true);
}

void Autopilot::play(Game& g) {
  if (g.stage != lastStage) {
    lastStage = g.stage;
    stageFrames = 0;
    fightFrames = 0;
    if (g.stage <= 6) g.stagetime = g.bosstime - waveFrames;
  }
  ++stageFrames;
  // Space held when the ship's explosion ends takes the continue at once.
  key(g, kSpace, takeContinue || g.jikistate == Jiki::Flying);
  if (protect && g.jikistate == Jiki::Flying && g.barrier < 50) g.barrier = 300;
  if (!protect && g.jikistate == Jiki::Flying) {
    g.barrier = 0;
    if (g.life > 1) g.life = 1, g.damage = 1;
  }
  if (g.bossmode == BossMode::Fighting) {
    // A missile meets the boss at the far end (scale 1/3) under the ship's place.
    ++fightFrames;
    if (fightFrames > 150 && g.bosshp > 1) g.bosshp = 1;
    steer(g, 3 * (g.bossx - 300), std::fmax(-225, std::fmin(225, 3 * (g.bossy + g.bossh - 225))));
    return;
  }
  if (g.stage == 7) {
    if (g.sbossmode == Sboss::Fighting && stageFrames > 300 && g.sbosshit < 195) g.sbosshit = 195;
    steer(g, g.tekix[5], g.tekiy[5]);
    return;
  }
  for (int n = 5; n <= 12; ++n)
    if (g.tekistate[n] == Teki::Active) {
      steer(g, g.tekix[n], g.tekiy[n]);
      return;
    }
  steer(g, (frame / 60) % 2 ? 200 : -200, (frame / 45) % 2 ? 100 : -100);
}

void Autopilot::beforeFrame(Game& g) {
  ++frame;
  switch (static_cast<int32_t>(g.mode)) {
    case 0:  // the title: Space pressed and released by turns starts a game
      lastStage = 0;
      steer(g, g.jikix, g.jikiy);
      key(g, kSpace, frame % 2 == 0);
      break;
    case 1:
      play(g);
      break;
    case 2:  // the continue count, then the closing banner
      steer(g, g.jikix, g.jikiy);
      key(g, kSpace, takeContinue);
      if (enterName && g.menutime == 10 && g.rankscore[10] <= g.rankscore[9]) g.rankscore[10] = g.rankscore[9] + 1;
      break;
    case 3:  // the name entry: Space held takes the cursor's letter, then one a frame
      key(g, kSpace, true);
      break;
    default:
      steer(g, g.jikix, g.jikiy);
      key(g, kSpace, false);
      break;
  }
}

void LongRunPlan::beforeFrame(Game& g) {
  const bool full = games % 2 == 1;
  pilot.takeContinue = full;
  pilot.enterName = full;
  pilot.protect = lostThisGame || g.stage != (full ? 2 : 1) || pilot.stageFrames < 200;
  pilot.beforeFrame(g);
  mode_ = g.mode;
  jikistate_ = g.jikistate;
}

void LongRunPlan::afterFrame(const Game& g) {
  if (mode_ == 0 && g.mode == Mode::Play) ++games, lostThisGame = false;
  if (g.mode == Mode::Play && g.jikistate != Jiki::Flying) lostThisGame = true;
  // Space held as the explosion ends: the continue screen's first step resumes the play.
  if (mode_ == 1 && jikistate_ == 2 && g.mode == Mode::Play && g.jikistate == Jiki::Flying) ++continues;
  if (mode_ == 2 && g.menutime == 10 && g.stage != 8 && g.menusel == -44) ++gameOvers;
  if (mode_ != 3 && g.mode == Mode::NameEntry) ++nameEntries;
  if (mode_ != 4 && g.mode == Mode::EndingScroll) ++endings;
  if (g.mode == Mode::Play) stages.insert(g.stage);
  if (g.mode == Mode::Play && g.bossmode == BossMode::Fighting) bosses.insert(g.stage);
}

}  // namespace velkaron::fixture
