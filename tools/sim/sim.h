// velkaron-sim: the game core on the headless backend, driven by a line-oriented script.
#pragma once
#include <iosfwd>
#include <string>

#include "platform/headless.h"
#include "replay/replay.h"
#include "shell/game.h"

namespace velkaron {

class Simulator {
 public:
  explicit Simulator(const std::string& dataDir);
  // Runs start-up (reading the media and "score.txt"); false if the program ended in it.
  bool start();
  // Runs one command line; false with `error` set on an unknown command or name.
  bool command(const std::string& line, std::ostream& out, std::string& error);
  // Runs a whole script, after start-up unless `startUp` is false (a playback has run it);
  // returns the exit status (0, or 2 after an error, reported on `err`).
  int run(std::istream& script, std::ostream& out, std::ostream& err, bool startUp = true);
  // True when the last run stopped at an error before the script's end.
  bool stoppedAtError() const { return stoppedAtError_; }

  // Records the run (start-up included): call before start(). `set` and `seed` are refused.
  void record(replay::Recorder& recorder);
  // The exit status of the program once it has ended.
  int exitStatus() const { return exitStatus_; }

  Game& game() { return game_; }
  HeadlessPlatform& platform() { return platform_; }
  // Runs frames passes of the frame loop; stops early when the program ends.
  void frames(long count);

 private:
  bool refuseAfterEnd(const std::string& cmd, std::string& error) const;
  void deliver(const InputEvent& ev);

  HeadlessPlatform platform_;
  Game game_;
  replay::Recorder* recorder_ = nullptr;
  int exitStatus_ = 0;
  bool stoppedAtError_ = false;
};

}  // namespace velkaron
