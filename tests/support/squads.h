// A small fixture for the enemy behaviours: a bare record with the slot groups set, and helpers
// to put an enemy into a squad slot and to run its stage's dispatcher on it frame by frame.
#pragma once
#include <functional>
#include <string>

#include "play/play.h"
#include "shell/game.h"
#include "support/fixture.h"

namespace velkaron::fixture {

struct Squads {
  Game g;
  using Dispatcher = void (*)(Game&);
  Dispatcher cara;

  // `jx`, `jy`: where the ship is. The screen shake is kept on so that nothing rams the ship and
  // a timeline through the ship's plane stays a pure flight.
  explicit Squads(Dispatcher dispatcher, double jx = 0, double jy = 0) : cara(dispatcher) {
    g.slotend[0] = 5;
    g.slotend[1] = 9;
    g.slotend[2] = 13;
    g.slotend[3] = 15;
    g.bosstime = 5000;
    g.jikix = jx;
    g.jikiy = jy;
    g.shake = 1;
  }

  static int squadOf(int n) { return n < 9 ? 1 : 2; }

  // An active enemy of `kind` in slot n, at (x, y, z), with the out flag of a launched slot.
  void put(int n, int kind, double x, double y, double z) {
    g.tekistate[n] = Teki::Active;
    g.tekikind[n] = kind;
    g.tekiout[n] = 1;
    g.tekisheet[n] = 1;
    g.tekihp[n] = 1;
    g.tekix[n] = x;
    g.tekiy[n] = y;
    g.tekiz[n] = z;
  }

  // One run of the dispatcher on slot n, as the squad step does it.
  void run(int n) {
    g.n = n;
    g.i = squadOf(n);
    g.a = 9;  // what the hit test of the slot before leaves
    cara(g);
  }

  // The dispatcher on slot n for `frames` frames; `each` sees the record after every frame.
  // Returns the number of frames run before the slot stopped being active (or `frames`).
  int fly(int n, int frames, const std::function<void(int frame)>& each = {}) {
    for (int f = 1; f <= frames; ++f) {
      run(n);
      if (each) each(f);
      if (g.tekistate[n] != Teki::Active) return f;
    }
    return frames;
  }

  // A permit for squad i and one dispatcher pass over the squad's slots in order.
  void permitPass(int i) {
    g.squadgo[i] = 1;
    pass(i);
  }
  void pass(int i) {
    for (int n = g.slotend[i - 1]; n < g.slotend[i]; ++n) run(n);
  }

  // The free slots of squad i ready for a new wave of `kind`.
  void newWave(int i, int kind, double x, double y, int side) {
    for (int n = g.slotend[i - 1]; n < g.slotend[i]; ++n) {
      g.tekistate[n] = Teki::Free;
      g.tekikind[n] = kind;
      g.tekiout[n] = 0;
    }
    g.squadx[i] = x;
    g.squady[i] = y;
    g.squadside[i] = side;
    g.squadkind[i] = kind;
  }
};

// The frame (counted from 1) in which each squad slot 5..12 was first seen active, 0 if never.
struct Launches {
  int at[13] = {};
  void note(const Game& g, int frame) {
    for (int n = 5; n < 13; ++n) {
      if (!at[n] && g.tekistate[n] == Teki::Active) at[n] = frame;
    }
  }
};

// One small data folder shared by the tests that play whole stages.
inline const std::string& squadsDataDir() {
  static const std::string dir = makeDataDir("squads");
  return dir;
}

// A started game that has just cleared the stage before `stage`: its next frame starts `stage`
// through nextstage. The squad slots still hold the kind of the old stage's next wave. The ship
// keeps its barrier, so that shots and rams cannot end the game while a test watches the waves.
inline void clearedBefore(Game& g, int stage) {
  gamestart(g);
  stagesakusei(g);
  g.stage = stage - 1;
  g.bossmode = BossMode::Cleared;
  g.bossz = 49;
  g.barrier = 1000000;
  for (int n = 5; n < 13; ++n) {
    g.tekikind[n] = 3;
    g.tekiout[n] = 1;
  }
  g.squadkind[1] = 2;
  g.squadkind[2] = 1;
}

}  // namespace velkaron::fixture
