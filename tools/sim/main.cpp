// velkaron-sim [--data DIR] [SCRIPT]: runs the game headless from a script (standard input
// when no file is given). The data folder defaults to the folder of this program, else to
// ../share/velkaron from it (installed).
#include <fstream>
#include <iostream>
#include <string>

#include "platform/hostos.h"
#include "platform/places.h"
#include "sim.h"

int main(int argc, char** argv) {
  std::string data, script;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--data" && k + 1 < argc) {
      data = argv[++k];
    } else if (arg == "-h" || arg == "--help") {
      std::cout << "usage: velkaron-sim [--data DIR] [SCRIPT]\n";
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
  velkaron::Simulator sim(data);
  if (place.installed) {
    const velkaron::TablePlace table = velkaron::placeTable(place);
    sim.game().scoreFile = table.file;
    sim.game().scoreDefault = table.readFrom;
    sim.game().scoreUnsaved = table.unsaved;
  }
  if (script.empty()) return sim.run(std::cin, std::cout, std::cerr);
  std::ifstream in(script);
  if (!in) {
    std::cerr << "velkaron-sim: cannot read " << script << "\n";
    return 2;
  }
  return sim.run(in, std::cout, std::cerr);
}
