#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/paths.h"
#include "shell/names.h"
#include "shell/shell.h"
#include "support/fixture.h"

using namespace velkaron;
using fixture::HeadlessGame;

namespace {
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
bool anyLogStartsWith(const HeadlessGame& h, const std::string& prefix) {
  for (const auto& e : h.platform.events)
    if (e.rfind(prefix, 0) == 0) return true;
  return false;
}
// The message boxes logged, "CAPTION|TEXT", and where in the log each came.
std::vector<std::pair<size_t, std::string>> boxes(const HeadlessGame& h) {
  std::vector<std::pair<size_t, std::string>> out;
  for (size_t k = 0; k < h.platform.events.size(); ++k)
    if (h.platform.events[k].rfind("msgbox ", 0) == 0) out.emplace_back(k, h.platform.events[k].substr(7));
  return out;
}
size_t logIndex(const HeadlessGame& h, const std::string& line) {
  const auto& e = h.platform.events;
  return static_cast<size_t>(std::find(e.begin(), e.end(), line) - e.begin());
}
// Starts a game in `dir` with the common sheets decoded at start-up or after the first frame;
// false when start-up ended the program.
bool startUp(HeadlessGame& h, bool sheetsLater) {
  h.platform.sheetsLater = sheetsLater;
  try {
    Form_Load(h.g);
  } catch (const ProgramEnd&) {
    return false;
  }
  h.g.random.seed(1);
  return true;
}
// The common sheets of the game window, by their game paths.
const std::pair<Surface Game::*, const char*> kSheets[] = {
    {&Game::Picture4, "cara\\jibun.bmp"},   {&Game::Picture5, "caraM\\jibun.bmp"},   {&Game::Picture6, "cara\\missile.bmp"},
    {&Game::Picture7, "caraM\\missile.bmp"}, {&Game::Picture8, "cara\\crash.bmp"},    {&Game::Picture9, "caraM\\crash.bmp"},
    {&Game::Picture10, "caraM\\zkage.bmp"},  {&Game::Picture15, "cara\\opt.bmp"},     {&Game::Picture16, "caraM\\opt.bmp"},
    {&Game::Picture19, "cara\\stage.bmp"},   {&Game::Picture20, "caraM\\stage.bmp"},  {&Game::Picture22, "cara\\cont.bmp"},
    {&Game::Picture23, "caraM\\cont.bmp"},   {&Game::Picture24, "cara\\abc.bmp"},     {&Game::Picture25, "caraM\\abc.bmp"},
};
}  // namespace

TEST(Keys, TableOfKeyHandlers) {
  HeadlessGame h(fixture::makeDataDir("keys"), false);
  Game& g = h.g;
  Form_KeyDown(g, kSpace);
  EXPECT_EQ(g.fire, 1);
  Form_KeyDown(g, kSpace);  // a repeated key-down sets the same value
  EXPECT_EQ(g.fire, 1);
  Form_KeyDown(g, kUp);
  EXPECT_EQ(g.keyy, -1);
  Form_KeyDown(g, kDown);
  EXPECT_EQ(g.keyy, 1);
  Form_Keyup(g, kUp);  // releasing either vertical key stops vertical movement
  EXPECT_EQ(g.keyy, 0);
  Form_KeyDown(g, 65);  // any other key is ignored
  Form_Keyup(g, 65);
  EXPECT_EQ(g.fire, 1);
  Form_Keyup(g, kSpace);
  EXPECT_EQ(g.fire, 0);
}

TEST(Keys, RightHeldThenLeftMovesLeftAndReleasingRightStops) {
  HeadlessGame h(fixture::makeDataDir("keys"), false);
  Game& g = h.g;
  Form_KeyDown(g, kRight);
  EXPECT_EQ(g.keyx, 1);
  Form_KeyDown(g, kLeft);
  EXPECT_EQ(g.keyx, -1);
  Form_Keyup(g, kRight);  // Left is still held, but horizontal movement stops
  EXPECT_EQ(g.keyx, 0);
  Form_KeyDown(g, kLeft);  // until Left is pressed again (the window's key repeat)
  EXPECT_EQ(g.keyx, -1);
}

TEST(FrameLoop, WaitsTwentyMillisecondsAcrossTheWrapOfTheCounter) {
  for (uint32_t start : {0u, 0x7FFFFFF5u, 0xFFFFFFF5u, 0xFFFFFFFFu}) {
    HeadlessPlatform p;
    p.clock = start;
    waitFrame(p, start);
    EXPECT_EQ(p.clock - start, 20u) << start;
  }
}

TEST(FrameLoop, ALongFrameIsFollowedAtOnce) {
  HeadlessPlatform p;
  p.clock = 1000;
  const uint32_t start = p.clock;
  p.clock += 30;  // the step took 30 ms
  waitFrame(p, start);
  EXPECT_EQ(p.clock, 1030u);
}

TEST(StartUp, ReachesTheTitleWithTablesSet) {
  HeadlessGame h(fixture::makeDataDir("startup"));
  const Game& g = h.g;
  EXPECT_FALSE(g.ended);
  EXPECT_TRUE(h.logged("window shown"));
  EXPECT_EQ(g.slotend[0], 5);
  EXPECT_EQ(g.slotend[3], 15);
  EXPECT_EQ(g.bosstime, 5000);
  EXPECT_EQ(g.sefile[3], "wave\\missile.wav");
  EXPECT_EQ(g.midifile[4], "midi\\music1.mid");
  EXPECT_EQ(g.midifile[13], "midi\\musicbb.mid");
  EXPECT_EQ(g.midifile[1], "");
  EXPECT_EQ(g.rankscore[0], 10000);
  EXPECT_EQ(g.rankscore[9], 1000);
  EXPECT_EQ(g.rankname[1][0], 1);
  EXPECT_EQ(g.rankname[9][9], 27);
  EXPECT_EQ(g.controls.label[5], "HI-SCORE");
  EXPECT_EQ(g.controls.label[4], "10000");
  EXPECT_EQ(g.controls.label[1], "0");
  EXPECT_EQ(g.controls.label[2], "SCORE");
  EXPECT_EQ(g.controls.label[3], "LIFE");
  EXPECT_EQ(g.Picture4.width(), 360);
  EXPECT_EQ(g.Picture21.width(), 200);
}

TEST(StartUp, FailuresShowAMessageAndEndBeforeTheWindowIsShown) {
  struct Case {
    const char* what;
    void (*spoil)(const std::string& dir);
  };
  const Case cases[] = {
      {"missing common picture", [](const std::string& d) { std::filesystem::remove(hostPath(d, "caraM\\crash.bmp")); }},
      {"unreadable common picture", [](const std::string& d) { fixture::writeText(hostPath(d, "cara\\abc.bmp"), "BMxx"); }},
      {"missing score file", [](const std::string& d) { std::filesystem::remove(hostPath(d, "score.txt")); }},
      {"short score file",
       [](const std::string& d) {
         std::string s;
         for (int r = 0; r < 9; ++r) s += "100,0,0,0,0,0,0,0,0,0,0\r\n";
         s += "100,0,0,0\r\n";  // the tenth entry is incomplete
         fixture::writeText(hostPath(d, "score.txt"), s);
       }},
      {"score value not a number",
       [](const std::string& d) {
         std::string s;
         for (int r = 0; r < 10; ++r) s += (r == 4 ? "abc" : "100") + std::string(",0,0,0,0,0,0,0,0,0,0\r\n");
         fixture::writeText(hostPath(d, "score.txt"), s);
       }},
  };
  // Both ways of loading the common sheets: all at start-up, and their headers at start-up with
  // the pixels after the first frame (the game window's way).
  for (const bool later : {false, true}) {
    for (const Case& c : cases) {
      const std::string what = std::string(c.what) + (later ? " (sheets decoded later)" : "");
      const std::string dir = fixture::makeDataDir("fail");
      c.spoil(dir);
      HeadlessGame h(dir, false);
      EXPECT_FALSE(startUp(h, later)) << what;
      EXPECT_TRUE(h.g.ended) << what;
      EXPECT_TRUE(anyLogStartsWith(h, "msgbox VELKARON|")) << what;
      EXPECT_TRUE(h.logged("exit")) << what;
      EXPECT_FALSE(h.logged("window shown")) << what;
    }
  }
}

TEST(StartUp, SheetsDecodedAfterTheFirstFrameAreThoseOfStartUpAndInBeforeAFrameDrawsFromThem) {
  const std::string dir = fixture::makeDataDir("later");
  fixture::writePicture(dir, "cara\\crash.bmp", 1320, 720, 0x123456);
  HeadlessGame now(dir, false), later(dir, false);
  ASSERT_TRUE(startUp(now, false));
  ASSERT_TRUE(startUp(later, true));
  // Start-up decoded the title's pictures but none of the sheets.
  EXPECT_EQ(later.g.Picture2.pixels(), now.g.Picture2.pixels());
  EXPECT_EQ(later.g.Picture11.pixels(), now.g.Picture11.pixels());
  EXPECT_EQ(later.g.Picture12.pixels(), now.g.Picture12.pixels());
  for (const auto& [sheet, path] : kSheets) EXPECT_TRUE((later.g.*sheet).empty()) << path;
  // The first frame starts their thread; Space in the next makes that frame wait for it.
  ASSERT_TRUE(later.frames(1));
  Form_KeyDown(later.g, kSpace);
  ASSERT_TRUE(later.frames(1));
  EXPECT_EQ(later.g.mode, Mode::Play);
  EXPECT_EQ(later.g.laterSheets, nullptr);
  for (const auto& [sheet, path] : kSheets) EXPECT_EQ((later.g.*sheet).pixels(), (now.g.*sheet).pixels()) << path;
  EXPECT_FALSE(anyLogStartsWith(later, "msgbox "));
}

TEST(StartUp, TheTitlesMenuPageDrawsFromNoSheetUntilAKeyChoosesOrTheRankingComes) {
  // A game whose sheets never came draws every frame of the menu page as one that has them.
  HeadlessGame now(fixture::makeDataDir("menu"), false), later(fixture::makeDataDir("menu"), false);
  ASSERT_TRUE(startUp(now, false));
  ASSERT_TRUE(startUp(later, true));
  for (int k = 0; k < 299; ++k) {
    ASSERT_FALSE(mayDrawSheets(later.g)) << k;
    if (k % 50 == 25) {  // the cursor moves; the menu stays
      Form_KeyDown(now.g, kDown);
      Form_KeyDown(later.g, kDown);
    } else {
      Form_Keyup(now.g, kDown);
      Form_Keyup(later.g, kDown);
    }
    runModeSteps(now.g);
    runModeSteps(later.g);
    ASSERT_EQ(later.g.Picture1.pixels(), now.g.Picture1.pixels()) << k;
  }
  EXPECT_TRUE(mayDrawSheets(later.g));  // its next frame turns to the ranking page
  later.g.menuwait = 0;
  Form_KeyDown(later.g, kSpace);
  EXPECT_TRUE(mayDrawSheets(later.g));
  Form_Keyup(later.g, kSpace);
  for (const int mode : {Mode::Play, Mode::Continue, Mode::NameEntry, Mode::EndingScroll, Mode::Options}) {
    later.g.mode = mode;
    EXPECT_TRUE(mayDrawSheets(later.g)) << mode;
  }
}

TEST(StartUp, ASheetWhosePixelsFailAfterAGoodHeaderEndsTheProgramWithTheSameMessageEitherWay) {
  // cara\crash.bmp cut 10 bytes short: its header and size pass, its last row is missing.
  const std::string dir = fixture::makeDataDir("cutsheet");
  const std::string host = hostPath(dir, "cara\\crash.bmp");
  std::string bytes = slurp(host);
  std::filesystem::remove(host);
  fixture::writeText(host, bytes.substr(0, bytes.size() - 10));
  // At start-up: the box and the end before the window shows.
  HeadlessGame now(dir, false);
  EXPECT_FALSE(startUp(now, false));
  ASSERT_EQ(boxes(now).size(), 1u);
  EXPECT_NE(boxes(now)[0].second.find("crash.bmp"), std::string::npos);
  EXPECT_FALSE(now.logged("window shown"));
  // Decoded after the first frame: the window shows, then the same box and the end, at the
  // latest in the frame that needs the sheets.
  HeadlessGame later(dir, false);
  ASSERT_TRUE(startUp(later, true));
  bool ended = !later.frames(1);
  if (!ended) {
    Form_KeyDown(later.g, kSpace);
    ended = !later.frames(1);
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(later.g.ended);
  EXPECT_TRUE(later.logged("exit"));
  ASSERT_EQ(boxes(later).size(), 1u);
  EXPECT_EQ(boxes(later)[0].second, boxes(now)[0].second);
  EXPECT_LT(logIndex(later, "window shown"), boxes(later)[0].first);
}

TEST(Closing, WritesTheTableAsItStands) {
  const std::string dir = fixture::makeDataDir("close");
  HeadlessGame h(dir);
  h.g.rankscore[2] = 8500;
  h.g.rankname[0][2] = 25;
  h.g.score = 99999;  // the running game's score is not entered
  InputEvent ev;
  ev.kind = InputEvent::Kind::CloseGame;
  h.platform.queue.push_back(ev);
  EXPECT_FALSE(h.frames(1));
  EXPECT_TRUE(h.logged("write score.txt"));
  EXPECT_TRUE(h.logged("exit"));
  const std::string text = slurp(hostPath(dir, "score.txt"));
  EXPECT_EQ(text.substr(0, text.find("\r\n", text.find("\r\n", text.find("\r\n") + 2) + 2) + 2),
            "10000,0,1,2,27,27,27,27,27,27,27\r\n9000,0,1,2,27,27,27,27,27,27,27\r\n"
            "8500,25,1,2,27,27,27,27,27,27,27\r\n");
  EXPECT_EQ(text.find("99999"), std::string::npos);
}

TEST(Names, EveryRecordNameIsReachable) {
  Game g;
  VarRef r;
  std::string error;
  ASSERT_TRUE(findVariable(g, "tekiz(5)", r, error));
  *r.number = 149.5;
  EXPECT_EQ(g.tekiz[5], 149.5);
  ASSERT_TRUE(findVariable(g, "rankname(3,0)", r, error));
  *r.integer = 7.5;
  EXPECT_EQ(g.rankname[3][0], 8);
  EXPECT_FALSE(findVariable(g, "tekiz(15)", r, error));
  EXPECT_FALSE(findVariable(g, "tekiz", r, error));
  EXPECT_FALSE(findVariable(g, "nosuchname", r, error));
  // The record's groups are all there.
  for (const char* name : {"jikix", "sbossst(31)", "kemuframe(10)", "drawframe(14)", "midifile(13)", "mcibuf",
                           "squadside(2)", "tamady(2)", "menutime", "drawzt", "tekiw6(14)", "linewait"}) {
    EXPECT_TRUE(findVariable(g, name, r, error)) << name << ": " << error;
  }
}
