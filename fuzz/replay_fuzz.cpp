// A replay file given to --replay: read as it is, and again with its check line made to fit
// (so that the fuzzer gets past the check into the lines of the body). What reads must write
// back into a file that reads as the same recording; a refusal always says why.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "replay/replay.h"

namespace {

void readBack(const std::string& text) {
  using namespace velkaron;
  replay::Recording r;
  std::string error;
  if (replay::fromText(text, r, error)) {
    replay::Recording again;
    if (!replay::fromText(replay::toText(r), again, error) || replay::toText(again) != replay::toText(r)) std::abort();
  } else if (error.empty()) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  readBack(text);
  const size_t check = text.rfind("check ");
  if (check != std::string::npos) text.resize(check);
  // The check covers every line with its LF; a last line without one gets it.
  if (!text.empty() && text.back() != '\n') text += '\n';
  std::string lines;
  for (size_t pos = 0; pos < text.size();) {
    size_t nl = text.find('\n', pos);
    std::string line = text.substr(pos, nl - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines += line + '\n';
    pos = nl + 1;
  }
  velkaron::replay::Digest d;
  d.bytes(lines.data(), lines.size());
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(d.h));
  readBack(text + "check " + hex + "\n");
  return 0;
}
