// The simulator's script reader: any text as a script, on a game started from small pictures
// (start-up runs once; each input begins from the state it left).
// Scripts that would run long or write files ("shot") are passed over: the reader is under
// test, not the length of a game.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_common.h"
#include "platform/bmp.h"
#include "sim.h"

// Every picture of the data folder made small once, so that start-up and the stages cost little.
static bool smallPictures() {
  namespace fs = std::filesystem;
  std::vector<fs::path> pictures;
  for (const auto& e : fs::recursive_directory_iterator(velkaron::fuzzing::dataDir()))
    if (e.is_regular_file() && e.path().extension() == ".bmp") pictures.push_back(e.path());
  for (const fs::path& p : pictures) {
    fs::remove(p);
    velkaron::saveBmp(velkaron::Surface(20, 4, 0x404040), p.string());
  }
  return true;
}

// Scripts that run more than 20 frames in all, or write files, are passed over.
static bool runsLong(const std::string& script) {
  std::istringstream words(script);
  std::string w, previous;
  long frames = 0;
  while (words >> w) {
    if (w.find("shot") != std::string::npos) return true;
    if (previous == "frames") {
      if (w.size() > 2) return true;
      if (w.find_first_not_of("0123456789") == std::string::npos) frames += std::stol(w);
    }
    previous = w;
  }
  return frames > 20;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkaron;
  // One simulator started once; every input begins from the game as start-up left it.
  static Simulator* sim = [] {
    smallPictures();
    auto* made = new Simulator(fuzzing::dataDir());
    made->start();
    return made;
  }();
  static const Game started = sim->game();
  static const HeadlessPlatform platformStarted = sim->platform();
  const std::string script(reinterpret_cast<const char*>(data), size);
  if (size > 4096 || runsLong(script)) return 0;
  sim->game() = started;
  sim->platform() = platformStarted;
  std::istringstream in(script);
  std::ostringstream out, err;
  sim->run(in, out, err, false);
  return 0;
}
