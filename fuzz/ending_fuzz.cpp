// "boss\ending.txt" read when the ending begins: the reader of its 180 letter codes and the
// drawing of them. The letter sheets and the text sheet are made once; each run only reads the
// text and draws it.
#include "bosses/bosses.h"
#include "fuzz_common.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkaron;
  static fixture::HeadlessGame* h = [] {
    auto* made = new fixture::HeadlessGame(fuzzing::dataDir(), false);
    Game& g = made->g;
    loadPicture(g, g.Picture24, "cara\\abc.bmp");
    loadPicture(g, g.Picture25, "caraM\\abc.bmp");
    g.Picture11.resize(600, 1440, paletteColor(0));
    g.Picture12.resize(600, 1440, paletteColor(15));
    return made;
  }();
  fuzzing::putFile("boss\\ending.txt", data, size);
  h->g.ended = false;
  try {
    drawEndingText(h->g);
  } catch (const ProgramEnd&) {
  }
  h->platform.events.clear();
  return 0;
}
