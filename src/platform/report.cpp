/*
 * Builds the standard report; fail prints through its own copy of print, then throws
 * DeviceFailure.
 */
#include "platform/report.h"

#include <cstdio>

namespace velkaron {

HostReport HostReport::standardError() {
  HostReport r;
  r.print = [](const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
  };
  r.fail = [print = r.print](const std::string& line) {
    print(line);
    throw DeviceFailure(line);
  };
  return r;
}

}  // namespace velkaron
