// One session for every host: the player's settings and keys reach the controls as the host
// keeps them, the table is written as the game changes it (a host closed rather than quit), and
// only the settings the player changed while playing are kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/hostsession.h"
#include "platform/headless.h"
#include "platform/paths.h"
#include "support/fixture.h"

using namespace velkaron;
namespace fs = std::filesystem;

namespace {

// The settings file in a configuration folder of the test's own, holding `text` ("" for none).
struct SettingsHome {
  std::string dir = fixture::makeTempDir("session-config");
  fixture::ScopedEnv env{"XDG_CONFIG_HOME", dir.c_str()};
  std::string file = dir + "/velkaron/settings.ini";
  explicit SettingsHome(const std::string& text) {
    if (text.empty()) return;
    fs::create_directories(dir + "/velkaron");
    fixture::writeText(file, text);
  }
  WindowSettings read() const {
    WindowSettings s;
    std::string warning;
    readSettings(file, s, warning);
    return s;
  }
};

HostTraits desktop() { return HostTraits{}; }
HostTraits page() {
  HostTraits t;
  t.keepsWindow = false;
  return t;
}

}  // namespace

TEST(HostSession, TheControlsGetTheSettingsAsTheHostKeepsThemWithTheCommandLineOver) {
  struct Case {
    const char* what;
    HostTraits traits;
    int scaleOption, smoothOption;
    WindowSettings shown;  // scale, fullscreen, smooth, music, effects
    bool scaleGiven;
  };
  const Case cases[] = {
      {"the desktop", desktop(), -1, -1, {3, true, false, 40, 70}, false},
      {"the desktop, --scale 2 --smooth", desktop(), 2, 1, {2, true, true, 40, 70}, true},
      {"a page: its own size, never fullscreen at the start", page(), -1, -1, {0, false, false, 40, 70}, false},
      {"a page, --smooth", page(), -1, 1, {0, false, true, 40, 70}, false},
  };
  for (const Case& c : cases) {
    SettingsHome home("scale=3\nfullscreen=1\nsmooth=0\nmusic_volume=40\neffects_volume=70\n");
    GameOptions o;
    o.scale = c.scaleOption;
    o.smooth = c.smoothOption;
    std::ostringstream out, err;
    HostSession session(o, c.traits, out, err);
    PlayerControls controls;
    int music = -1, effects = -1;
    controls.setSoundLevels([&](int m, int e) { music = m, effects = e; });
    session.configure(controls);
    EXPECT_TRUE(controls.settings() == c.shown) << c.what;
    EXPECT_EQ(controls.scaleGiven(), c.scaleGiven) << c.what;
    EXPECT_EQ(music, 40) << c.what;  // the volumes are told to the sound devices at once
    EXPECT_EQ(effects, 70) << c.what;
    EXPECT_EQ(err.str(), "") << c.what;
  }
}

TEST(HostSession, ThePlayersKeysReachTheControlsAndABadEntryIsSaid) {
  SettingsHome home("[keys]\nfire = X\nbogus = Y\n");
  HostTraits t = page();
  std::vector<std::pair<std::string, std::string>> given;
  t.keyMap = [&given](const std::vector<std::pair<std::string, std::string>>& entries,
                      std::vector<std::string>& warnings) {
    given = entries;
    warnings.push_back("bogus = Y: no key of the game is called bogus");
    KeyMap m;
    m.keys[int(KeyAction::Fire)] = {120};
    return m;
  };
  std::ostringstream out, err;
  HostSession session(GameOptions{}, t, out, err);
  PlayerControls controls;
  session.configure(controls);
  ASSERT_EQ(given.size(), 2u);
  EXPECT_EQ(given[0].first, "fire");
  EXPECT_EQ(controls.keys().actionOfKey(120), int(KeyAction::Fire));
  EXPECT_NE(err.str().find("[keys]: bogus = Y: no key of the game is called bogus"), std::string::npos) << err.str();
}

// What the player changed while playing is kept, over the file as it was; the command line's
// choices for the run are not. A page keeps as it goes, and never its size or fullscreen.
TEST(HostSession, OnlyWhatThePlayerChangedIsKept) {
  struct Case {
    const char* what;
    HostTraits traits;
    bool asItGoes;
    WindowSettings kept;
  };
  const Case cases[] = {
      {"the desktop, at the end", desktop(), false, {3, true, true, 30, 70}},
      {"a page, at once", page(), true, {2, false, true, 30, 70}},
  };
  for (const Case& c : cases) {
    SettingsHome home("scale=2\nfullscreen=0\nsmooth=0\nmusic_volume=40\neffects_volume=70\n");
    GameOptions o;
    o.scale = 5;  // not kept: the command line's
    std::ostringstream out, err;
    HostSession session(o, c.traits, out, err);
    PlayerControls controls;
    session.configure(controls);
    controls.resizedToScale(3);
    controls.shownFullscreen(true);
    controls.playerSwitched(KeyAction::Fullscreen);
    controls.shownSmooth(true);
    controls.playerSwitched(KeyAction::Smooth);
    controls.volumeKey(KeyAction::MusicDown, 0);
    HeadlessPlatform platform;
    Game g;
    if (c.asItGoes) {
      session.keepAsItGoes(g, controls);
      EXPECT_TRUE(home.read() == c.kept) << c.what;
    }
    EXPECT_EQ(session.finish(g, GameRun(g), controls), 0);
    EXPECT_TRUE(home.read() == c.kept) << c.what;
    EXPECT_EQ(err.str(), "") << c.what;
  }
}

TEST(HostSession, NothingChangedWritesNoFileButADamagedOneIsWrittenAnewAtTheEnd) {
  for (const char* text : {"", "scale=banana\n"}) {
    SettingsHome home(text);
    GameOptions o;
    o.smooth = 1;
    std::ostringstream out, err;
    HostSession session(o, desktop(), out, err);
    PlayerControls controls;
    session.configure(controls);
    Game g;
    session.keepAsItGoes(g, controls);
    EXPECT_EQ(fixture::readText(home.file), text);
    session.finish(g, GameRun(g), controls);
    if (*text == 0) {
      EXPECT_FALSE(fs::exists(home.file));
    } else {
      EXPECT_NE(err.str().find(home.file), std::string::npos) << err.str();  // said once, at the start
      EXPECT_TRUE(home.read() == WindowSettings{}) << fixture::readText(home.file);
    }
  }
}

// A host closed rather than quit writes the table as soon as the game changed it, and only then.
TEST(HostSession, TheTableIsWrittenAsSoonAsTheGameChangedItAndOnlyThen) {
  SettingsHome home("");
  const std::string dir = fixture::makeDataDir("session-table");
  fixture::RemoveAtEnd gone(dir);
  const std::string table = hostPath(dir, "score.txt");
  const std::string before = fixture::readText(table);
  GameOptions o;
  o.data = dir;
  std::ostringstream out, err;
  HostSession session(o, page(), out, err);
  PlayerControls controls;
  session.configure(controls);
  ASSERT_TRUE(session.findData());
  ASSERT_TRUE(session.openPlayback());
  HeadlessPlatform platform;
  Game g;
  session.prepare(g, platform);
  EXPECT_EQ(g.dataDir, dir);
  g.rankscore[0] = 77777;
  session.keepAsItGoes(g, controls);  // a change the game did not count is none of the table's
  EXPECT_EQ(fixture::readText(table), before);
  g.tableChanges += 1;
  session.keepAsItGoes(g, controls);
  EXPECT_NE(fixture::readText(table).find("77777"), std::string::npos) << fixture::readText(table);
  fs::remove(table);
  session.keepAsItGoes(g, controls);
  EXPECT_FALSE(fs::exists(table));
}
