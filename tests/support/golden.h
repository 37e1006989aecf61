// The golden replays of tests/replays, for the tests that play them.
#pragma once
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "replay/replay.h"

namespace velkaron::fixture {

inline const char* const kGoldenReplays[] = {"menus", "whole-game"};

inline std::string goldenFile(const std::string& name) {
  return std::string(VELKARON_SOURCE_DIR) + "/tests/replays/" + name + ".vrp";
}

// A golden replay read and checked, for a test that plays it itself.
inline replay::Recording goldenRecording(const std::string& name) {
  std::ifstream in(goldenFile(name), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  replay::Recording r;
  std::string error;
  EXPECT_TRUE(replay::fromText(s.str(), r, error)) << error;
  return r;
}

// A test's name for a golden replay: "whole_game".
inline std::string goldenTestName(const ::testing::TestParamInfo<const char*>& info) {
  std::string n = info.param;
  for (char& c : n)
    if (c == '-') c = '_';
  return n;
}

}  // namespace velkaron::fixture
