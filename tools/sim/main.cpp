// velkaron-sim [--data DIR] [SCRIPT]: runs the game headless from a script (standard input
// when no file is given). The data folder defaults to the folder of this program.
#include <fstream>
#include <iostream>
#include <string>

#include "platform/hostos.h"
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
  if (data.empty()) data = velkaron::programFolder();
  velkaron::Simulator sim(data);
  if (script.empty()) return sim.run(std::cin, std::cout, std::cerr);
  std::ifstream in(script);
  if (!in) {
    std::cerr << "velkaron-sim: cannot read " << script << "\n";
    return 2;
  }
  return sim.run(in, std::cout, std::cerr);
}
