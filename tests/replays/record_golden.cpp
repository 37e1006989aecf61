// record-golden OUTDIR [DATADIR]: plays the golden games with a player of its own through the
// simulator and records them as replays (tests/replays/*.vrp). It presses keys only, as a
// player would, reading the record the way a player reads the screen; each game starts from a
// fixed seed so that a new recording of the same game comes out the same.
//
// Build the target golden-replays after a change that alters play on purpose.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "sim.h"

using namespace velkaron;

namespace {

// A recorder whose start-up seed is fixed instead of taken from the clock.
class SeededRecorder : public replay::Recorder {
 public:
  explicit SeededRecorder(uint64_t seed) : seed_(seed) {}
  uint64_t startSeed(uint64_t) override { return Recorder::startSeed(seed_); }

 private:
  uint64_t seed_;
};

class Pilot {
 public:
  explicit Pilot(Simulator& sim) : sim_(sim), g_(sim.game()) {}

  void cmd(const std::string& line) {
    std::ostringstream out;
    std::string error;
    if (!sim_.command(line, out, error)) {
      std::cerr << "record-golden: " << line << ": " << error << "\n";
      std::exit(1);
    }
  }
  void key(const std::string& name, bool down) {
    if (held_[name] == down || g_.ended) return;
    held_[name] = down;
    cmd((down ? "down " : "up ") + name);
  }
  void releaseAll() {
    for (auto& k : held_) key(k.first, false);
  }
  void frame() {
    if (g_.ended) return;
    cmd("frames 1");
    ++frames_;
  }
  // A press: down for two frames, up for two.
  void tap(const std::string& name) {
    key(name, true);
    frame();
    frame();
    key(name, false);
    frame();
    frame();
  }
  // Releases come first: letting go of one arrow stops the ship on that axis.
  void steer(double tx, double ty) {
    const bool right = tx > g_.jikix + 5, left = tx < g_.jikix - 5, down = ty > g_.jikiy + 5, up = ty < g_.jikiy - 5;
    if (!right) key("right", false);
    if (!left) key("left", false);
    if (!down) key("down", false);
    if (!up) key("up", false);
    key("right", right);
    key("left", left);
    key("down", down);
    key("up", up);
  }
  // One frame of play: fire held, the ship under its target; a lost ship is continued.
  void play(bool takeContinue) {
    if (g_.mode == 2) {
      steer(g_.jikix, g_.jikiy);
      key("space", takeContinue);
      frame();
      return;
    }
    key("space", g_.jikistate == 0 || takeContinue);
    if (g_.bossmode == 2) {
      // A missile meets the boss at the far end (scale 1/3) under the ship's place.
      steer(3 * (g_.bossx - 300), std::fmax(-225, std::fmin(225, 3 * (g_.bossy + g_.bossh - 225))));
    } else if (g_.stage == 7) {
      steer(g_.tekix[5], g_.tekiy[5]);
    } else {
      bool aimed = false;
      for (int n = 5; n <= 12 && !aimed; ++n) {
        if (g_.tekistate[n] == 1) {
          steer(g_.tekix[n], g_.tekiy[n]);
          aimed = true;
        }
      }
      if (!aimed) steer((frames_ / 60) % 2 ? 200 : -200, (frames_ / 45) % 2 ? 100 : -100);
    }
    frame();
  }
  // The name entry: moves the cursor to each letter and takes it, then the END cell.
  void spell(const std::vector<int>& letters) {
    releaseAll();
    for (int letter : letters) {
      while (g_.mode == 3 && static_cast<int32_t>(g_.n) != letter) tap(letter > g_.n ? "right" : "left");
      if (g_.mode == 3) tap("space");
    }
    while (g_.mode == 3 && static_cast<int32_t>(g_.n) != 29) tap("left");
    if (g_.mode == 3) tap("space");
  }
  void wait(int count) {
    for (int k = 0; k < count; ++k) frame();
  }
  long frames() const { return frames_; }

 private:
  Simulator& sim_;
  Game& g_;
  std::map<std::string, bool> held_;
  long frames_ = 0;
};

bool save(const std::string& path, Simulator& sim, replay::Recorder& rec) {
  std::string error;
  if (!replay::writeFile(path, rec.finish(sim.game(), sim.game().ended, sim.exitStatus()), error)) {
    std::cerr << "record-golden: " << error << "\n";
    return false;
  }
  std::cout << path << ": " << rec.frame() << " frames, stage " << sim.game().stage << ", score "
            << sim.game().score << "\n";
  return true;
}

// The whole game: every stage and its boss, the serpent and the ending, continues where the
// ship is lost, the name entry, and EXIT on the title.
bool wholeGame(const std::string& out, const std::string& data) {
  Simulator sim(data);
  SeededRecorder rec(20261213);
  sim.record(rec);
  if (!sim.start()) return false;
  Pilot p(sim);
  Game& g = sim.game();
  p.wait(5);
  // Frame skip 3 in the options: a quarter of the frames painted.
  p.tap("down");
  p.tap("space");
  p.tap("down");
  p.tap("right");
  p.tap("right");
  p.tap("right");
  p.tap("down");
  p.tap("space");
  p.wait(5);
  p.tap("space");  // START
  while (g.mode == 1 || g.mode == 2) {
    if (g.stage == 8 || p.frames() > 200000) break;
    p.play(true);
  }
  p.releaseAll();
  while (g.mode != 3 && g.mode != 0 && p.frames() < 250000) p.frame();
  if (g.mode == 3) p.spell({21, 4, 11});
  p.wait(20);
  p.tap("down");
  p.tap("down");
  p.tap("space");  // EXIT
  return save(out + "/whole-game.vrp", sim, rec);
}

// The menus and the info window, a short game given up at the continue count, the name entry,
// and the window closed. Seeds are tried in turn until the game's score enters the table.
int menus(const std::string& out, const std::string& data, uint64_t seed) {
  Simulator sim(data);
  SeededRecorder rec(seed);
  sim.record(rec);
  if (!sim.start()) return 2;
  Pilot p(sim);
  Game& g = sim.game();
  p.wait(10);
  p.tap("down");
  p.tap("space");  // OPTION
  p.key("right", true);
  p.wait(3);
  p.key("right", false);
  p.wait(2);
  p.tap("down");
  p.tap("right");  // frame skip 1
  p.tap("down");
  p.tap("space");  // BACK
  p.cmd("button Command1");
  p.wait(10);
  p.cmd("button Form2.Command2");
  p.wait(10);
  p.cmd("click 300 200");
  p.wait(10);
  p.cmd("button Form2.Command3");
  p.wait(10);
  p.cmd("close Form2");
  p.wait(10);
  p.tap("space");  // START (the title's cursor is back on it)
  while ((g.mode == 1 || g.mode == 2) && p.frames() < 20000) p.play(false);
  p.releaseAll();
  while (g.mode != 0 && g.mode != 3 && p.frames() < 25000) p.frame();
  if (g.mode != 3) return 1;  // no name entry with this seed
  p.spell({0, 2, 4});
  p.wait(30);
  p.cmd("close");
  return save(out + "/menus.vrp", sim, rec) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: record-golden OUTDIR [DATADIR]\n";
    return 2;
  }
  const std::string out = argv[1];
  const std::string data = argc > 2 ? argv[2] : ".";
  int found = 1;
  for (uint64_t seed = 1; seed <= 200 && found == 1; ++seed) found = menus(out, data, seed);
  if (found == 1) std::cerr << "record-golden: no seed gave the short game a name entry\n";
  bool ok = found == 0;
  ok = wholeGame(out, data) && ok;
  return ok ? 0 : 1;
}
