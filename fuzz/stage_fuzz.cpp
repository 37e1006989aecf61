// "stage1\stage.txt" read when stage 1 begins.
#include "fuzz_common.h"
#include "play/play.h"

// Stage 1's pictures made small once, so that each run spends its time on the stage file.
static bool smallPictures() {
  using namespace velkaron;
  for (const char* name : {"haikei", "chijo", "chijoM", "teki", "tekiM", "boss", "bossM"})
    fixture::writePicture(fuzzing::dataDir(), std::string("stage1\\") + name + ".bmp", 20, 4, 0x404040);
  return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkaron;
  static const bool small = smallPictures();
  (void)small;
  fuzzing::putFile("stage1\\stage.txt", data, size);
  fixture::HeadlessGame h(fuzzing::dataDir(), false);
  try {
    gamestart(h.g);
    stagesakusei(h.g);
  } catch (const ProgramEnd&) {
  }
  return 0;
}
