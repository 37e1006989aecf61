// Replays: the golden games of tests/replays verify frame for frame on the game's own data;
// recordings made in the simulator play back; other data, damaged and foreign files are
// refused; a playback writes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/paths.h"
#include "replay/replay.h"
#include "sim.h"
#include "support/fixture.h"
#include "support/golden.h"

using namespace velkaron;
namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces a file of a fixture folder without touching the shared file it is linked to.
void replaceFile(const std::string& dir, const std::string& gamePath, const std::string& text) {
  // Removing the host file first makes writeText create a new file, instead of writing through the
  // link into the file the fixture folders share.
  const std::string host = hostPath(dir, gamePath);
  fs::remove(host);
  fixture::writeText(host, text);
}

// Records a script in the simulator; the recording's text.
std::string record(const std::string& dataDir, const std::string& script, int* status = nullptr,
                   std::string* err = nullptr) {
  // The recorder is attached before run, so inputs are captured from the first frame; finish also
  // takes whether the game ended and its exit status.
  Simulator sim(dataDir);
  replay::Recorder rec;
  sim.record(rec);
  std::istringstream in(script);
  std::ostringstream out, errs;
  const int s = sim.run(in, out, errs);
  if (status) *status = s;
  if (err) *err = errs.str();
  return replay::toText(rec.finish(sim.game(), sim.game().ended, sim.exitStatus()));
}

struct Played {
  replay::Player::Outcome outcome;
  std::string refused;  // why the file or the data was refused, else empty
  std::vector<std::string> events;
  double rankscore0 = 0;
};

Played play(const std::string& dataDir, const std::string& text) {
  Played p;
  replay::Recording r;
  // Stops at the first refusal, first from parsing and then from checkData; a refused play keeps
  // its default outcome and runs no game.
  if (!replay::fromText(text, r, p.refused)) return p;
  replay::Player player(r);
  p.refused = player.checkData(dataDir);
  if (!p.refused.empty()) return p;
  Simulator sim(dataDir);
  // The game takes its inputs from the player instead of from the simulator's keyboard.
  sim.game().replay = &player;
  p.outcome = player.play(sim.game());
  p.events = sim.platform().events;
  p.rankscore0 = sim.game().rankscore[0];
  return p;
}

// The text with the check line made to fit again, as an editor that knows the format would.
std::string resealed(std::string text) {
  // Cuts from the last check line to the end, hashes what is left and appends a check line of 16
  // lowercase hex digits, so an edited recording passes the integrity check and the error the test
  // is after can come up.
  text = text.substr(0, text.rfind("check "));
  replay::Digest d;
  d.bytes(text.data(), text.size());
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(d.h));
  return text + "check " + hex + "\n";
}

// The frame counts add up to 2+3+120+200+77 = 402, the end frame the recordings below reach.
const char* const kScript =
    "down space\nframes 2\nup space\nframes 3\ndown space\ndown right\nframes 120\nup right\n"
    "down left\ndown up\nframes 200\nup left\nup up\nframes 77\n";

}  // namespace

class GoldenReplay : public ::testing::TestWithParam<const char*> {};

// Each golden game plays to its end with every digest equal: any change that alters play
// shows up here as the frame where it parted.
TEST_P(GoldenReplay, VerifiesOnTheGamesOwnData) {
  const std::string file = fixture::goldenFile(GetParam());
  const Played p = play(fixture::realDataDir(), readAll(file));
  ASSERT_EQ(p.refused, "") << file;
  EXPECT_EQ(p.outcome.kind, replay::Player::Outcome::Kind::Verified) << p.outcome.message;
  EXPECT_EQ(p.outcome.status, 0);
}

// One test per name in kGoldenReplays, each named by goldenTestName.
INSTANTIATE_TEST_SUITE_P(Games, GoldenReplay, ::testing::ValuesIn(fixture::kGoldenReplays), fixture::goldenTestName);

TEST(Replay, ASimulatorRecordingVerifiesAndEndsWhereTheRecordingEnded) {
  const std::string dir = fixture::makeDataDir("replay");
  const std::string text = record(dir, kScript);
  replay::Recording r;
  std::string error;
  ASSERT_TRUE(replay::fromText(text, r, error)) << error;
  // No close in the script, so the recording did not end by exiting.
  EXPECT_EQ(r.end, 402);
  EXPECT_FALSE(r.exited);
  // Parsing and writing again must give the same bytes, so a recording's text has one canonical
  // form.
  EXPECT_EQ(replay::toText(r), text);  // read and written again, the same bytes
  const Played p = play(dir, text);
  EXPECT_EQ(p.outcome.message, "replay verified 402 frames");
}

TEST(Replay, AnInputMovedToAnotherFrameDivergesAtTheNextDigest) {
  const std::string dir = fixture::makeDataDir("replay");
  std::string text = record(dir, kScript);
  // The newlines on both sides make the search match only the whole line; frame 5 is 2+3, where
  // the script presses right.
  const size_t at = text.find("\n5 down right\n");
  ASSERT_NE(at, std::string::npos) << text;
  // 14 is the length of the line with both newlines; the right arrow now comes two frames later.
  text.replace(at, 14, "\n7 down right\n");
  const Played p = play(dir, resealed(text));
  EXPECT_EQ(p.outcome.kind, replay::Player::Outcome::Kind::Diverged);
  EXPECT_EQ(p.outcome.message, "replay diverged at frame 50");
  // A divergence ends with status 3, while a verified replay ends with 0.
  EXPECT_EQ(p.outcome.status, 3);
}

// Every key of the game is written by its name and read back as that key; a key the game does
// not look at is not recorded.
TEST(Replay, EveryKeyOfTheGameIsWrittenByItsNameAndReadBack) {
  replay::Recording r;
  r.end = 10;
  // The first push keeps Entry's default kind, which the lines checked below show is written as
  // down; the second is the same key released.
  for (const KeyName& k : kKeyNames) {
    replay::Entry e;
    e.frame = 3;
    e.key = k.key;
    r.entries.push_back(e);
    e.kind = replay::Entry::Kind::KeyUp;
    r.entries.push_back(e);
  }
  const std::string text = replay::toText(r);
  replay::Recording back;
  std::string error;
  ASSERT_TRUE(replay::fromText(text, back, error)) << error;
  // Same count, and each entry keeps its key and kind in order.
  ASSERT_EQ(back.entries.size(), r.entries.size());
  for (size_t k = 0; k < r.entries.size(); ++k) {
    EXPECT_EQ(back.entries[k].key, r.entries[k].key) << k;
    EXPECT_EQ(back.entries[k].kind, r.entries[k].kind) << k;
  }
  for (const char* line : {"3 down space\n", "3 up left\n", "3 down up\n", "3 up right\n", "3 down down\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;

  replay::Recorder rec;
  InputEvent other;
  other.kind = InputEvent::Kind::KeyDown;
  other.key = 65;  // A
  // Key 65 is dropped and kDown is kept, so the finished recording holds one entry.
  rec.note(other);
  other.key = kDown;
  rec.note(other);
  Game g;
  HeadlessPlatform p;
  g.platform = &p;
  const replay::Recording& noted = rec.finish(g, false, 0);
  ASSERT_EQ(noted.entries.size(), 1u);
  EXPECT_EQ(noted.entries[0].key, kDown);
}

TEST(Replay, ChangedStageDataOrEndingTextIsRefused) {
  const std::string dir = fixture::makeDataDir("replay");
  const std::string text = record(dir, kScript);
  // Game paths use backslashes. Appending a line changes one file in a fresh copy of the data, so
  // checkData must refuse the recording.
  for (const char* file : {"stage4\\stage.txt", "boss\\ending.txt"}) {
    const std::string other = fixture::makeDataDir("replay-other");
    replaceFile(other, file, readAll(hostPath(other, file)) + "0\r\n");
    const Played p = play(other, text);
    EXPECT_NE(p.refused.find("other game data"), std::string::npos) << file << ": " << p.refused;
  }
}

TEST(Replay, DamagedTruncatedAndForeignFilesAreRefusedWithTheirReason) {
  const std::string text = record(fixture::makeDataDir("replay"), kScript);
  std::string flipped = text;
  // Turns "up right" into "up light" without resealing, so the check line no longer fits.
  flipped[flipped.find("up right") + 3] = 'l';
  std::string badLine = text;
  badLine.replace(badLine.find("up right"), 8, "up sideways");
  const struct {
    const char* name;
    std::string bytes;
    const char* reason;
  } cases[] = {
      {"empty", "", "not a VELKARON replay"},
      {"a picture", "BM\x36\x10\0\0\0\0", "not a VELKARON replay"},
      {"a script", "down space\nframes 3\n", "not a VELKARON replay"},
      {"a newer format", "VELKARON replay 2\ngame 9\n", "replay format 2; this game reads format 1"},
      {"cut short", text.substr(0, text.size() / 2), "truncated"},
      {"without its end", text.substr(0, text.find("end ")), "truncated"},
      {"a changed letter", flipped, "does not match"},
      {"an unknown key, resealed", resealed(badLine), "unknown key sideways"},
      {"an input after the end, resealed", resealed(text.substr(0, text.rfind("check ")) + "3 down space\n"), "text after the end line"},
      {"no end line, resealed", resealed(text.substr(0, text.find("end ")) + "check 0\n"), "no end line"},
  };
  // Every case must fail to parse, with an error that contains its reason.
  for (const auto& c : cases) {
    replay::Recording r;
    std::string error;
    EXPECT_FALSE(replay::fromText(c.bytes, r, error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST(Replay, WindowsLineEndsReadTheSame) {
  const std::string text = record(fixture::makeDataDir("replay"), kScript);
  std::string crlf;
  // Every LF becomes CR LF; both texts must parse to recordings that write back to the same bytes.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  replay::Recording a, b;
  std::string error;
  ASSERT_TRUE(replay::fromText(text, a, error)) << error;
  ASSERT_TRUE(replay::fromText(crlf, b, error)) << error;
  EXPECT_EQ(replay::toText(a), replay::toText(b));
}

TEST(Replay, APlaybackUsesTheRecordedTableAndWritesNothing) {
  const std::string dir = fixture::makeDataDir("replay");
  // The recording ends by closing the window, which writes the table when a player does it.
  const std::string text = record(dir, std::string(kScript) + "close\n");
  std::string table;
  // Ten rows topped by 500. The playback's first rank must show 10000, the recording's table, and
  // the file on disk must keep its bytes.
  for (int r = 0; r < 10; ++r) table += std::to_string(500 - 10 * r) + ",3,3,27,27,27,27,27,27,27,27\r\n";
  replaceFile(dir, "score.txt", table);
  const Played p = play(dir, text);
  EXPECT_EQ(p.outcome.message, "replay verified 402 frames");
  EXPECT_EQ(p.rankscore0, 10000);  // the recording's table, not the file's
  EXPECT_EQ(readAll(hostPath(dir, "score.txt")), table);
  EXPECT_NE(std::find(p.events.begin(), p.events.end(), "write score.txt skipped (replay)"), p.events.end());
}

TEST(Replay, SetAndSeedCannotBeRecorded) {
  // While recording, the simulator refuses these commands with status 2 and an error.
  for (const char* line : {"set jikix 100\n", "seed 5\n"}) {
    int status = 0;
    std::string err;
    record(fixture::makeDataDir("replay"), std::string("frames 3\n") + line + "frames 3\n", &status, &err);
    EXPECT_EQ(status, 2) << line;
    EXPECT_NE(err.find("cannot be recorded"), std::string::npos) << err;
  }
}

TEST(Replay, InfoWindowPressesAndTheClosePlayBack) {
  const std::string dir = fixture::makeDataDir("replay");
  const std::string text = record(dir,
                                  "frames 5\nbutton Command1\nframes 5\nbutton Form2.Command2\nframes 3\n"
                                  "click 300 200\nframes 3\nclose Form2\nframes 60\nclose\n");
  // Commands land on frames 5, 10, 13 and 16 from the counts 5+5+3+3; the final close exits at
  // frame 76 = 16+60 with status 0.
  EXPECT_NE(text.find("5 button Command1\n10 button Form2.Command2\n13 click 300 200\n16 close Form2\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("end 76 exit 0 digest"), std::string::npos) << text;
  EXPECT_EQ(play(dir, text).outcome.message, "replay verified 76 frames");
}

TEST(Replay, PausesAreRecordedInTheirFramesAndHoldThePlayBackAsLong) {
  const std::string dir = fixture::makeDataDir("replay");
  const std::string script =
      "frames 5\ndown space\nframes 3\nup space\nframes 60\ndown p\nup p\nframes 40\ndown p\nup p\nframes 100\n";
  const std::string text = record(dir, script);
  // The first P comes at 5+3+60 = 68, the second 40 frames later at 108; the whole script is 208
  // frames.
  EXPECT_NE(text.find("\n68 pause\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n108 pause\n"), std::string::npos) << text;
  EXPECT_EQ(play(dir, text).outcome.message, "replay verified 208 frames");
  // Without the pauses the game runs in the frames the player held it: the playback parts.
  std::string unpaused = text;
  for (const char* line : {"68 pause\n", "108 pause\n"}) unpaused.erase(unpaused.find(line), std::strlen(line));
  EXPECT_EQ(play(dir, resealed(unpaused)).outcome.kind, replay::Player::Outcome::Kind::Diverged);
}

// A viewer who presses P once a second of the playback has gone by, and again two seconds later.
struct Viewer : HeadlessPlatform {
  struct Pressing : HeadlessWindow {
    using HeadlessWindow::HeadlessWindow;
    int presses = 0;
    bool pollEvent(InputEvent& ev) override {
      const uint32_t at[2] = {1000, 3000};
      // at is indexed by presses, so the second pause can come only after the first; after two
      // presses every event comes from the headless window.
      if (presses < 2 && w_.clock >= at[presses]) {
        ev = InputEvent{};
        ev.kind = InputEvent::Kind::Pause;
        ++presses;
        return true;
      }
      return HeadlessWindow::pollEvent(ev);
    }
  } keys{*this};
  // The platform's window points at the pressing window, so the game polls it for input.
  Viewer() { window = &keys; }
};

TEST(Replay, TheViewersPHoldsThePlaybackWhichThenGoesOnAndVerifies) {
  const std::string dir = fixture::makeDataDir("replay");
  replay::Recording r;
  std::string error;
  ASSERT_TRUE(replay::fromText(record(dir, kScript), r, error)) << error;
  replay::Player player(r);
  Viewer viewer;
  Game g;
  g.platform = &viewer;
  g.dataDir = dir;
  g.replay = &player;
  const replay::Player::Outcome o = player.play(g);
  EXPECT_EQ(o.message, "replay verified 402 frames");
  EXPECT_EQ(viewer.keys.presses, 2);
  // 402 frames at 20 ms give 8040 ms; the two seconds between presses at 1000 and 3000, with 100
  // ms of slack, add the 1900.
  EXPECT_GE(viewer.clock, 402u * 20 + 1900) << "the two seconds of the hold pass on the clock, not in the game";
  EXPECT_FALSE(g.paused);
  // Two presses make one pause and one resume, so the game ends the playback unpaused.
  EXPECT_EQ(std::count(viewer.events.begin(), viewer.events.end(), "pause"), 1);
  EXPECT_EQ(std::count(viewer.events.begin(), viewer.events.end(), "resume"), 1);
}
