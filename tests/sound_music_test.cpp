// The music control: the track table, a failed play, music switched off, and the loop.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/paths.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "support/fixture.h"
#include "support/media.h"

using namespace velkaron;
using fixture::HeadlessGame;

namespace {

// Log lines of the two boxes a failed track shows. kNoBgm comes first and kNoReason follows it.
const char* const kNoBgm = "msgbox VELKARON|この環境ではBGMがなりません。 (Music cannot play here.)";
const char* const kNoReason = "msgbox VELKARON|原因はわかりません。 (The cause is not known.)";

// Keeps only music commands and boxes from the platform log, in their order, so the tests can
// compare exact sequences.
std::vector<std::string> musicLines(const HeadlessGame& h) {
  std::vector<std::string> out;
  for (const auto& e : h.platform.events)
    if (e.rfind("music ", 0) == 0 || e.rfind("msgbox ", 0) == 0) out.push_back(e);
  return out;
}
// leaveOut is passed to addTracks. The missing-track test uses it to leave music3.mid out.
std::string withTracks(const std::string& tag, const std::string& leaveOut = "") {
  const std::string d = fixture::makeDataDir(tag);
  fixture::addTracks(d, leaveOut);
  return d;
}
// mstart takes its track number from g.b, so b is set first. Traced in these tests: 4 opens
// music1.mid, 6 opens music3.mid and 0 opens musicb.mid.
void startTrack(Game& g, double track) {
  g.b = track;
  mstart(g);
}

}  // namespace

// b is set to stage + 3, so stage 1 gives 4 and music1.mid, stage 3 gives 6 and music3.mid, and
// stage 7 gives 10 and musicbb.mid, never musicb.mid.
TEST(Music, EachStageBannerEndStartsItsTrackAndStage7TheLastBossTrack) {
  fixture::RemoveAtEnd data(withTracks("mu-table"));
  HeadlessGame h(data.dir);
  struct Case { int stage; const char* file; };
  const Case cases[] = {{1, "midi\\music1.mid"}, {3, "midi\\music3.mid"}, {6, "midi\\music6.mid"},
                        {7, "midi\\musicbb.mid"}};
  for (const Case& c : cases) {
    h.platform.events.clear();
    h.g.stage = c.stage;
    h.g.b = h.g.stage + 3;  // what main does when the banner ends
    // Together the two calls must log a close, the open of the stage's file and two plays, leaving
    // music playing.
    mmstart(h.g);
    mstart(h.g);
    const std::vector<std::string> want = {"music close", std::string("music open ") + c.file, "music play",
                                           "music play"};
    EXPECT_EQ(musicLines(h), want) << "stage " << c.stage;
    EXPECT_TRUE(h.platform.musicPlaying);
  }
  EXPECT_FALSE(h.logged("music open midi\\musicb.mid")) << "stage 7 never takes track 10";
}

// The open of the missing file is still logged along with both plays. Then come the two boxes, and
// bgmok becomes 1, which silences every later music call until the test sets it back to 0.
TEST(Music, AMissingTrackShowsTwoBoxesOnceAndSilencesMusicUntilSwitchedOnAgain) {
  fixture::RemoveAtEnd data(withTracks("mu-missing", "midi\\music3.mid"));
  HeadlessGame h(data.dir);
  h.platform.events.clear();
  startTrack(h.g, 6);  // the end of stage 3's banner
  const std::vector<std::string> want = {"music close", "music open midi\\music3.mid", "music play", "music play",
                                         kNoBgm, kNoReason};
  EXPECT_EQ(musicLines(h), want);
  EXPECT_EQ(h.g.bgmok, 1);

  // From now on no music command at all: not the loop, not a stop, not the next track.
  h.platform.events.clear();
  mplaying(h.g);
  smusic(h.g);
  startTrack(h.g, 0);  // the boss fight
  mplaying(h.g);
  EXPECT_TRUE(musicLines(h).empty());

  // The player switches music on again: the next track plays.
  h.g.bgmok = 0;
  startTrack(h.g, 0);
  EXPECT_TRUE(h.logged("music open midi\\musicb.mid"));
  EXPECT_TRUE(h.platform.musicPlaying);
  EXPECT_EQ(h.g.bgmok, 0);
  // ... and the missing track fails again with its two boxes.
  h.platform.events.clear();
  startTrack(h.g, 6);
  EXPECT_EQ(h.countLogged(kNoBgm), 1);
  EXPECT_EQ(h.countLogged(kNoReason), 1);
  EXPECT_EQ(h.g.bgmok, 1);
}

// A file that is not a valid MIDI and a good file with no device end the same way: both boxes
// once, bgmok 1, and nothing playing.
TEST(Music, ABrokenTrackOrNoSoundDeviceFailsTheSameWay) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool device;
  };
  const std::vector<uint8_t> good = fixture::tinyMidi();
  std::vector<uint8_t> noEnd(good.begin(), good.end() - 5);  // loses its end-of-track
  // Offset 21 is the byte the track-length case patches. Setting it to the count of bytes after it
  // keeps the stated length true for the shortened file, so only the missing end-of-track is at
  // fault.
  noEnd[21] = static_cast<uint8_t>(noEnd.size() - 22);
  const Case cases[] = {{"not a MIDI file", {'M', 'T', 'h', 'd', 'x'}, true},
                        {"cut off in its track", std::vector<uint8_t>(good.begin(), good.end() - 10), true},
                        {"a track without its end", noEnd, true},
                        {"a good file, but no sound device", good, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::RemoveAtEnd data(withTracks("mu-broken"));
    const std::string& d = data.dir;
    fixture::writeBytes(hostPath(d, "midi\\music1.mid"), c.bytes);
    HeadlessGame h(d, false);
    h.platform.soundDevice = c.device;
    Form_Load(h.g);
    h.platform.events.clear();
    startTrack(h.g, 4);
    EXPECT_EQ(h.countLogged(kNoBgm), 1);
    EXPECT_EQ(h.countLogged(kNoReason), 1);
    EXPECT_EQ(h.g.bgmok, 1);
    EXPECT_FALSE(h.platform.musicPlaying);
  }
}

// With bgmok 1 not one music line is logged from the start of a track to unload. With 0 the full
// sequence runs, ending in a restart, two stops and a close. Either way the score table is
// written.
TEST(Music, SwitchedOffNoCommandIsSentNotEvenOnClosing) {
  for (int off : {0, 1}) {
    fixture::RemoveAtEnd data(withTracks("mu-off"));
    HeadlessGame h(data.dir);
    h.g.bgmok = off;
    h.platform.events.clear();
    startTrack(h.g, 4);
    mplaying(h.g);
    // Marking the track as ended makes the next mplaying log a restart.
    h.platform.musicPlaying = false;
    mplaying(h.g);
    smusic(h.g);
    // Form_Unload ends the program by throwing ProgramEnd; it is caught so the log can be checked
    // afterwards.
    try {
      Form_Unload(h.g);
    } catch (const ProgramEnd&) {
    }
    EXPECT_TRUE(h.logged("write score.txt")) << "the ranking is written either way";
    const std::vector<std::string> lines = musicLines(h);
    if (off) {
      EXPECT_TRUE(lines.empty());
    } else {
      const std::vector<std::string> want = {"music close", "music open midi\\music1.mid", "music play", "music play",
                                             "music restart", "music stop", "music stop", "music close"};
      EXPECT_EQ(lines, want);
    }
  }
}

TEST(Music, ATrackThatEndsStartsAgainInTheNextFrameThatPolls) {
  fixture::RemoveAtEnd data(withTracks("mu-loop"));
  HeadlessGame h(data.dir);
  startTrack(h.g, 4);
  h.platform.events.clear();
  for (int frame = 0; frame < 3; ++frame) mplaying(h.g);
  EXPECT_TRUE(musicLines(h).empty()) << "a playing track is left alone";

  h.platform.musicPlaying = false;  // the track reaches its end
  mplaying(h.g);
  EXPECT_EQ(musicLines(h), std::vector<std::string>{"music restart"});
  EXPECT_TRUE(h.platform.musicPlaying);
  EXPECT_TRUE(h.platform.musicOpened) << "the same track, not opened anew";
  // The restart set musicPlaying again, so this poll logs nothing more.
  mplaying(h.g);
  EXPECT_EQ(h.countLogged("music restart"), 1);
}

// smusic only stops: the track stays open, and the next mstart ends by logging a play.
TEST(Music, AStopLeavesTheTrackOpenAndTheNextTrackReplacesIt) {
  fixture::RemoveAtEnd data(withTracks("mu-stop"));
  HeadlessGame h(data.dir);
  startTrack(h.g, 4);
  smusic(h.g);
  EXPECT_FALSE(h.platform.musicPlaying);
  EXPECT_TRUE(h.platform.musicOpened);
  startTrack(h.g, 0);
  EXPECT_TRUE(h.platform.musicPlaying);
  EXPECT_EQ(h.platform.events.back(), "music play");
}

// checkMidiFile must return true with an empty error for a good file, and false with a message
// otherwise. Most cases patch single bytes of the tiny tune.
TEST(MidiCheck, AcceptsWellFormedFilesAndRefusesBrokenOnes) {
  const std::vector<uint8_t> good = fixture::tinyMidi();
  // Copies the good file and overwrites one byte, leaving every other byte as it was.
  auto patched = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> v = good;
    v[at] = value;
    return v;
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool ok;
  };
  std::vector<uint8_t> twoTracksClaimed = patched(11, 2);
  std::vector<uint8_t> noEnd(good.begin(), good.end() - 5);  // the last note-off, then nothing
  noEnd[21] = static_cast<uint8_t>(noEnd.size() - 22);
  std::vector<uint8_t> withChunk = good;  // an unknown chunk after the track is skipped
  // Appends an unknown chunk: a four-letter id, a length field whose last byte is 2, and two bytes
  // of content.
  for (uint8_t c : {uint8_t('X'), uint8_t('Y'), uint8_t('Z'), uint8_t('W'), uint8_t(0), uint8_t(0), uint8_t(0), uint8_t(2), uint8_t(1), uint8_t(2)}) withChunk.push_back(c);
  const Case cases[] = {
      {"the tiny tune", good, true},
      {"an unknown chunk after the track", withChunk, true},
      {"empty", {}, false},
      {"a track without its end-of-track", noEnd, false},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 14), false},
      {"format 3", patched(9, 3), false},
      {"division 0", [&] { auto v = patched(12, 0); v[13] = 0; return v; }(), false},
      {"more tracks claimed than present", twoTracksClaimed, false},
      {"a data byte with its top bit set", patched(34, 0xBC), false},
      {"track length past the end of the file", patched(21, 0xFF), false},
  };
  fixture::RemoveAtEnd data(fixture::makeTempDir("midicheck"));
  const std::string& d = data.dir;
  // The same path is rewritten for each case, so each check reads only that case's bytes.
  for (const Case& c : cases) {
    const std::string f = d + "/t.mid";
    fixture::writeBytes(f, c.bytes);
    std::string error;
    EXPECT_EQ(checkMidiFile(f, error), c.ok) << c.what;
    EXPECT_EQ(error.empty(), c.ok) << c.what << ": " << error;
  }
  std::string error;
  // A file that does not exist fails with an error containing "Couldn't open".
  EXPECT_FALSE(checkMidiFile(d + "/none.mid", error));
  EXPECT_NE(error.find("Couldn't open"), std::string::npos);
}
