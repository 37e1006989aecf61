#include <gtest/gtest.h>

#include <cstring>

#include <fstream>
#include <sstream>

#include "sim.h"
#include "support/fixture.h"

using namespace velkaron;

namespace {
struct SimRun {
  int status;
  std::string out, err;
};
SimRun runScript(const std::string& dataDir, const std::string& script) {
  Simulator sim(dataDir);
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = sim.run(in, out, err);
  return {status, out.str(), err.str()};
}
}  // namespace

TEST(Simulator, SetAndPrintUseShortestNumbers) {
  const SimRun r = runScript(fixture::makeDataDir("sim"),
                          "set tekiz(5) 149.5\nset linez(0) 148.6\nset jikix 300\nset tilt 2.5\n"
                          "print tekiz(5) linez(0) jikix tilt sefile(0) Label2\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "tekiz(5)=149.5\nlinez(0)=148.6\njikix=300\ntilt=2\nsefile(0)=wave\\crash1.wav\nLabel2=SCORE\n");
}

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

TEST(Simulator, KeysReachTheRecordBeforeTheNextFrame) {
  const SimRun r = runScript(fixture::makeDataDir("sim"), "down right\nprint keyx\ndown left\nup right\nprint keyx fire\n");
  EXPECT_EQ(r.out, "keyx=1\nkeyx=0\nfire=0\n");
}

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

TEST(Simulator, ShotWritesTheWholeClientArea) {
  const std::string dir = fixture::makeDataDir("sim");
  const SimRun r = runScript(dir, "shot " + dir + "/shot.bmp\n");
  EXPECT_EQ(r.status, 0) << r.err;
  std::ifstream f(dir + "/shot.bmp", std::ios::binary);
  char head[26];
  f.read(head, 26);
  ASSERT_TRUE(f.good());
  int32_t width = 0, height = 0;  // at offsets 18 and 22, not aligned for an int32_t
  std::memcpy(&width, head + 18, 4);
  std::memcpy(&height, head + 22, 4);
  EXPECT_EQ(width, 600);
  EXPECT_EQ(height, 510);
}
