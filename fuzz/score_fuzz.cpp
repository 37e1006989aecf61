// "score.txt" read at start-up.
#include "frontend/frontend.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkaron;
  fuzzing::putFile("score.txt", data, size);
  // A new headless game is made for each input, after the file is written; a ProgramEnd from a bad
  // file is caught.
  fixture::HeadlessGame h(fuzzing::dataDir(), false);
  try {
    readScoreFile(h.g);
  } catch (const ProgramEnd&) {
  }
  return 0;
}
