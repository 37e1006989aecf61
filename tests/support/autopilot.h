// A player for long scripted games on the headless backend. It starts games from the title,
// holds fire and steers the ship at what it can hit, takes or refuses a continue, and spells a
// name; where waiting would take too long it moves the game on through the record (the stage
// time before the boss, the boss's hit points, the serpent's hits), as a `set` in a script would.
#pragma once
#include <cstdint>

#include "shell/game.h"

namespace velkaron::fixture {

struct Autopilot {
  // What the next games should show.
  int waveFrames = 600;     // frames of waves per stage before the boss time
  bool protect = true;      // keep the ship alive with the barrier
  bool takeContinue = true; // on the continue screen: Space (continue) or nothing (game over)
  bool enterName = false;   // lift this game's ranking score above the tenth entry at game over

  // Sets the keys (through the key handlers) and the assists for the next frame pass.
  void beforeFrame(Game& g);

  long frame = 0;
  int32_t lastStage = 0;
  long stageFrames = 0;   // play frames since the stage began
  long fightFrames = 0;   // frames of the current stage boss's fight

 private:
  void key(Game& g, int code, bool down);
  void steer(Game& g, double tx, double ty);
  void play(Game& g);
};

}  // namespace velkaron::fixture
