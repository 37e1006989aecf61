// A started game on the headless backend for driving the combat and enemy procedures directly:
// a small data folder with the ten effects as tiny WAV files, a stage's scores, and helpers to
// place missiles and read the sounds played.
#pragma once
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "support/fixture.h"
#include "support/media.h"

namespace velkaron::rig {

// Made once per test process, shared (nothing writes into it) and removed at the process's end:
// the test runner starts one process per test, and the pictures take some 60 MB.
inline std::string dataDirWithSounds() {
  static const fixture::RemoveAtEnd dir{[] {
    const std::string d = fixture::makeDataDir("combat");
    fixture::addEffects(d, fixture::silentWav());
    return d;
  }()};
  return dir.dir;
}

// A game at the title with the play state of stage `stage` set by hand: scores per kind
// 100, 150, 200, 250, 0, 500, ground objects worth 300, the ship at (0, 0) and flying.
struct Rig : fixture::HeadlessGame {
  explicit Rig(int stage = 1) : HeadlessGame(dataDirWithSounds(), false) {
    // Start-up runs once; every rig starts from a copy of that record on its own backend.
    static const fixture::HeadlessGame started(dataDirWithSounds());
    g = started.g;
    g.platform = &platform;
    g.mode = Mode::Play;
    g.stage = stage;
    const double scores[6] = {100, 150, 200, 250, 0, 500};
    for (int k = 0; k < 6; ++k) g.tekiscore[k] = scores[k];
    g.chijoscore = 300;
    g.chijow = 80;
    g.chijoh = 60;
    g.chijoy = 160;
    g.chijohp = 3;
    g.groundside = 1;
    g.bosstime = 5000;
    g.life = 150;
    g.jikix = 0;
    g.jikiy = 0;
    platform.events.clear();
  }

  // An active enemy of squad i in slot n.
  void enemy(int n, double x, double y, double z, double hp, double kind = 0) {
    g.tekistate[n] = Teki::Active;
    g.tekix[n] = x;
    g.tekiy[n] = y;
    g.tekiz[n] = z;
    g.tekihp[n] = hp;
    g.tekikind[n] = kind;
    g.tekisheet[n] = 1;
  }

  void missile(int k, double x, double y, double z, double dx = 0, double dy = 0) {
    g.misstate[k] = Mis::Flying;
    g.misx[k] = x;
    g.misy[k] = y;
    g.misz[k] = z;
    g.misdx[k] = dx;
    g.misdy[k] = dy;
    g.mishit[k] = 0;
  }

  // The effects played since the last call, by file name ("crash1", ...).
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    const std::string prefix = "sound wave\\";
    for (const std::string& e : platform.events)
      if (e.rfind(prefix, 0) == 0) out.push_back(e.substr(prefix.size(), e.size() - prefix.size() - 4));
    platform.events.clear();
    return out;
  }
};

}  // namespace velkaron::rig
