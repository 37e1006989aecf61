// A MIDI track checked event by event before the music device opens it ("midi\music1.mid").
#include "fuzz_common.h"
#include "platform/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkaron;
  fuzzing::putFile("midi\\music1.mid", data, size);
  std::string error;
  checkMidiFile(hostPath(fuzzing::dataDir(), "midi\\music1.mid"), error);
  return 0;
}
