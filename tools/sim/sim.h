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

  // What one command line came to: done; refused, because the game has ended (the script goes
  // on); or an error that stops the script. `message` says why for the last two.
  struct Result {
    enum class Kind { Done, Refused, Error };
    Kind kind = Kind::Done;
    std::string message;
    bool done() const { return kind == Kind::Done; }
  };
  // Runs one command line (blank lines and comments after '#' do nothing).
  Result command(const std::string& line, std::ostream& out);
  // The same, for a caller that only asks whether it went: false with the reason in `error`.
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
  // The commands: one handler each, reading the rest of the line from `args`.
  using Handler = Result (Simulator::*)(std::istream& args, std::ostream& out);
  struct CommandRow {
    const char* name;
    bool afterEnd;     // still answers once the game has ended
    bool playerInput;  // something a player can do: allowed while recording
    Handler run;
  };
  static const CommandRow kCommands[];
  Result onPrint(std::istream& args, std::ostream& out);
  Result onEvents(std::istream& args, std::ostream& out);
  Result onSeed(std::istream& args, std::ostream& out);
  Result onDown(std::istream& args, std::ostream& out);
  Result onUp(std::istream& args, std::ostream& out);
  Result onKey(std::istream& args, bool down);
  Result onFrames(std::istream& args, std::ostream& out);
  Result onSet(std::istream& args, std::ostream& out);
  Result onShot(std::istream& args, std::ostream& out);
  Result onClick(std::istream& args, std::ostream& out);
  Result onButton(std::istream& args, std::ostream& out);
  Result onClose(std::istream& args, std::ostream& out);

  void deliver(const InputEvent& ev);

  HeadlessPlatform platform_;
  Game game_;
  replay::Recorder* recorder_ = nullptr;
  int exitStatus_ = 0;
  bool stoppedAtError_ = false;
};

}  // namespace velkaron
