// "stage1\stage.txt" read when stage 1 begins.
#include "fuzz_common.h"
#include "play/play.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkaron;
  fuzzing::putFile("stage1\\stage.txt", data, size);
  fixture::HeadlessGame h(fuzzing::dataDir(), false);
  try {
    gamestart(h.g);
    stagesakusei(h.g);
  } catch (const ProgramEnd&) {
  }
  return 0;
}
