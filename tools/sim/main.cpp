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

#include "platform/hostos.h"
#include "platform/places.h"
#include "sim.h"

int main(int argc, char** argv) {
  std::string data, script, recordFile, replayFile;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--data" && k + 1 < argc) {
      data = argv[++k];
    } else if (arg == "--record" && k + 1 < argc && replayFile.empty()) {
      recordFile = argv[++k];
    } else if (arg == "--replay" && k + 1 < argc && recordFile.empty()) {
      replayFile = argv[++k];
    } else if (arg == "-h" || arg == "--help") {
      std::cout << "usage: velkaron-sim [--data DIR] [--record FILE | --replay FILE] [SCRIPT]\n";
      return 0;
    } else if (script.empty() && arg.rfind("--", 0) != 0) {
      script = arg;
    } else {
      std::cerr << "velkaron-sim: unknown argument " << arg << "\n";
      return 2;
    }
  }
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
    file = std::make_unique<std::ifstream>(script);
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
