// Bad media in place of the good: a truncated, empty, wrongly sized, garbage or missing picture (or a folder of its name,
// the good file with 100 MB of junk after it, a link to /dev/zero or a named pipe no one writes into),
// effect, track, stage file, score file or ending text. Each case takes one data folder through
// the same tour (start-up, stage 1, 120 play frames holding Space, the last boss's stage, the
// ending, the ranking) and checks how it ends: the error box and the end of the program where a
// picture or a data file cannot be used, a warning at every play of a broken effect, silence for
// a missing one, the two music boxes for a broken track, and otherwise a game that plays on.
// Undersized pictures are drawn from as usual; in the sanitizer build (scripts/sanitize.sh) any
// read outside a picture fails this test.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bosses/bosses.h"
#include "frontend/frontend.h"
#include "platform/paths.h"
#include "play/play.h"
#include "shell/shell.h"
#include "support/fixture.h"
#include "support/media.h"

using namespace velkaron;

namespace {

// A short 16-bit mono WAV (a rising saw); `dataSize` is what the data chunk's header claims.
std::string wav(uint32_t samples, uint32_t dataSize) {
  std::vector<int16_t> saw(samples);
  for (uint32_t k = 0; k < samples; ++k) saw[k] = static_cast<int16_t>(static_cast<uint16_t>(k * 700));
  return fixture::wavFile(saw, dataSize);
}

// A MIDI file of one track holding one note; `tracks` is what the header claims.
std::string midi(int tracks) {
  const std::string track("\x00\x90\x3C\x40\x60\x80\x3C\x00\x00\xFF\x2F\x00", 12);
  return std::string("MThd\0\0\0\6\0\1", 10) + static_cast<char>(0) + static_cast<char>(tracks) +
         std::string("\0\x60MTrk\0\0\0\x0C", 10) + track;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string garbage(size_t size) {
  std::string s;
  uint32_t v = 12345;
  for (size_t k = 0; k < size; ++k) {
    v = v * 1103515245u + 12345u;
    s += static_cast<char>(v >> 16);
  }
  return s;
}

const char* const kTracks[] = {"musicb", "music1", "music2", "music3", "music4", "music5", "music6",
                               "musice", "ending", "musicbb"};

// The fixture's data folder with every effect and track in good order.
std::string goodDataDir() {
  const std::string d = fixture::makeDataDir("badmedia");
  fixture::addEffects(d, wav(64, 128));
  for (const char* t : kTracks) fixture::writeText(hostPath(d, std::string("midi\\") + t + ".mid"), midi(1));
  return d;
}

enum class Damage { None, Truncated, Empty, WrongSize, Garbage, Missing, Folder, Junk, DevZero, Pipe };
enum class Step { StartUp, Stage1, Play, Stage7, Ending, Ranking, Done };
const char* const kStepNames[] = {"start-up", "stage 1", "play", "stage 7", "ending", "ranking", "done"};

// Replaces `gamePath` in `dir` by its damaged form.
void damage(const std::string& dir, const std::string& gamePath, Damage how) {
  const std::string host = hostPath(dir, gamePath);
  const std::string good = readFile(host);
  const bool picture = gamePath.find(".bmp") != std::string::npos || gamePath.find(".end") != std::string::npos;
  const bool text = gamePath.find(".txt") != std::string::npos;
  switch (how) {
    case Damage::None: return;
    case Damage::Truncated: fixture::writeText(host, good.substr(0, good.size() * 6 / 10)); return;
    case Damage::Empty: fixture::writeText(host, ""); return;
    case Damage::Garbage: fixture::writeText(host, garbage(good.size())); return;
    case Damage::Missing: std::filesystem::remove(host); return;
    case Damage::Folder:  // a folder of the file's name: it opens, and fails at the first read
      std::filesystem::remove(host);
      std::filesystem::create_directories(host);
      return;
    case Damage::Junk: {  // the good file followed by 100 MB of junk (zeros, kept sparse on disk)
      fixture::writeText(host, good + "\r\n");
      std::filesystem::resize_file(host, good.size() + 2 + (size_t(100) << 20));
      return;
    }
    case Damage::DevZero:  // a link to an endless file
      std::filesystem::remove(host);
      std::filesystem::create_symlink("/dev/zero", host);
      return;
    case Damage::Pipe:  // a named pipe that no one writes into
      std::filesystem::remove(host);
      if (::mkfifo(host.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo " << host;
      return;
    case Damage::WrongSize:
      if (picture) fixture::writePicture(dir, gamePath, 7, 5, 0x808080);
      else if (text) fixture::writeText(host, good + "\r\n1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16\r\n");
      else if (gamePath.find(".wav") != std::string::npos) fixture::writeText(host, wav(64, 100000));
      else fixture::writeText(host, midi(3));
      return;
  }
}

struct Outcome {
  Step endedAt = Step::Done;
  std::vector<std::string> boxes;  // "CAPTION|TEXT"
  int effectsPlayed = 0;           // "wave\missile.wav" played
  int tracksOpened = 0;
  double bgmok = 0;
  double chijoy = 0;          // stage 1's ground-object height
  double firstRankScore = 0;  // the table's first entry
};

Outcome tour(const std::string& dir) {
  Outcome out;
  fixture::HeadlessGame h(dir, false);
  Game& g = h.g;
  auto collect = [&] {
    for (const std::string& e : h.platform.events) {
      if (e.rfind("msgbox ", 0) == 0) out.boxes.push_back(e.substr(7));
      if (e == "sound wave\\missile.wav") ++out.effectsPlayed;
      if (e.rfind("music open ", 0) == 0) ++out.tracksOpened;
    }
    h.platform.events.clear();
    out.bgmok = g.bgmok;
  };
  Step step = Step::StartUp;
  try {
    Form_Load(g);
    out.firstRankScore = g.rankscore[0];
    step = Step::Stage1;
    gamestart(g);
    stagesakusei(g);
    out.chijoy = g.chijoy;
    step = Step::Play;
    Form_KeyDown(g, kSpace);
    for (int k = 0; k < 120; ++k) {
      g.barrier = 100;
      framePass(g);
      collect();
    }
    step = Step::Stage7;
    g.stage = 6;
    stagesakusei(g);
    step = Step::Ending;
    g.sbossmode = Sboss::ClosingPause;
    g.sbosshit = 199;
    sboss(g);
    for (int k = 0; k < 20; ++k) framePass(g);
    step = Step::Ranking;
    junhyou(g);
    step = Step::Done;
  } catch (const ProgramEnd&) {
  }
  collect();
  out.endedAt = step;
  if (step != Step::Done) { EXPECT_TRUE(g.ended); }
  return out;
}

// What a case must show.
enum class Expect {
  Plays,         // the tour completes without a message box
  EndsWithBox,   // an error box naming the file, then the end of the program, at `at`
  EffectBoxes,   // a "VbDSnd.Dll" warning at every play of the effect; the game plays on
  Silent,        // the effect never sounds and nothing is shown; the game plays on
  MusicBoxes,    // the two music boxes once, music switched off; the game plays on
};

struct Case {
  const char* file;
  Damage how;
  Expect expect;
  Step at;  // for EndsWithBox
};

const char* damageName(Damage d) {
  static const char* const names[] = {"intact",  "truncated", "empty",        "wrongly sized", "garbage",
                                      "missing", "a folder",  "junk after it", "dev zero",      "a pipe"};
  return names[static_cast<int>(d)];
}

const Case kCases[] = {
    {"cara\\jibun.bmp", Damage::None, Expect::Plays, Step::Done},
    {"cara\\jibun.bmp", Damage::Truncated, Expect::EndsWithBox, Step::StartUp},
    {"cara\\jibun.bmp", Damage::Empty, Expect::EndsWithBox, Step::StartUp},
    {"cara\\jibun.bmp", Damage::Garbage, Expect::EndsWithBox, Step::StartUp},
    {"cara\\jibun.bmp", Damage::Missing, Expect::EndsWithBox, Step::StartUp},
    {"cara\\jibun.bmp", Damage::WrongSize, Expect::Plays, Step::Done},
    {"caraM\\abc.bmp", Damage::WrongSize, Expect::Plays, Step::Done},
    {"cara\\crash.bmp", Damage::WrongSize, Expect::Plays, Step::Done},
    {"cara\\missile.bmp", Damage::WrongSize, Expect::Plays, Step::Done},
    {"stage1\\teki.bmp", Damage::Truncated, Expect::EndsWithBox, Step::Stage1},
    {"stage1\\teki.bmp", Damage::Empty, Expect::EndsWithBox, Step::Stage1},
    {"stage1\\teki.bmp", Damage::Garbage, Expect::EndsWithBox, Step::Stage1},
    {"stage1\\teki.bmp", Damage::WrongSize, Expect::Plays, Step::Done},
    {"stage1\\haikei.bmp", Damage::WrongSize, Expect::Plays, Step::Done},
    {"boss\\teki.bmp", Damage::Truncated, Expect::EndsWithBox, Step::Stage7},
    {"boss\\end.end", Damage::Truncated, Expect::EndsWithBox, Step::Ending},
    {"boss\\end.end", Damage::Empty, Expect::EndsWithBox, Step::Ending},
    {"boss\\end.end", Damage::Garbage, Expect::EndsWithBox, Step::Ending},
    {"boss\\end.end", Damage::WrongSize, Expect::Plays, Step::Done},
    {"rank.bmp", Damage::Garbage, Expect::EndsWithBox, Step::Ranking},
    {"wave\\missile.wav", Damage::Truncated, Expect::Plays, Step::Done},
    {"wave\\missile.wav", Damage::Empty, Expect::EffectBoxes, Step::Done},
    {"wave\\missile.wav", Damage::Garbage, Expect::EffectBoxes, Step::Done},
    {"wave\\missile.wav", Damage::WrongSize, Expect::Plays, Step::Done},
    {"wave\\missile.wav", Damage::Missing, Expect::Silent, Step::Done},
    {"midi\\music1.mid", Damage::Truncated, Expect::MusicBoxes, Step::Done},
    {"midi\\music1.mid", Damage::Empty, Expect::MusicBoxes, Step::Done},
    {"midi\\music1.mid", Damage::Garbage, Expect::MusicBoxes, Step::Done},
    {"midi\\music1.mid", Damage::WrongSize, Expect::MusicBoxes, Step::Done},
    {"midi\\music1.mid", Damage::Missing, Expect::MusicBoxes, Step::Done},
    {"stage1\\stage.txt", Damage::Truncated, Expect::EndsWithBox, Step::Stage1},
    {"stage1\\stage.txt", Damage::Empty, Expect::EndsWithBox, Step::Stage1},
    {"stage1\\stage.txt", Damage::Garbage, Expect::EndsWithBox, Step::Stage1},
    {"stage1\\stage.txt", Damage::Missing, Expect::EndsWithBox, Step::Stage1},
    {"stage1\\stage.txt", Damage::WrongSize, Expect::Plays, Step::Done},
    {"score.txt", Damage::Truncated, Expect::EndsWithBox, Step::StartUp},
    {"score.txt", Damage::Empty, Expect::EndsWithBox, Step::StartUp},
    {"score.txt", Damage::Garbage, Expect::EndsWithBox, Step::StartUp},
    {"score.txt", Damage::Missing, Expect::EndsWithBox, Step::StartUp},
    {"score.txt", Damage::WrongSize, Expect::Plays, Step::Done},
    {"boss\\ending.txt", Damage::Truncated, Expect::EndsWithBox, Step::Ending},
    {"boss\\ending.txt", Damage::Empty, Expect::EndsWithBox, Step::Ending},
    {"boss\\ending.txt", Damage::Garbage, Expect::EndsWithBox, Step::Ending},
    {"boss\\ending.txt", Damage::WrongSize, Expect::Plays, Step::Done},
    // Found by fuzzing: a folder in place of a file ended the program with an uncaught exception.
    {"cara\\jibun.bmp", Damage::Folder, Expect::EndsWithBox, Step::StartUp},
    {"wave\\missile.wav", Damage::Folder, Expect::Silent, Step::Done},  // not a file: as missing
    {"midi\\music1.mid", Damage::Folder, Expect::MusicBoxes, Step::Done},
    {"stage1\\stage.txt", Damage::Folder, Expect::EndsWithBox, Step::Stage1},
    {"score.txt", Damage::Folder, Expect::EndsWithBox, Step::StartUp},
    {"boss\\ending.txt", Damage::Folder, Expect::EndsWithBox, Step::Ending},
    // Endless and oversized files: read only as far as needed, or refused by their size.
    {"score.txt", Damage::Junk, Expect::Plays, Step::Done},
    {"score.txt", Damage::DevZero, Expect::EndsWithBox, Step::StartUp},
    {"score.txt", Damage::Pipe, Expect::EndsWithBox, Step::StartUp},
    {"stage1\\stage.txt", Damage::Junk, Expect::Plays, Step::Done},
    {"stage1\\stage.txt", Damage::DevZero, Expect::EndsWithBox, Step::Stage1},
    {"stage1\\stage.txt", Damage::Pipe, Expect::EndsWithBox, Step::Stage1},
    {"boss\\ending.txt", Damage::Junk, Expect::Plays, Step::Done},
    {"boss\\ending.txt", Damage::DevZero, Expect::EndsWithBox, Step::Ending},
    {"boss\\ending.txt", Damage::Pipe, Expect::EndsWithBox, Step::Ending},
    {"cara\\jibun.bmp", Damage::Junk, Expect::EndsWithBox, Step::StartUp},
    {"cara\\jibun.bmp", Damage::DevZero, Expect::EndsWithBox, Step::StartUp},
    {"cara\\jibun.bmp", Damage::Pipe, Expect::EndsWithBox, Step::StartUp},
    {"stage1\\teki.bmp", Damage::Junk, Expect::EndsWithBox, Step::Stage1},
    {"wave\\missile.wav", Damage::Junk, Expect::EffectBoxes, Step::Done},
    {"wave\\missile.wav", Damage::DevZero, Expect::Silent, Step::Done},  // not a file: as missing
    {"wave\\missile.wav", Damage::Pipe, Expect::Silent, Step::Done},
    {"midi\\music1.mid", Damage::Junk, Expect::MusicBoxes, Step::Done},
    {"midi\\music1.mid", Damage::DevZero, Expect::MusicBoxes, Step::Done},
    {"midi\\music1.mid", Damage::Pipe, Expect::MusicBoxes, Step::Done},
};

int countBoxes(const Outcome& o, const std::string& prefix) {
  int n = 0;
  for (const std::string& b : o.boxes) n += b.rfind(prefix, 0) == 0;
  return n;
}

}  // namespace

class BadMedia : public ::testing::TestWithParam<Case> {};

TEST_P(BadMedia, GivesItsBehaviour) {
  const Case& c = GetParam();
  const std::string dir = goodDataDir();
  damage(dir, c.file, c.how);
  const Outcome o = tour(dir);
  std::string boxes;
  for (const std::string& b : o.boxes) boxes += "\n  " + b;
  SCOPED_TRACE("ended at " + std::string(kStepNames[static_cast<int>(o.endedAt)]) + "; boxes:" + boxes);
  switch (c.expect) {
    case Expect::Plays:
      EXPECT_EQ(o.endedAt, Step::Done);
      EXPECT_TRUE(o.boxes.empty());
      EXPECT_GT(o.effectsPlayed, 1);
      EXPECT_EQ(o.bgmok, 0);
      break;
    case Expect::EndsWithBox: {
      EXPECT_EQ(o.endedAt, c.at);
      ASSERT_EQ(o.boxes.size(), 1u);
      const std::string& box = o.boxes[0];
      EXPECT_EQ(box.rfind("VELKARON|", 0), 0u);
      // The box names the file (with its folder, as the game spells it).
      const std::string name = std::string(c.file).substr(std::string(c.file).find('\\') + 1);
      EXPECT_NE(box.find(name), std::string::npos);
      break;
    }
    case Expect::EffectBoxes:
      EXPECT_EQ(o.endedAt, Step::Done);
      EXPECT_EQ(o.effectsPlayed, 0);
      // Reported at every play: a volley at most every 7 frames of the 120.
      EXPECT_GE(countBoxes(o, "VbDSnd.Dll|wave\\missile.wav"), 10);
      EXPECT_EQ(countBoxes(o, "VbDSnd.Dll|"), static_cast<int>(o.boxes.size()));
      break;
    case Expect::Silent:
      EXPECT_EQ(o.endedAt, Step::Done);
      EXPECT_EQ(o.effectsPlayed, 0);
      EXPECT_TRUE(o.boxes.empty());
      break;
    case Expect::MusicBoxes:
      EXPECT_EQ(o.endedAt, Step::Done);
      ASSERT_EQ(o.boxes.size(), 2u);
      EXPECT_EQ(o.boxes[0], "VELKARON|この環境ではBGMがなりません。 (Music cannot play here.)");
      EXPECT_EQ(o.boxes[1], "VELKARON|原因はわかりません。 (The cause is not known.)");
      EXPECT_EQ(o.bgmok, 1);
      // After the failure no track is opened again (the ending's track included).
      EXPECT_EQ(o.tracksOpened, 1);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, BadMedia, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           std::string name = std::string(info.param.file) + "_" + damageName(info.param.how);
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// A stage file or score file with more values than it needs: the first ones are used.
TEST(BadMediaValues, ExtraValuesAreNotRead) {
  const std::string dir = goodDataDir();
  damage(dir, "stage1\\stage.txt", Damage::WrongSize);
  damage(dir, "score.txt", Damage::WrongSize);
  const Outcome o = tour(dir);
  EXPECT_EQ(o.endedAt, Step::Done);
  EXPECT_EQ(o.chijoy, 160);  // the fixture's second value
  EXPECT_EQ(o.firstRankScore, 10000);
}
