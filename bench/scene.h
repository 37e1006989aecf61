// A busy play scene on the game's own data (build/game): ground objects, both wave squads,
// missiles and enemy shots in the air and a stage boss fighting (the serpent in stage 7).
#pragma once
#include <string>

#include "sim.h"

namespace velkaron::bench {

// How full the scene is, averaged over the frames counted.
struct Occupancy {
  double slots = 0;     // object slots 0..14 not free (of 15)
  double squads = 0;    // squad slots 5..12 not free (of 8)
  double missiles = 0;  // of 9
  double shots = 0;     // enemy shots, of 3
  long frames = 0;
  void count(const Game& g);
  void average();
};

class BusyScene {
 public:
  // sound: the effect device exists, so every effect reads and decodes its WAV file as it plays.
  BusyScene(const std::string& dataDir, int stage, bool sound);
  Game& g() { return sim_.game(); }
  // One play frame without its paint; the ship, its barrier, the fight and the waves are kept
  // going so the scene stays busy however many frames run.
  void update();
  // Runs frames until a frame is at least as full as `slots` object slots and `shots` enemy
  // shots with the boss on screen (at most `limit` frames); false if none came.
  bool advanceToFull(int slots, int shots, long limit);

 private:
  void keepBusy();
  Simulator sim_;
  long frame_ = 0;
};

}  // namespace velkaron::bench
