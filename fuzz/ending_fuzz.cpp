// "boss\ending.txt" read when the ending begins (the last boss's closing pause ends).
#include "bosses/bosses.h"
#include "fuzz_common.h"
#include "shell/shell.h"

// The ending picture made small once; each run loads only the letter sheet the text is drawn
// from, so that it spends its time on the text.
static bool smallPicture() {
  velkaron::fixture::writePicture(velkaron::fuzzing::dataDir(), "boss\\end.end", 20, 15, 0x000040);
  return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkaron;
  static const bool small = smallPicture();
  (void)small;
  fuzzing::putFile("boss\\ending.txt", data, size);
  fixture::HeadlessGame h(fuzzing::dataDir(), false);
  Game& g = h.g;
  try {
    loadPicture(g, g.Picture24, "cara\\abc.bmp");
    loadPicture(g, g.Picture25, "caraM\\abc.bmp");
    const int slotEnds[4] = {5, 9, 13, 15};  // as start-up sets them
    for (int k = 0; k < 4; ++k) g.slotend[k] = slotEnds[k];
    g.stage = 7;
    g.sbossmode = 3;
    g.sbosshit = 199;
    sboss(g);
  } catch (const ProgramEnd&) {
  }
  return 0;
}
