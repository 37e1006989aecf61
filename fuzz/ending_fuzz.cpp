// "boss\ending.txt" read when the ending begins (the last boss's closing pause ends).
#include "bosses/bosses.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkaron;
  fuzzing::putFile("boss\\ending.txt", data, size);
  fixture::HeadlessGame h(fuzzing::dataDir());
  Game& g = h.g;
  try {
    g.stage = 7;
    g.sbossmode = 3;
    g.sbosshit = 199;
    sboss(g);
  } catch (const ProgramEnd&) {
  }
  return 0;
}
