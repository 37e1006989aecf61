// velkaron-sim [--data DIR] [--record FILE | --replay FILE] [SCRIPT]: runs the game headless
// from a script (standard input when no file is given). The data folder defaults to the
// folder of this program, else to ../share/velkaron from it (installed).
//
// --record FILE records the run, start-up included, as a replay; --replay FILE plays a replay
// at full speed, says whether it verified, then runs the script on the state it ended in.
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/gameoptions.h"
#include "app/runsetup.h"
#include "platform/hostos.h"
#include "platform/places.h"
#include "platform/posixio.h"
#include "sim.h"

int main(int argc, char** argv) {
  velkaron::utf8Arguments(argc, argv);  // Windows: the wide command line, as UTF-8
  velkaron::GameOptions options;
  const std::vector<velkaron::OptionRow> table = velkaron::runOptionRows(
      options, "record the run, start-up included, as a replay in FILE",
      "play the replay in FILE at full speed, say whether it verified, then run the script");
  std::vector<std::string> args;
  const velkaron::ParseOutcome parsed =
      velkaron::parseOptions(argc, argv, "velkaron-sim", "[OPTION]... [SCRIPT]", table, &args, std::cout, std::cerr);
  if (!parsed.run) return parsed.status;
  if (args.size() > 1) {
    std::cerr << "velkaron-sim: one script at most, not '" << args[1] << "'\n";
    return 2;
  }
  const std::string script = args.empty() ? std::string() : args[0];
  std::string data = options.data;
  // Without --data: beside the program, else where installed (then with the player's own table,
  // as the game keeps it), else beside the program all the same, where start-up names what it
  // misses.
  velkaron::DataPlace place;
  if (data.empty()) {
    place = velkaron::findData("", velkaron::programFolder());
    data = place.dir.empty() ? velkaron::programFolder() : place.dir;
  }

  std::unique_ptr<std::ifstream> file;
  std::istream* in = &std::cin;
  if (!script.empty()) {
    file = std::make_unique<std::ifstream>(velkaron::hostName(script).c_str());
    if (!*file) {
      std::cerr << "velkaron-sim: cannot read " << script << "\n";
      return 2;
    }
    in = file.get();
  }

  velkaron::Simulator sim(data);
  velkaron::useTablePlace(sim.game(), place);
  if (!options.replay.empty()) {
    velkaron::replay::Recording rec;
    std::string error;
    if (!velkaron::openReplay(options.replay, data, rec, error)) {
      std::cerr << "velkaron-sim: " << error << "\n";
      return 3;
    }
    velkaron::replay::Player player(rec);
    sim.game().replay = &player;
    const velkaron::replay::Player::Outcome o = player.play(sim.game());
    (o.status == 0 ? std::cout : std::cerr) << o.message << "\n";
    std::cout.flush();
    const int status = sim.run(*in, std::cout, std::cerr, false);
    return o.status != 0 ? o.status : status;
  }
  if (!options.record.empty()) {
    velkaron::replay::Recorder recorder;
    sim.record(recorder);
    const int status = sim.run(*in, std::cout, std::cerr);
    if (sim.stoppedAtError()) return status;
    std::string error;
    if (!velkaron::replay::writeFile(options.record, recorder.finish(sim.game(), sim.game().ended, sim.exitStatus()),
                                     error)) {
      std::cerr << "velkaron-sim: " << error << "\n";
      return 2;
    }
    return status;
  }
  return sim.run(*in, std::cout, std::cerr);
}
