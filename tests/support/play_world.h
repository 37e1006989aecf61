// Helpers of the play and render tests: a game started at stage 1 over the small data folder
// (with effect sounds, so played effects show in the event log), and a quiet world in which
// nothing but the ship, its missiles, the stripes and what a test puts there moves.
#pragma once
#include <string>

#include "support/combat_rig.h"
#include "play/play.h"
#include "support/fixture.h"

namespace velkaron::playtest {

// The shared small data folder with the ten effects, so played effects show in the event log.
inline std::string dataDir() { return rig::dataDirWithSounds(); }

// A game on the headless backend, started and at the first frame of stage 1.
struct PlayGame {
  fixture::HeadlessGame game;
  fixture::HeadlessGame* h = &game;
  explicit PlayGame(const std::string& dir = dataDir()) : game(dir) {
    gamestart(game.g);
    stagesakusei(game.g);
    game.platform.events.clear();
  }
  Game& g() { return game.g; }
  int count(const std::string& line) const { return game.countLogged(line); }
};

// No waves (a banner that never ends stops the squads' clocks), no ground objects (they are
// launched only while sbossmode is 0), every object slot empty.
inline void quiet(Game& g) {
  g.bannermode = Banner::Stage;
  g.bannertime = 1e9;
  g.sbossmode = Sboss::Falling;
  g.tekistate.fill(0);
}

}  // namespace velkaron::playtest
