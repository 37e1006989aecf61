// The player's keys in the real window: the defaults beside today's keys, keys of one's own from
// settings.ini, a bad entry that keeps its default with a warning, and the volume keys kept in
// the settings at the end. Each case leaves the game from the title menu (EXIT: the cursor moved
// up once, then chosen), on an X display of its own.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "sdl/xdisplay.h"

using namespace xtest;

TEST(PlayerKeys, MoveChooseAndSetTheVolumesAsTheSettingsSay) {
  if (run("command -v xdotool").empty()) GTEST_SKIP() << "needs xdotool";
  const OwnDisplay x;
  if (x.display.empty()) GTEST_SKIP() << "no Xvfb";
  const std::string env = "DISPLAY=" + x.display + " ";
  struct Case {
    const char* what;
    std::string settings;            // "" for none
    std::vector<std::string> keys;   // xdotool's names, pressed in the game window in order
    std::string warning;             // words on standard error ("" for no warning)
    std::string kept;                // words of settings.ini at the end ("" when it is not written)
  } cases[] = {
      {"W and Enter beside Up and Space", "", {"w", "Return"}, "", ""},
      {"keys of one's own", "[keys]\nup = I\nfire = X\n", {"i", "x"}, "", ""},
      {"a key an entry took leaves its default", "[keys]\nfire = W\n", {"Up", "w"}, "", ""},
      {"a bad entry keeps the default", "[keys]\nfire = Fire Button\n", {"Up", "z"},
       "[keys]: fire = Fire Button: 'Fire Button' is not a key name SDL knows; fire keeps its default", ""},
      {"the volumes kept", "", {"minus", "minus", "bracketleft", "m", "Up", "space"}, "",
       "music_volume=80\neffects_volume=90\n"},
  };
  const std::set<std::string> volumeKeys = {"minus", "equal", "bracketleft", "bracketright", "m"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = copyGame("keys");
    if (!c.settings.empty()) {
      fs::create_directories(dir / "cfg" / "velkaron");
      std::ofstream(dir / "cfg" / "velkaron" / "settings.ini") << c.settings;
    }
    Game game(dir, x.display, {"XDG_CONFIG_HOME=" + (dir / "cfg").string()});
    const std::string wid = waitWindow(x.display, "VELKARON", 20000);
    ASSERT_FALSE(wid.empty()) << "the game window did not appear";
    ASSERT_TRUE(waitFirstFrame(x.display, wid, dir / "first.png")) << "no frame shown";
    run(env + "xdotool windowfocus --sync " + wid + " 2>/dev/null");
    pause(800);
    for (const std::string& key : c.keys) {
      if (volumeKeys.count(key)) {
        // Held down, a volume key steps again on every repeat: tapped, so that a release that a
        // busy machine sends late brings no repeat.
        run(env + "xdotool key " + key);
        pause(240);
        continue;
      }
      holdKey(env, key, 300, 300);
    }
    const int status = game.wait(10000);
    ASSERT_NE(status, -1) << "the game did not end from its menu";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string err = slurp(dir / "stderr.txt");
    if (c.warning.empty()) EXPECT_EQ(err.find("[keys]"), std::string::npos) << err;
    else EXPECT_NE(err.find(c.warning), std::string::npos) << err;
    const std::string settings = slurp(dir / "cfg" / "velkaron" / "settings.ini");
    if (c.kept.empty()) EXPECT_EQ(settings, c.settings) << "the settings were not written";
    else EXPECT_NE(settings.find(c.kept), std::string::npos) << settings;
    fs::remove_all(dir);
  }
}
