// The real game's command line: help and version without a window, mistakes, and no display.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Result {
  int status = -1;
  std::string out;  // standard output, then standard error after a line "--"
};

// Runs `program` of the game folder with `args` in a shell with `env` in front; ends it after
// 60 s if it runs on.
Result run(const std::string& program, const std::string& env, const std::string& args) {
  const std::string cmd = env + " timeout -s KILL 60 " + std::string(VELKARON_GAME_DIR) + "/" + program + " " + args +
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

Result game(const std::string& env, const std::string& args) { return run("velkaron", env, args); }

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

namespace {

// The options a program's --help lists, one a line as its manual page shows them: "--data DIR",
// "-h, --help".
std::vector<std::string> helpOptions(const std::string& help) {
  std::vector<std::string> options;
  std::istringstream in(help);
  std::string line;
  const std::regex row(R"(^  (-[a-zA-Z], )?\s*(--[a-z-]+)( [A-Z]+)?  .*)");
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_match(line, m, row)) options.push_back(m[1].str() + m[2].str() + m[3].str());
  return options;
}

// The options the manual page's OPTIONS section lists, from the tags of its paragraphs
// (".TP" then ".BI \-\-data " DIR"" or ".BR \-h ", " \-\-help").
std::vector<std::string> manualOptions(const std::string& page) {
  std::vector<std::string> options;
  std::ifstream in(std::string(VELKARON_SOURCE_DIR) + "/dist/" + page);
  std::string line;
  bool inOptions = false, tag = false;
  while (std::getline(in, line)) {
    if (line.rfind(".SH", 0) == 0) inOptions = line == ".SH OPTIONS";
    if (!inOptions) continue;
    if (tag) {  // the macro's arguments, joined as troff joins them: "-h" ", " "--help"
      std::string text;
      const std::regex argument(R"re("([^"]*)"|(\S+))re");
      const std::string args = std::regex_replace(line, std::regex(R"(^\.[A-Z]+ )"), "");
      for (std::sregex_iterator it(args.begin(), args.end(), argument), end; it != end; ++it)
        text += (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
      options.push_back(std::regex_replace(text, std::regex(R"(\\-)"), "-"));
    }
    tag = line == ".TP";
  }
  return options;
}

}  // namespace

// The manual pages list the options the programs take, in the programs' order, each with the
// name of its value: an option added to a program's table and not to its page fails here.
TEST(CommandLine, TheManualPagesListTheOptionsOfThePrograms) {
  for (const std::string program : {"velkaron", "velkaron-sim"}) {
    const Result r = run(program, kNoDisplay, "--help");
    ASSERT_EQ(r.status, 0) << program;
    const std::vector<std::string> help = helpOptions(r.out), manual = manualOptions(program + ".6");
    EXPECT_GE(help.size(), 5u) << program << ": the usage was not understood:\n" << r.out;
    EXPECT_EQ(manual, help) << program << ".6 and " << program << " --help list other options";
  }
}
