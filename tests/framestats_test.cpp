// The frame figures of the measuring scripts: a frame longer than 30 ms is written with the time
// of its wait, of its step and of its showing, and the notes made in it (only its own).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/framestats.h"

namespace {

std::vector<std::string> longFrameLines(const velkaron::FrameStats& stats) {
  const std::string file = testing::TempDir() + "framestats_test.txt";
  EXPECT_TRUE(stats.write(file));
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("long_frame ", 0) == 0) lines.push_back(line);
  std::remove(file.c_str());
  return lines;
}

// A clock of counts of a microsecond that moves only when the test says so.
struct TestClock {
  uint64_t now = 1000000;
  velkaron::FrameStats::Clock clock() {
    return {[this] { return now; }, 1000000};
  }
  void advanceMs(double ms) { now += static_cast<uint64_t>(ms * 1000); }
};

// The value after `key` in a long_frame line.
double field(const std::string& line, const std::string& key) {
  std::istringstream in(line.substr(line.find(" " + key + " ") + key.size() + 2));
  double v = -1;
  in >> v;
  return v;
}

}  // namespace

TEST(FrameStats, WritesALongFrameWithItsStepItsShowingAndItsOwnNotes) {
  TestClock t;
  velkaron::FrameStats stats(t.clock());
  t.advanceMs(7);
  stats.frameShown();                // frame 0
  stats.note("sound wave\\get.wav");  // frame 1, shown 20 ms later
  t.advanceMs(20);
  stats.frameShown();
  t.advanceMs(20);  // frame 2: a wait of 20 ms, a step of 40 ms, then a showing of 35 ms
  stats.waitEnds();
  stats.note("caption STAGE2");
  t.advanceMs(40);
  stats.presentBegins();
  t.advanceMs(35);
  stats.frameShown();
  const std::vector<std::string> lines = longFrameLines(stats);
  ASSERT_EQ(lines.size(), 1u);  // frame 1 took 20 ms: not long
  const std::string& last = lines.back();
  EXPECT_EQ(last.rfind("long_frame 2 ", 0), 0u) << last;
  EXPECT_EQ(field(last, "at_ms"), 122.0) << last;
  EXPECT_EQ(field(last, "period_ms"), 95.0) << last;
  EXPECT_EQ(field(last, "wait_ms"), 20.0) << last;
  EXPECT_EQ(field(last, "step_ms"), 40.0) << last;
  EXPECT_EQ(field(last, "present_ms"), 35.0) << last;
  // The notes of frame 1 stay with frame 1.
  EXPECT_EQ(last.substr(last.find(" notes ") + 7), "caption STAGE2") << last;
}

TEST(FrameStats, ALongFrameWithoutMarksCountsWhollyAsStep) {
  TestClock t;
  velkaron::FrameStats stats(t.clock());
  stats.frameShown();
  t.advanceMs(45);
  stats.frameShown();
  const std::vector<std::string> lines = longFrameLines(stats);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(field(lines[0], "wait_ms"), 0.0) << lines[0];
  EXPECT_EQ(field(lines[0], "step_ms"), 45.0) << lines[0];
  EXPECT_EQ(field(lines[0], "present_ms"), 0.0) << lines[0];
}
