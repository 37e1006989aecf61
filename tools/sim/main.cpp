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

#include "app/options.h"
#include "platform/hostos.h"
#include "platform/places.h"
#include "platform/posixio.h"
#include "sim.h"

int main(int argc, char** argv) {
  velkaron::utf8Arguments(argc, argv);  // Windows: the wide command line, as UTF-8
  std::string data, script, recordFile, replayFile;
  auto eitherFile = [](std::string& field, const std::string& other) {
    return [&field, &other](const std::string& v) {
      if (!other.empty()) return std::string("--record and --replay do not go together");
      field = v;
      return std::string();
    };
  };
  const std::vector<velkaron::OptionRow> table = {
      {"data", 0, "DIR", "the folder that holds the game's data (default: beside the program, else where installed)",
       [&data](const std::string& v) {
         data = v;
         return std::string();
       }},
      {"record", 0, "FILE", "record the run, start-up included, as a replay in FILE",
       [either = eitherFile(recordFile, replayFile)](const std::string& v) {
         const std::string problem = either(v);
         return problem.empty() ? velkaron::writableFileProblem(v) : problem;
       }},
      {"replay", 0, "FILE", "play the replay in FILE at full speed, say whether it verified, then run the script",
       eitherFile(replayFile, recordFile)},
  };
  std::vector<std::string> args;
  const velkaron::ParseOutcome parsed =
      velkaron::parseOptions(argc, argv, "velkaron-sim", "[OPTION]... [SCRIPT]", table, &args, std::cout, std::cerr);
  if (!parsed.run) return parsed.status;
  if (args.size() > 1) {
    std::cerr << "velkaron-sim: one script at most, not '" << args[1] << "'\n";
    return 2;
  }
  if (!args.empty()) script = args[0];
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
  if (place.installed) {
    const velkaron::TablePlace table = velkaron::placeTable(place);
    sim.game().scoreFile = table.file;
    sim.game().scoreDefault = table.readFrom;
    sim.game().scoreUnsaved = table.unsaved;
  }
  if (!replayFile.empty()) {
    velkaron::replay::Recording rec;
    std::string error;
    if (!velkaron::replay::readFile(replayFile, rec, error)) {
      std::cerr << "velkaron-sim: " << error << "\n";
      return 3;
    }
    velkaron::replay::Player player(rec);
    error = player.checkData(data);
    if (!error.empty()) {
      std::cerr << "velkaron-sim: " << replayFile << ": " << error << "\n";
      return 3;
    }
    sim.game().replay = &player;
    const velkaron::replay::Player::Outcome o = player.play(sim.game());
    (o.status == 0 ? std::cout : std::cerr) << o.message << "\n";
    std::cout.flush();
    const int status = sim.run(*in, std::cout, std::cerr, false);
    return o.status != 0 ? o.status : status;
  }
  if (!recordFile.empty()) {
    velkaron::replay::Recorder recorder;
    sim.record(recorder);
    const int status = sim.run(*in, std::cout, std::cerr);
    if (sim.stoppedAtError()) return status;
    std::string error;
    if (!velkaron::replay::writeFile(recordFile, recorder.finish(sim.game(), sim.game().ended, sim.exitStatus()),
                                     error)) {
      std::cerr << "velkaron-sim: " << error << "\n";
      return 2;
    }
    return status;
  }
  return sim.run(*in, std::cout, std::cerr);
}
