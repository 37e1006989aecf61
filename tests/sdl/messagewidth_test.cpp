// A message a player reads fits the screen: the installed game, finding the player's own table
// damaged, says so in the system's box, which on a screen 1,280 pixels wide must be narrower
// than the screen (one line of its 300 characters made it 2,000 pixels and more).
#include <gtest/gtest.h>

#include "sdl/xdisplay.h"

using namespace xtest;

TEST(MessageWidth, TheDamagedTableBoxOfTheInstalledGameFitsTheScreen) {
  if (run("command -v xdotool").empty() || run("command -v xwininfo").empty()) GTEST_SKIP() << "needs xdotool and xwininfo";
  const OwnDisplay x("1280x1024x24");
  if (x.display.empty()) GTEST_SKIP() << "no Xvfb";
  // The installed layout: the program in games/, the data in share/velkaron, the player's own
  // table under XDG_DATA_HOME holding fewer than ten entries.
  const fs::path root = fs::temp_directory_path() / ("velkaron-boxwidth-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "games");
  fs::create_directories(root / "share");
  fs::create_directories(root / "home" / "data" / "velkaron");
  fs::copy_file(fs::path(VELKARON_GAME_DIR) / "velkaron", root / "games" / "velkaron");
  fs::create_directory_symlink(VELKARON_GAME_DIR, root / "share" / "velkaron");
  std::ofstream(root / "home" / "data" / "velkaron" / "score.txt", std::ios::binary) << "5000,1,2,3\r\n";
  const std::string dataHome = "XDG_DATA_HOME=" + (root / "home" / "data").string();
  const std::string configHome = "XDG_CONFIG_HOME=" + (root / "home" / "config").string();
  Game game(root / "games", x.display, {dataHome, configHome});
  const std::string box = waitWindow(x.display, "VELKARON", 20000);
  ASSERT_FALSE(box.empty()) << "no box: " << slurp(root / "games" / "stderr.txt");
  ASSERT_TRUE(waitViewable(x.display, box, 10000));
  const std::string stderrText = slurp(root / "games" / "stderr.txt");
  EXPECT_NE(stderrText.find("ハイスコアの表が壊れていました。"), std::string::npos) << stderrText;
  const int width = std::atoi(run("DISPLAY=" + x.display + " xwininfo -id " + box + " | awk '/Width:/ {print $2}'").c_str());
  const int height = std::atoi(run("DISPLAY=" + x.display + " xwininfo -id " + box + " | awk '/Height:/ {print $2}'").c_str());
  run("DISPLAY=" + x.display + " import -window " + box + " " + (root / "box.png").string());
  EXPECT_GT(width, 200);
  EXPECT_LE(width, 1280) << "the box is wider than the screen";
  EXPECT_LE(height, 1024);
  std::printf("the box: %d x %d pixels (%s)\n", width, height, (root / "box.png").c_str());
  run("DISPLAY=" + x.display + " xdotool key --window " + box + " Return");
  ::kill(-game.pid, SIGKILL);
  game.wait(5000);
  if (!::testing::Test::HasFailure()) fs::remove_all(root);
}
