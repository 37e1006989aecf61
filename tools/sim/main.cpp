// velkaron-sim [--data DIR] [SCRIPT]: runs the game headless from a script (standard input
// when no file is given). The data folder defaults to the folder of this program.
#include <fstream>
#include <iostream>
#include <string>

#include <unistd.h>

#include "sim.h"

static std::string ownFolder(const char* argv0) {
  std::string self = argv0;
  char buf[4096];
  const ssize_t len = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (len > 0) self.assign(buf, static_cast<size_t>(len));
  const size_t slash = self.rfind('/');
  return slash == std::string::npos ? "." : self.substr(0, slash);
}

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
  if (data.empty()) data = ownFolder(argv[0]);
  velkaron::Simulator sim(data);
  if (script.empty()) return sim.run(std::cin, std::cout, std::cerr);
  std::ifstream in(script);
  if (!in) {
    std::cerr << "velkaron-sim: cannot read " << script << "\n";
    return 2;
  }
  return sim.run(in, std::cout, std::cerr);
}
