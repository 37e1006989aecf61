/*
 * Drives the Simulator with text scripts and checks its exit status and the exact text it writes
 * to its output and error streams. runScript builds a new Simulator over a data folder for every
 * script, so no game state carries from one case to the next. The cases cover printing and setting
 * named values, key presses, refusals after the game has ended, screenshots, the wording of every
 * error, and the commands that a recorded run refuses.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <fstream>
#include <sstream>

#include "sim.h"
#include "support/fixture.h"

using namespace velkaron;

namespace {
// Result of one script run: the status that run returned and everything written to each of the two
// streams.
struct SimRun {
  int status;
  std::string out, err;
};
// The streams are returned as whole strings, so the tests can compare output word for word or
// search it for a message.
SimRun runScript(const std::string& dataDir, const std::string& script) {
  Simulator sim(dataDir);
  std::istringstream in(script);
  std::ostringstream out, err;
  // The tests expect 0 when every line succeeds and 2 when a line errs or is refused.
  const int status = sim.run(in, out, err);
  return {status, out.str(), err.str()};
}
}  // namespace

// tilt is set to 2.5 but printed as 2, while tekiz(5) and linez(0) keep their fractions. sefile(0)
// and Label2 are never set by the script, so their values come from the game's own loading of the
// data folder.
TEST(Simulator, SetAndPrintUseShortestNumbers) {
  const SimRun r = runScript(fixture::makeDataDir("sim"),
                          "set tekiz(5) 149.5\nset linez(0) 148.6\nset jikix 300\nset tilt 2.5\n"
                          "print tekiz(5) linez(0) jikix tilt sefile(0) Label2\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "tekiz(5)=149.5\nlinez(0)=148.6\njikix=300\ntilt=2\nsefile(0)=wave\\crash1.wav\nLabel2=SCORE\n");
}

// Each bad line must end the run with status 2 and leave the output empty. The jump case shows the
// reason: its following print never runs. Only part of each error message is matched here.
TEST(Simulator, UnknownCommandsAndNamesStopTheRun) {
  const std::string dir = fixture::makeDataDir("sim");
  const struct { const char* script; const char* message; } cases[] = {
      {"jump 3\nprint score\n", "unknown command: jump"},
      {"print nosuch\n", "unknown name nosuch"},
      {"set tekiz(20) 1\n", "index out of range"},
      {"down escape\n", "unknown key"},
      {"set jikix abc\n", "not a number"},
  };
  for (const auto& c : cases) {
    const SimRun r = runScript(dir, c.script);
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << c.script;
  }
}

// No frames command runs between the key lines and the prints, so each down or up must already be
// visible in keyx. right alone gives 1; after down left and up right it reads 0. fire reads 0
// because no fire key was pressed.
TEST(Simulator, KeysReachTheRecordBeforeTheNextFrame) {
  const SimRun r = runScript(fixture::makeDataDir("sim"), "down right\nprint keyx\ndown left\nup right\nprint keyx fire\n");
  EXPECT_EQ(r.out, "keyx=1\nkeyx=0\nfire=0\n");
}

// After close, print still answers (ended=1), but frames is refused and the run ends with status
// 2. The events log must show the score table written before the exit line.
TEST(Simulator, AfterTheEndOnlyPrintAndEventsAnswer) {
  const SimRun r = runScript(fixture::makeDataDir("sim"), "events\nclose\nprint ended\nframes 5\nevents\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("refused: frames"), std::string::npos) << r.err;
  // The close stops the music, writes the table and ends; the log says so in order.
  const size_t write = r.out.find("write score.txt\n"), exit = r.out.find("exit\n");
  EXPECT_NE(write, std::string::npos) << r.out;
  EXPECT_LT(write, exit);
  EXPECT_NE(r.out.find("ended=1\n"), std::string::npos);
}

// The screenshot is read back from disk. 600 by 510 is the expected size of the whole client area,
// checked in the BMP header.
TEST(Simulator, ShotWritesTheWholeClientArea) {
  const std::string dir = fixture::makeDataDir("sim");
  const SimRun r = runScript(dir, "shot " + dir + "/shot.bmp\n");
  EXPECT_EQ(r.status, 0) << r.err;
  std::ifstream f(dir + "/shot.bmp", std::ios::binary);
  // 26 bytes reach the end of the height field: it starts at offset 22 and is 4 bytes long.
  char head[26];
  f.read(head, 26);
  ASSERT_TRUE(f.good());
  int32_t width = 0, height = 0;  // at offsets 18 and 22, not aligned for an int32_t
  std::memcpy(&width, head + 18, 4);
  std::memcpy(&height, head + 22, 4);
  EXPECT_EQ(width, 600);
  EXPECT_EQ(height, 510);
}

// Every command's answer to a wrong line, word for word, and what the run does after it: an
// error stops the script with status 2; once the game has ended, a command other than print and
// events is refused and the script goes on, ending with status 2.
TEST(Simulator, EachCommandAnswersWrongLinesInItsOwnWords) {
  const std::string dir = fixture::makeDataDir("simwords");
  // Status and both streams are compared exactly. A change to any message's wording, or to its
  // program name and line-number prefix, therefore fails a case.
  const struct {
    const char* script;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {"# a comment\n\n  print ended # after a comment mark\r\n", 0, "ended=0\n", ""},
      {"print\nprint ended\n", 2, "", "velkaron-sim: line 1: print needs a name\n"},
      {"print ended nosuch ended\n", 2, "ended=0\n", "velkaron-sim: line 1: unknown name nosuch\n"},
      {"seed\n", 2, "", "velkaron-sim: line 1: seed needs a number\n"},
      {"down\n", 2, "", "velkaron-sim: line 1: unknown key: \n"},
      {"up escape\n", 2, "", "velkaron-sim: line 1: unknown key: escape\n"},
      {"down p\nprint paused\nup p\nprint paused\ndown 65\nprint keyx\n", 0, "paused=1\npaused=1\nkeyx=0\n", ""},
      {"frames\n", 2, "", "velkaron-sim: line 1: frames needs a count\n"},
      {"frames -1\n", 2, "", "velkaron-sim: line 1: frames needs a count\n"},
      {"set jikix\n", 2, "", "velkaron-sim: line 1: set needs a name and a value\n"},
      {"set jikix abc\n", 2, "", "velkaron-sim: line 1: not a number: abc\n"},
      {"shot\n", 2, "", "velkaron-sim: line 1: shot needs a file\n"},
      {"shot /nonexistent-folder/x.bmp\n", 2, "", "velkaron-sim: line 1: cannot write /nonexistent-folder/x.bmp\n"},
      {"click 3\n", 2, "", "velkaron-sim: line 1: click needs x and y\n"},
      {"button\n", 2, "", "velkaron-sim: line 1: button needs a name\n"},
      {"button Command2\n", 2, "", "velkaron-sim: line 1: unknown button: Command2\n"},
      {"button Form2.Command9\n", 2, "", "velkaron-sim: line 1: unknown button: Form2.Command9\n"},
      {"print Command1 Form2.shown\nbutton Form1.Command1\nprint Form2.shown\n", 0,
       "Command1=1\nForm2.shown=0\nForm2.shown=1\n", ""},
      {"jump 3\nprint ended\n", 2, "", "velkaron-sim: line 1: unknown command: jump\n"},
      {"close\njump\nframes 1\nseed 4\nprint ended\nevents\n", 2,
       "ended=1\nwindow shown\ncaption VELKARON\nmusic stop\nmusic close\nwrite score.txt\nexit\n",
       "velkaron-sim: line 2: the game has ended; refused: jump\n"
       "velkaron-sim: line 3: the game has ended; refused: frames\n"
       "velkaron-sim: line 4: the game has ended; refused: seed\n"},
      {"close Form1\nprint nosuch\nprint ended\n", 2, "", "velkaron-sim: line 2: unknown name nosuch\n"},
  };
  // Trace of the close case: the first script line ends the game. The next three are each refused
  // with their own line number, but the script goes on. print still answers ended=1, and events
  // dumps the log from window shown to exit. The refusals make the status 2.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const SimRun r = runScript(dir, c.script);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
}

// With a Recorder attached, seed and set are refused as input no player could give. Unlike a
// refusal after the end, this one stops the script: the first print answers, the refused line ends
// the run with status 2, and the last print never runs.
TEST(Simulator, ARecordedRunRefusesWhatNoPlayerCanDo) {
  const std::string dir = fixture::makeDataDir("simrecord");
  const struct { const char* line; const char* command; } cases[] = {{"seed 4", "seed"}, {"set jikix 3", "set"}};
  for (const auto& c : cases) {
    Simulator sim(dir);
    replay::Recorder recorder;
    // The recorder is attached before run, so the refusal applies from the first script line.
    sim.record(recorder);
    std::istringstream in(std::string("print ended\n") + c.line + "\nprint ended\n");
    std::ostringstream out, err;
    EXPECT_EQ(sim.run(in, out, err), 2);
    EXPECT_EQ(out.str(), "ended=0\n");
    EXPECT_EQ(err.str(), std::string("velkaron-sim: line 2: ") + c.command + " cannot be recorded: it is no player's input\n");
  }
}
