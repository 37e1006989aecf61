// The window settings file: where it lives, a round trip, and damaged files that never stop
// the game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/settings.h"
#include "support/fixture.h"

using namespace velkaron;
namespace fs = std::filesystem;

using Env = fixture::ScopedEnv;

TEST(Settings, TheFileLivesInTheUsersConfigurationFolder) {
  {
    Env c("XDG_CONFIG_HOME", "/tmp/cfg"), h("HOME", "/home/p");
    EXPECT_EQ(settingsPath(), "/tmp/cfg/velkaron/settings.ini");
  }
  for (const char* config : {(const char*)nullptr, "", "relative/dir"}) {  // only an absolute folder counts
    Env c("XDG_CONFIG_HOME", config), h("HOME", "/home/p");
    EXPECT_EQ(settingsPath(), "/home/p/.config/velkaron/settings.ini");
  }
  Env c("XDG_CONFIG_HOME", nullptr), h("HOME", nullptr);
  EXPECT_EQ(settingsPath(), "");
}

TEST(Settings, WhatIsWrittenIsReadBack) {
  const std::string dir = fixture::makeTempDir("settings");
  const std::string path = dir + "/new/velkaron/settings.ini";  // folders made on the way
  for (const WindowSettings& s : {WindowSettings{3, true, true}, WindowSettings{1, false, false},
                                 WindowSettings{0, false, true}, WindowSettings{8, true, false}}) {
    std::string error, warning;
    ASSERT_TRUE(writeSettings(path, s, error)) << error;
    WindowSettings back;
    back.scale = 5;  // a file without a scale leaves the choice as it was
    EXPECT_EQ(readSettings(path, back, warning), SettingsFile::Read) << warning;
    EXPECT_EQ(back.scale, s.scale ? s.scale : 5);
    EXPECT_EQ(back.fullscreen, s.fullscreen);
    EXPECT_EQ(back.smooth, s.smooth);
    EXPECT_FALSE(fs::exists(path + ".new"));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
  }
  WindowSettings none;
  std::string warning;
  EXPECT_EQ(readSettings(dir + "/absent.ini", none, warning), SettingsFile::Missing);
  EXPECT_EQ(warning, "");
  // Hand-written: spaces, comments, CR LF.
  fixture::writeText(dir + "/hand.ini", "# mine\r\n  scale = 2 \r\n\r\nsmooth=1\r\n");
  EXPECT_EQ(readSettings(dir + "/hand.ini", none, warning), SettingsFile::Read);
  EXPECT_EQ(none, (WindowSettings{2, false, true}));
}

// The settings go through the durable write of the high-score table: a settings file that is a
// link to the player's own file elsewhere is written there, and the link stays.
TEST(Settings, ALinkToTheFileIsFollowedAndStays) {
  const std::string dir = fixture::makeTempDir("settings-link");
  fs::create_directories(dir + "/dotfiles");
  fs::create_directories(dir + "/config/velkaron");
  fixture::writeText(dir + "/dotfiles/velkaron.ini", "scale=2\n");
  const std::string path = dir + "/config/velkaron/settings.ini";
  fs::create_symlink(dir + "/dotfiles/velkaron.ini", path);
  std::string error, warning;
  ASSERT_TRUE(writeSettings(path, WindowSettings{4, true, false}, error)) << error;
  EXPECT_TRUE(fs::is_symlink(path));
  WindowSettings back;
  EXPECT_EQ(readSettings(dir + "/dotfiles/velkaron.ini", back, warning), SettingsFile::Read) << warning;
  EXPECT_EQ(back, (WindowSettings{4, true, false}));
  EXPECT_FALSE(fs::exists(dir + "/dotfiles/velkaron.ini.tmp"));
}

// The volumes and the [keys] section go into the file only when the player has them: a file of
// someone who never touched them stays the file of old, line for line.
TEST(Settings, VolumesAndKeysAreKeptAndOnlyWhenTheyAreThere) {
  EXPECT_EQ(formatSettings(WindowSettings{3, true, false}),
            "# VELKARON window settings (the command line overrides them for one run)\n"
            "scale=3\nfullscreen=1\nsmooth=0\n");
  WindowSettings mine{2, false, true, 40, 0, {{"fire", "Space, X"}, {"pad_pause", "back"}, {"jump", "J"}}};
  const std::string text = formatSettings(mine);
  EXPECT_NE(text.find("music_volume=40\neffects_volume=0\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n[keys]\nfire = Space, X\npad_pause = back\njump = J\n"), std::string::npos) << text;
  const std::string dir = fixture::makeTempDir("settings-keys");
  std::string error, warning;
  ASSERT_TRUE(writeSettings(dir + "/settings.ini", mine, error)) << error;
  WindowSettings back;
  EXPECT_EQ(readSettings(dir + "/settings.ini", back, warning), SettingsFile::Read) << warning;
  EXPECT_EQ(back, mine);
  // By hand: the section's lines as written (a line without "=" too: the keys say what is wrong
  // with it), the other lines before it.
  WindowSettings hand;
  std::string problem;
  ASSERT_TRUE(parseSettings("music_volume = 0\r\n[keys]\r\n  up = W ,Up \r\n# a note\r\nwhatever\r\n", hand, problem))
      << problem;
  EXPECT_EQ(hand.musicVolume, 0);
  EXPECT_EQ(hand.effectsVolume, 100);
  EXPECT_EQ(hand.keys, (std::vector<std::pair<std::string, std::string>>{{"up", "W ,Up"}, {"whatever", ""}}));
}

TEST(Settings, ADamagedFileIsIgnoredWithOneLineAndWrittenAnew) {
  const std::string dir = fixture::makeTempDir("settings-bad");
  const struct {
    const char* text;
    const char* problem;
  } cases[] = {
      {"scale=9\n", "line 1 is not understood: scale=9"},
      {"scale=2\nfullscreen=yes\n", "line 2 is not understood: fullscreen=yes"},
      {"colour=red\n", "line 1 is not understood: colour=red"},
      {"scale\n", "line 1 is not understood: scale"},
      {"\x89PNG\r\n\x1a\n\0\0", "line 1 is not understood"},
      {"scale=-2\n", "line 1 is not understood"},
      {"music_volume=101\n", "line 1 is not understood: music_volume=101"},
      {"smooth=1\neffects_volume=-5\n", "line 2 is not understood: effects_volume=-5"},
      {"effects_volume=loud\n", "line 1 is not understood"},
  };
  const std::string path = dir + "/settings.ini";
  for (const auto& c : cases) {
    fixture::writeText(path, c.text);
    WindowSettings s{4, true, false};
    std::string warning;
    EXPECT_EQ(readSettings(path, s, warning), SettingsFile::Damaged) << c.text;
    EXPECT_EQ(s, (WindowSettings{4, true, false})) << "nothing of a damaged file is taken";
    EXPECT_NE(warning.find(c.problem), std::string::npos) << warning;
    EXPECT_EQ(warning.find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(warning.rfind("VELKARON: the settings file " + path + " is ignored", 0), 0u) << warning;
  }
  // A folder where the file should be: ignored too, and writing it fails without a crash.
  fs::create_directories(dir + "/folder.ini");
  WindowSettings s;
  std::string warning, error;
  EXPECT_EQ(readSettings(dir + "/folder.ini", s, warning), SettingsFile::Damaged);
  EXPECT_NE(warning.find("cannot be read"), std::string::npos);
  EXPECT_FALSE(writeSettings(dir + "/folder.ini", s, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(dir + "/folder.ini.new"));
  // The damaged file written anew reads back.
  ASSERT_TRUE(writeSettings(path, WindowSettings{2, false, true}, error)) << error;
  EXPECT_EQ(readSettings(path, s, warning), SettingsFile::Read);
  EXPECT_EQ(s, (WindowSettings{2, false, true}));
}
