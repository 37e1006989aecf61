// The tracks rendered once by the media generator: a rendering holds one pass of its track,
// ending where the synthesiser's player begins the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio_render.h"

namespace {

// A MIDI file of one track: a tempo of 120 bpm, two quarter notes and the end of the track a
// half note after them (two seconds); `extraTicks` moves the end later.
std::vector<unsigned char> shortTune(int extraTicks = 0) {
  const int endDelta = 0x3C0 + extraTicks;  // a half note is 960 ticks at 480 a quarter
  std::vector<unsigned char> events = {0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, 0, 0xC0, 0,
                                       0, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 64,
                                       0, 0x90, 64, 100, 0x83, 0x60, 0x80, 64, 64};
  events.push_back(static_cast<unsigned char>(0x80 | (endDelta >> 7)));
  events.push_back(static_cast<unsigned char>(endDelta & 0x7F));
  events.insert(events.end(), {0xFF, 0x2F, 0});
  std::vector<unsigned char> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0,
                                     static_cast<unsigned char>(events.size())};
  for (unsigned char b : events) file.push_back(b);
  return file;
}

}  // namespace

TEST(Rendering, OnePassEndsWithinOneBlockAfterTheEndOfTheTrack) {
  const std::string soundFont = assetgen::renderingSoundFont();
  struct Case {
    int extraTicks;
    double seconds;  // where the track ends
  };
  for (const Case c : {Case{0, 2.0}, Case{480, 2.5}, Case{7, 2.0 + 7 / 960.0}}) {
    SCOPED_TRACE(c.seconds);
    const std::vector<float> pass = assetgen::renderTrack("short.mid", shortTune(c.extraTicks), soundFont);
    ASSERT_EQ(pass.size() % 2, 0u);
    const double frames = pass.size() / 2.0, end = c.seconds * 44100;
    // The player reads its events every 64 frames, counting time in whole milliseconds and
    // rounding it to the nearest tick, and loops on the first block that reaches the end.
    EXPECT_GE(frames, end - 44.1 - 1);
    EXPECT_LT(frames, end + 64);
    EXPECT_EQ(pass.size() / 2 % 64, 0u);
    float peak = 0;
    for (float v : pass) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f) << "the notes sound";
    EXPECT_LT(peak, 1.0f) << "full music volume stays under full scale";
  }
}
