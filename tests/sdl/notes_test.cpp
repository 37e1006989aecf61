// The note language of the music generator: pitches, lengths, chords, repeats, ties,
// drums, and the faults it refuses.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "audio_music.h"

using assetgen::parseNotes;

namespace {
constexpr int32_t kBar = 4 * 480;  // 4/4 at 480 ticks a quarter

struct Expect {
  int32_t tick, length, key;
};

struct Case {
  const char* text;
  bool drums;
  std::vector<Expect> notes;
  int32_t end;
};
}  // namespace

TEST(NoteLanguage, ReadsPitchesLengthsChordsRepeatsAndTies) {
  const Case cases[] = {
      // middle C upward in quarters; a note sounds 7/8 of its length by default
      {"c d e f", false, {{0, 420, 60}, {480, 420, 62}, {960, 420, 64}, {1440, 420, 65}}, 1920},
      // sharps, flats, octave commands and marks
      {"o5 c+8 d-8 e#8 > c8 < < b8", false, {{0, 210, 73}, {240, 210, 73}, {480, 210, 77}, {720, 210, 84}, {960, 210, 71}}, 1200},
      // default length, dots, rests, gate
      {"l8 q8 c c4. r16 c16.", false, {{0, 240, 60}, {240, 720, 60}, {1080, 180, 60}}, 1260},
      // a chord: all its notes start together; octave marks inside stay inside
      {"(c e >g)2 d", false, {{0, 840, 60}, {0, 840, 64}, {0, 840, 79}, {960, 420, 62}}, 1440},
      // a tie lengthens the last note; after a rest it lengthens the rest
      {"q8 c4^8 r4^4 d", false, {{0, 720, 60}, {1680, 480, 62}}, 2160},
      // repeats, nested, with the default count of two
      {"l8 [c [d]3 ]2", false,
       {{0, 210, 60}, {240, 210, 62}, {480, 210, 62}, {720, 210, 62},
        {960, 210, 60}, {1200, 210, 62}, {1440, 210, 62}, {1680, 210, 62}}, 1920},
      // triplets and velocity
      {"v50 c12 d12 e12", false, {{0, 140, 60}, {160, 140, 62}, {320, 140, 64}}, 480},
      // drums: letters are drums, strikes stay short, 'o' is the open hat
      {"(kh)8 s4 o", true, {{0, 120, 36}, {0, 120, 42}, {240, 120, 38}, {720, 120, 46}}, 1200},
      // bar lines on the bar are accepted
      {"c1 | c2 c2 |", false, {{0, 1680, 60}, {1920, 840, 60}, {2880, 840, 60}}, 3840},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const assetgen::PartNotes got = parseNotes(c.text, kBar, c.drums);
    EXPECT_EQ(got.ticks, c.end);
    ASSERT_EQ(got.notes.size(), c.notes.size());
    for (size_t i = 0; i < c.notes.size(); ++i) {
      EXPECT_EQ(got.notes[i].tick, c.notes[i].tick) << "note " << i;
      EXPECT_EQ(got.notes[i].length, c.notes[i].length) << "note " << i;
      EXPECT_EQ(got.notes[i].key, c.notes[i].key) << "note " << i;
    }
  }
  EXPECT_EQ(parseNotes("v50 c", kBar, false).notes.at(0).velocity, 50);
  EXPECT_EQ(parseNotes("c", kBar, false).notes.at(0).velocity, 100);
}

TEST(NoteLanguage, RefusesFaults) {
  const struct {
    const char* text;
    bool drums;
  } faults[] = {
      {"c4 | c4", false},    // bar line in the middle of a bar
      {"c7", false},         // a length that is no whole number of ticks
      {"[c d", false},       // repeat never closed
      {"c d]", false},       // repeat never opened
      {"(c e g", false},     // chord never closed
      {"()4", false},        // empty chord
      {"z", false},          // unknown sign
      {"o9 b+", false},      // above key 127
      {"v200 c", false},     // velocity out of range
      {"c", true},           // no such drum
      {"o4 k", false},       // drum letter in a melodic part
  };
  for (const auto& f : faults) EXPECT_THROW(parseNotes(f.text, kBar, f.drums), std::runtime_error) << f.text;
}
