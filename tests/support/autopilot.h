// A player for long scripted games on the headless backend. It starts games from the title,
// holds fire and steers the ship at what it can hit, takes or refuses a continue, and spells a
// name; where waiting would take too long it moves the game on through the record (the stage
// time before the boss, the boss's hit points, the serpent's hits), as a `set` in a script would.
#pragma once
#include <cstdint>
#include <set>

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

// The plan of a long scripted run, and what the run has shown so far. The first, third... games
// lose the ship once in stage 2, take the continue and play on to the ending and a name entry;
// the others lose it in stage 1 and let the count run out.
struct LongRunPlan {
  Autopilot pilot;
  long games = 0, continues = 0, gameOvers = 0, nameEntries = 0, endings = 0;
  std::set<int32_t> stages;  // stages played
  std::set<int32_t> bosses;  // stages whose boss was fought
  bool lostThisGame = false;

  // Plans the next frame pass and sets its keys.
  void beforeFrame(Game& g);
  // Counts what the frame pass just run has shown.
  void afterFrame(const Game& g);

 private:
  int32_t mode_ = 0;
  double jikistate_ = 0;
};

}  // namespace velkaron::fixture
