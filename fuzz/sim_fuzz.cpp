// The simulator's script reader: any text as a script, on a game started from small pictures.
// Scripts that would run long (more than 50 frames in one command) or write files ("shot")
// are passed over: the reader is under test, not the length of a game.
#include <sstream>
#include <string>

#include "fuzz_common.h"
#include "sim.h"

static bool smallPictures() {
  using namespace velkaron;
  for (const char* name : {"jibun", "missile", "crash", "opt", "stage", "cont", "abc"}) {
    fixture::writePicture(fuzzing::dataDir(), std::string("cara\\") + name + ".bmp", 20, 4, 0x404040);
    fixture::writePicture(fuzzing::dataDir(), std::string("caraM\\") + name + ".bmp", 20, 4, 0);
  }
  fixture::writePicture(fuzzing::dataDir(), "caraM\\zkage.bmp", 20, 4, 0);
  for (const char* full : {"title.bmp", "option.bmp", "rank.bmp"}) fixture::writePicture(fuzzing::dataDir(), full, 20, 4, 0);
  return true;
}

static bool runsLong(const std::string& script) {
  std::istringstream words(script);
  std::string w, previous;
  while (words >> w) {
    if (w.find("shot") != std::string::npos) return true;
    if (previous == "frames" && w.size() > 2) return true;
    if (previous == "frames" && w.find_first_not_of("0123456789") == std::string::npos && std::stoi(w) > 50) return true;
    previous = w;
  }
  return false;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkaron;
  static const bool small = smallPictures();
  (void)small;
  const std::string script(reinterpret_cast<const char*>(data), size);
  if (size > 4096 || runsLong(script)) return 0;
  Simulator sim(fuzzing::dataDir());
  std::istringstream in(script);
  std::ostringstream out, err;
  sim.run(in, out, err);
  return 0;
}
