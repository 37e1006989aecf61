// A device that cannot go on says so through the calls its host handed it and leaves the end of
// the program to the host: the platform without a display reports it and returns.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"

using namespace velkaron;

TEST(HostReport, WithoutADisplayThePlatformReportsItAndTheHostDecides) {
  struct Saved {
    std::string name, value;
    bool had;
  };
  std::vector<Saved> saved;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    const char* v = std::getenv(name);
    saved.push_back({name, v ? v : "", v != nullptr});
    ::unsetenv(name);
  }
  std::vector<std::string> printed, failed;
  HostReport report;
  report.print = [&](const std::string& line) { printed.push_back(line); };
  report.fail = [&](const std::string& line) { failed.push_back(line); };
  { SdlPlatform platform(report); }  // no exit: the host's fail returned, and the host goes on
  for (const Saved& s : saved)
    if (s.had) ::setenv(s.name.c_str(), s.value.c_str(), 1);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].find("VELKARON: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)"),
            std::string::npos)
      << failed[0];
}

TEST(HostReport, TheStandardReportsFailureIsAnExceptionForTheHost) {
  EXPECT_THROW(HostReport::standardError().fail("VELKARON: a test's failure"), DeviceFailure);
}
