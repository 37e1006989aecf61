// "Readme.txt" read by the info window's read-me page.
#include "fuzz_common.h"
#include "info/info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkaron;
  fuzzing::putFile("Readme.txt", data, size);
  fixture::HeadlessGame h(fuzzing::dataDir(), false);
  try {
    showInfoWindow(h.g);
    InputEvent ev;
    ev.kind = InputEvent::Kind::Button;
    ev.window = 2;
    ev.button = "Command1";
    infoEvent(h.g, ev);
  } catch (const ProgramEnd&) {
  }
  return 0;
}
