// The front end in the real window, played with keys as a player presses them: the title, the
// options (music switched off, back), the start of a game, and closing the window. It runs the
// game on an X display of its own, so that no other window takes the keys.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "sdl/xdisplay.h"

namespace fs = std::filesystem;
using xtest::holdKey;
using xtest::OwnDisplay;
using xtest::pause;
using xtest::run;

TEST(FrontEndWindow, TitleOptionsStartAndCloseWithRealKeys) {
  if (run("command -v xdotool").empty()) GTEST_SKIP() << "needs xdotool";
  const OwnDisplay x;
  if (x.display.empty()) GTEST_SKIP() << "no Xvfb";
  const std::string env = "DISPLAY=" + x.display + " ";

  const fs::path dir = fs::temp_directory_path() / ("velkaron-front-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(VELKARON_GAME_DIR, dir, fs::copy_options::recursive);
  fs::remove(dir / "score.txt");
  std::string score;
  for (int r = 0; r < 10; ++r) score += std::to_string(900 - 90 * r) + ",2,0,1,27,27,27,27,27,27,27\r\n";
  std::ofstream(dir / "score.txt", std::ios::binary) << score;

  xtest::Game game(dir, x.display);
  const std::string wid = xtest::waitWindow(x.display, "VELKARON", 10000);
  ASSERT_FALSE(wid.empty()) << "the game window did not appear";
  run(env + "xdotool windowfocus --sync " + wid + " 2>/dev/null");
  auto caption = [&] { return run(env + "xdotool getwindowname " + wid); };
  // A press lasts several frames of 20 ms, and so does the release after it.
  auto press = [&](const std::string& key) { holdKey(env, key, 120, 120); };
  auto waitCaption = [&](const std::string& text) {
    for (int k = 0; k < 50 && caption() != text; ++k) pause(100);
    return caption();
  };
  ASSERT_TRUE(xtest::waitFirstFrame(x.display, wid, dir / "first.png")) << "no frame was shown";
  press("Down");  // one press, one entry: "options" (two would reach "exit" and end the game)
  press("space");
  ASSERT_EQ(waitCaption("OPTION"), "OPTION");
  press("Right");  // music off
  press("Up");     // before row 0 comes row 2, "back"
  press("space");
  ASSERT_EQ(waitCaption("VELKARON"), "VELKARON");
  press("space");  // the title puts the cursor back on "start"
  EXPECT_EQ(waitCaption("STAGE1"), "STAGE1");

  // Closing the window during play writes the table as it stands.
  ::kill(game.pid, SIGTERM);
  const int status = game.wait(5000);
  ASSERT_NE(status, -1) << "the game did not end after the close";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(dir / "score.txt", std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), score);
  fs::remove_all(dir);
}
