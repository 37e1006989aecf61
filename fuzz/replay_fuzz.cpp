// A replay file given to --replay: read, and when it reads, written again the same.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "replay/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkaron;
  replay::Recording r;
  std::string error;
  if (replay::fromText(std::string(reinterpret_cast<const char*>(data), size), r, error)) {
    // What reads must write back into a file that reads as the same recording.
    replay::Recording again;
    if (!replay::fromText(replay::toText(r), again, error) || replay::toText(again) != replay::toText(r)) std::abort();
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }
  return 0;
}
