// The game's command line: every option, bad values, unknown options, help and version.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/gameoptions.h"
#include "support/fixture.h"

using namespace velkaron;

namespace {

// The outcome of one parse, with everything the parser wrote to standard output and standard error
// kept as text so a case can compare both.
struct Parse {
  GameOptions o;
  ParseOutcome outcome;
  std::string out, err;
};

// Puts "velkaron" in front as the program's name, so a case lists only its options; both streams
// are captured here and never reach the console.
Parse parse(std::vector<const char*> args) {
  args.insert(args.begin(), "velkaron");
  Parse p;
  std::ostringstream out, err;
  p.outcome = parseGameOptions(static_cast<int>(args.size()), args.data(), p.o, out, err);
  p.out = out.str();
  p.err = err.str();
  return p;
}

}  // namespace

// Each case gives the arguments and the expected data folder, scale, fullscreen and smooth, where
// -1 means the option was not given; no arguments, or a lone "--", leaves every choice at -1.
TEST(GameOptions, EachOptionSetsItsChoice) {
  struct Case {
    std::vector<const char*> args;
    std::string data;
    int scale, fullscreen, smooth;
  } cases[] = {
      {{}, "", -1, -1, -1},
      {{"--data", "/tmp"}, "/tmp", -1, -1, -1},
      {{"--data=/"}, "/", -1, -1, -1},
      {{"--scale", "1"}, "", 1, -1, -1},
      {{"--scale=8"}, "", 8, -1, -1},
      {{"--scale", "3", "--fullscreen"}, "", 3, 1, -1},
      {{"--fullscreen", "--windowed"}, "", -1, 0, -1},  // the last one wins
      {{"--windowed"}, "", -1, 0, -1},
      {{"--smooth"}, "", -1, -1, 1},
      {{"--smooth", "--sharp"}, "", -1, -1, 0},
      {{"--", }, "", -1, -1, -1},
  };
  // Every accepted command line must let the game run and write nothing at all, on either stream.
  for (const auto& c : cases) {
    const Parse p = parse(c.args);
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
    EXPECT_TRUE(p.outcome.run);
    EXPECT_EQ(p.err, "");
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.o.data, c.data);
    EXPECT_EQ(p.o.scale, c.scale);
    EXPECT_EQ(p.o.fullscreen, c.fullscreen);
    EXPECT_EQ(p.o.smooth, c.smooth);
  }
}

// Each case names the exact first line of standard error; the usage must follow it on a line of
// its own.
TEST(GameOptions, MistakesEndWithStatus2AOneLineMessageAndTheUsage) {
  struct Case {
    std::vector<const char*> args;
    std::string message;  // the first line of standard error
  } cases[] = {
      {{"--bogus"}, "velkaron: unknown option '--bogus'"},
      {{"-x"}, "velkaron: unknown option '-x'"},
      {{"--full"}, "velkaron: unknown option '--full'"},  // no guessing from a prefix
      {{"play"}, "velkaron: unexpected argument 'play'"},
      {{"--scale"}, "velkaron: --scale needs a value (N)"},
      {{"--scale", "0"}, "velkaron: --scale: '0' is not a whole number from 1 to 8"},
      {{"--scale", "9"}, "velkaron: --scale: '9' is not a whole number from 1 to 8"},
      {{"--scale", "2.5"}, "velkaron: --scale: '2.5' is not a whole number from 1 to 8"},
      {{"--scale", "-1"}, "velkaron: --scale: '-1' is not a whole number from 1 to 8"},
      {{"--scale="}, "velkaron: --scale: '' is not a whole number from 1 to 8"},
      {{"--scale", "99999999999"}, "velkaron: --scale: '99999999999' is not a whole number from 1 to 8"},
      {{"--fullscreen=1"}, "velkaron: --fullscreen takes no value"},
      {{"--data"}, "velkaron: --data needs a value (DIR)"},
      {{"--data", "/no/such/folder"}, "velkaron: --data: '/no/such/folder' is not a folder"},
      {{"--data", "/etc/passwd"}, "velkaron: --data: '/etc/passwd' is not a folder"},
      {{"--help", "--bogus"}, "velkaron: unknown option '--bogus'"},  // a mistake wins over help
      // A recording that could not be written is refused before the game, not after it.
      {{"--record", "/no/such/folder/game.vrp"},
       "velkaron: --record: cannot write /no/such/folder/game.vrp: No such file or directory"},
      {{"--record", "/tmp"}, "velkaron: --record: cannot write /tmp: it is a folder"},
      {{"--record="}, "velkaron: --record: cannot write : No such file or directory"},
  };
  for (const auto& c : cases) {
    const Parse p = parse(c.args);
    SCOPED_TRACE(c.message);
    EXPECT_FALSE(p.outcome.run);
    EXPECT_EQ(p.outcome.status, 2);
    EXPECT_EQ(p.out, "");
    // With no newline in the text, find gives npos and substr takes the whole of it, so a message
    // without the usage still fails here on its own words.
    EXPECT_EQ(p.err.substr(0, p.err.find('\n')), c.message);
    // Searching for the newline before "usage:" makes sure the usage starts a line of its own
    // rather than being glued to the message.
    EXPECT_NE(p.err.find("\nusage: velkaron [OPTION]...\n"), std::string::npos) << p.err;
  }
}

// Trying whether the recording can be written leaves no file where there was none and an existing
// one as it was.
TEST(GameOptions, TheRecordingIsTriedWithoutATrace) {
  namespace fs = std::filesystem;
  // One file that does not exist yet and one that already holds text, both in a folder of the
  // test's own.
  const fs::path dir = fixture::makeTempDir("record");
  const std::string fresh = (dir / "fresh.vrp").string(), kept = (dir / "kept.vrp").string();
  fixture::writeText(kept, "an older recording");
  // Both must be accepted, and the option must keep the path exactly as it was given.
  for (const std::string& file : {fresh, kept}) {
    const Parse p = parse({"--record", file.c_str()});
    EXPECT_TRUE(p.outcome.run) << p.err;
    EXPECT_EQ(p.o.record, file);
  }
  // After both parses the fresh file must still be missing and the existing one must hold its text
  // unchanged.
  EXPECT_FALSE(fs::exists(fresh));
  std::ifstream in(kept);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "an older recording");
  fs::remove_all(dir);
}

// Help comes after a valid --scale 2 and still ends the parse with status 0; rfind from position 0
// checks that the output starts with the usage line.
TEST(GameOptions, HelpListsEveryOptionAndEndsWithStatus0) {
  for (const char* help : {"--help", "-h"}) {
    const Parse p = parse({"--scale", "2", help});
    EXPECT_FALSE(p.outcome.run);
    EXPECT_EQ(p.outcome.status, 0);
    EXPECT_EQ(p.err, "");
    EXPECT_EQ(p.out.rfind("usage: velkaron [OPTION]...\n", 0), 0u) << p.out;
    GameOptions o;
    // Every row of the game's option table must appear as "--name", so an option added to the
    // table without showing up in the help fails here.
    for (const auto& row : gameOptionTable(o))
      EXPECT_NE(p.out.find(std::string("--") + row.name), std::string::npos) << row.name;
    for (const char* name : {"--help", "--version", "--data DIR", "--scale N"})
      EXPECT_NE(p.out.find(name), std::string::npos) << name;
  }
}

// The output must be exactly the game's name and its version; the version must be non-empty and
// made only of digits and dots.
TEST(GameOptions, VersionNamesTheGameAndItsVersion) {
  const Parse p = parse({"--version"});
  EXPECT_FALSE(p.outcome.run);
  EXPECT_EQ(p.outcome.status, 0);
  EXPECT_EQ(p.out, std::string("VELKARON ") + programVersion() + "\n");
  const std::string v = programVersion();
  EXPECT_FALSE(v.empty());
  EXPECT_EQ(v.find_first_not_of("0123456789."), std::string::npos) << v;
}

// Positional arguments are collected into rest in order; "a.txt" goes there, and so does
// "--b.txt", because it comes after "--".
TEST(Options, PositionalArgumentsGoWhereTheProgramWantsThem) {
  std::string data;
  // A table of a single row whose setter records the value it is given and returns an empty
  // string.
  const std::vector<OptionRow> table = {{"data", 0, "DIR", "data", [&](const std::string& v) {
                                           data = v;
                                           return std::string();
                                         }}};
  const char* argv[] = {"velkaron-sim", "a.txt", "--data", "d", "--", "--b.txt"};
  std::vector<std::string> rest;
  std::ostringstream out, err;
  // The count of 6 matches the six entries of argv, the program's name included.
  const ParseOutcome o = parseOptions(6, argv, "velkaron-sim", "[SCRIPT]", table, &rest, out, err);
  EXPECT_TRUE(o.run);
  EXPECT_EQ(data, "d");
  EXPECT_EQ(rest, (std::vector<std::string>{"a.txt", "--b.txt"}));
}

// The simulator takes --data, --record and --replay through the game's own rows: the same
// values are taken and the same mistakes are refused in the same words.
TEST(Options, TheSimulatorSharesTheGamesDataAndReplayRows) {
  // The cases include an option with a bad folder and --record together with --replay in both
  // orders, so the mistakes of both rows are compared as well.
  const std::vector<std::vector<const char*>> cases = {
      {"--data", "/tmp"}, {"--record", "a.vrp"}, {"--replay", "a.vrp"},
      {"--data", "/no/such/folder"}, {"--record", "a.vrp", "--replay", "b.vrp"}, {"--replay", "b.vrp", "--record", "a.vrp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c[0]) + " " + c[1]);
    // The same arguments go once through the game's parser and once through parseOptions with the
    // rows that runOptionRows gives the simulator.
    const Parse game = parse(c);
    std::vector<const char*> args = c;
    args.insert(args.begin(), "velkaron-sim");
    GameOptions sim;
    std::vector<std::string> rest;
    std::ostringstream out, err;
    const ParseOutcome o = parseOptions(static_cast<int>(args.size()), args.data(), "velkaron-sim", "[SCRIPT]",
                                        runOptionRows(sim, "record", "replay"), &rest, out, err);
    EXPECT_EQ(o.run, game.outcome.run);
    EXPECT_EQ(o.status, game.outcome.status);
    EXPECT_EQ(sim.data, game.o.data);
    EXPECT_EQ(sim.record, game.o.record);
    EXPECT_EQ(sim.replay, game.o.replay);
    // The first error lines are compared without their program names: for example, "velkaron-sim:
    // --data: '/no/such/folder' is not a folder" and the game's line both leave ": --data: ...".
    // std::min keeps substr in range when a line is empty, as it is when the case is accepted.
    const std::string simLine = err.str().substr(0, err.str().find('\n'));
    const std::string gameLine = game.err.substr(0, game.err.find('\n'));
    EXPECT_EQ(simLine.substr(std::min(simLine.size(), std::string("velkaron-sim").size())),
              gameLine.substr(std::min(gameLine.size(), std::string("velkaron").size())));
  }
}
