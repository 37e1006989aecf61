// The frame figures of the measuring scripts: a frame longer than 30 ms is written with the time
// of its wait, of its step and of its showing, and the notes made in it (only its own).
#include <SDL.h>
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

// The value after `key` in a long_frame line.
double field(const std::string& line, const std::string& key) {
  std::istringstream in(line.substr(line.find(" " + key + " ") + key.size() + 2));
  double v = -1;
  in >> v;
  return v;
}

}  // namespace

TEST(FrameStats, WritesALongFrameWithItsStepItsShowingAndItsOwnNotes) {
  velkaron::FrameStats stats;
  stats.frameShown();                // frame 0
  stats.note("sound wave\\get.wav");  // frame 1, shown at once
  stats.frameShown();
  SDL_Delay(20);  // frame 2: a wait of 20 ms, a step of 40 ms, then a showing of 35 ms
  stats.waitEnds();
  stats.note("caption STAGE2");
  SDL_Delay(40);
  stats.presentBegins();
  SDL_Delay(35);
  stats.frameShown();
  const std::vector<std::string> lines = longFrameLines(stats);
  ASSERT_FALSE(lines.empty());
  const std::string& last = lines.back();
  EXPECT_EQ(last.rfind("long_frame 2 ", 0), 0u) << last;
  EXPECT_GE(field(last, "period_ms"), 95.0) << last;
  EXPECT_GE(field(last, "wait_ms"), 20.0) << last;
  EXPECT_GE(field(last, "step_ms"), 40.0) << last;
  EXPECT_GE(field(last, "present_ms"), 35.0) << last;
  EXPECT_NEAR(field(last, "wait_ms") + field(last, "step_ms") + field(last, "present_ms"), field(last, "period_ms"),
              0.2)
      << last;
  // The notes of frame 1 stay with frame 1 (written only if that frame was long, on a busy machine).
  EXPECT_EQ(last.substr(last.find(" notes ") + 7), "caption STAGE2") << last;
}

TEST(FrameStats, ALongFrameWithoutMarksCountsWhollyAsStep) {
  velkaron::FrameStats stats;
  stats.frameShown();
  SDL_Delay(45);
  stats.frameShown();
  const std::vector<std::string> lines = longFrameLines(stats);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(field(lines[0], "wait_ms"), 0.0) << lines[0];
  EXPECT_GE(field(lines[0], "step_ms"), 45.0) << lines[0];
  EXPECT_EQ(field(lines[0], "present_ms"), 0.0) << lines[0];
}
