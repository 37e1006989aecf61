// "Readme.txt" read by the info window's read-me page. The window is opened once; each run
// reads the text into the page again.
#include "fuzz_common.h"
#include "info/info.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkaron;
  static fixture::HeadlessGame* h = [] {
    auto* made = new fixture::HeadlessGame(fuzzing::dataDir(), false);
    showInfoWindow(made->g);
    made->g.info.page.resize(1, 1);  // text is not drawn here: the page is only cleared, at no cost
    return made;
  }();
  fuzzing::putFile("Readme.txt", data, size);
  try {
    form2::Command1_Click(h->g);
  } catch (const ProgramEnd&) {
  }
  h->platform.events.clear();
  return 0;
}
