#include <gtest/gtest.h>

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
  for (const Case& c : cases) {
    const std::string dir = fixture::makeDataDir("fail");
    c.spoil(dir);
    HeadlessGame h(dir);
    EXPECT_TRUE(h.g.ended) << c.what;
    EXPECT_TRUE(anyLogStartsWith(h, "msgbox VELKARON|")) << c.what;
    EXPECT_TRUE(h.logged("exit")) << c.what;
    EXPECT_FALSE(h.logged("window shown")) << c.what;
  }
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
