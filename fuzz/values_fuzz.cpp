// The sequential value reader on any text.
#include <string>

#include "platform/valuefile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velkaron::ValueReader r(std::string(reinterpret_cast<const char*>(data), size));
  std::string item;
  double v;
  for (int k = 0; k < 4096 && r.next(item); ++k) velkaron::parseNumber(item, v);
  return 0;
}
