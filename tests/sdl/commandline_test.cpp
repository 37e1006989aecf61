// The real game's command line: help and version without a window, mistakes, and no display.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct Result {
  int status = -1;
  std::string out;  // standard output, then standard error after a line "--"
};

// Runs the game with `args` in a shell with `env` in front; ends it after 60 s if it runs on.
Result game(const std::string& env, const std::string& args) {
  const std::string cmd = env + " timeout -s KILL 60 " + std::string(VELKARON_GAME_DIR) + "/velkaron " + args +
                          " 2>/tmp/velkaron-cli-err-$$; s=$?; echo --; cat /tmp/velkaron-cli-err-$$; "
                          "rm -f /tmp/velkaron-cli-err-$$; exit $s";
  Result r;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) r.out += buf;
  const int st = ::pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

const char kNoDisplay[] = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=/tmp";

}  // namespace

TEST(CommandLine, HelpAndVersionNeedNoDisplay) {
  Result r = game(kNoDisplay, "--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("usage: velkaron [OPTION]...\n", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("--fullscreen"), std::string::npos);
  r = game(kNoDisplay, "--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("VELKARON ", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\n--\n"), std::string::npos);
  EXPECT_EQ(r.out.substr(r.out.find("\n--\n")), "\n--\n") << "nothing on standard error";
}

TEST(CommandLine, AMistakeEndsWithStatus2BeforeAnyWindow) {
  const Result r = game(kNoDisplay, "--scale 9");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("--\nvelkaron: --scale: '9' is not a whole number from 1 to 8\nusage: "), std::string::npos)
      << r.out;
}

TEST(CommandLine, WithoutADisplayTheGameSaysSoAndEndsWithStatus1) {
  struct Case {
    std::string env, says;
  } cases[] = {
      {kNoDisplay, "VELKARON: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set)"},
      // A display named where no server answers (the session it belonged to has ended).
      {std::string(kNoDisplay) + " DISPLAY=:987", "VELKARON: no display to open the window on (no display answers at DISPLAY=:987)"},
  };
  for (const Case& c : cases) {
    const Result r = game(c.env, "");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}
