// Starts the real game in its window, looks at the window, and closes it as a player would.
// The game gets an X server of its own: the test reads the window's pixels from the screen, and
// a window of another test on a shared display, centred like this one, would cover them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "sdl/xdisplay.h"

namespace fs = std::filesystem;
using xtest::OwnDisplay;
using xtest::run;
using xtest::slurp;

TEST(Smoke, RealWindowShowsThePlayFieldAndStripAndClosingWritesTheTable) {
  const OwnDisplay x;
  if (x.display.empty()) GTEST_SKIP() << "no Xvfb";
  const std::string env = "DISPLAY=" + x.display + " ";
  // A copy of the game folder, so the test's writes of "score.txt" stay out of the build, with a
  // score file in a valid but not canonical form: the game writes it back canonically.
  const fs::path dir = xtest::copyGame("smoke");
  std::string score;
  for (int r = 0; r < 10; ++r) score += " " + std::to_string(50000 - 5000 * r) + ", 0,1,2,27,27,27,27,27,27,27\r\n";
  std::ofstream(dir / "score.txt", std::ios::binary) << score;

  xtest::Game game(dir, x.display);
  ASSERT_GT(game.pid, 0);
  const std::string wid = xtest::waitWindow(x.display, "VELKARON", 10000);
  ASSERT_FALSE(wid.empty()) << "the game window did not appear";
  const std::string info = run(env + "xwininfo -id " + wid);
  EXPECT_NE(info.find("Width: 600"), std::string::npos) << info;
  EXPECT_NE(info.find("Height: 510"), std::string::npos) << info;

  const fs::path shot = dir / "smoke.png";
  auto pixel = [&](int x, int y) { return xtest::pixelOf(shot, x, y); };
  // Wait for the first frames to be shown (a loaded machine may take a few seconds).
  xtest::waitFirstFrame(x.display, wid, shot);
  ASSERT_TRUE(fs::exists(shot));
  // The strip's background is colour 7; the label "SCORE" puts dark pixels into its box.
  EXPECT_NE(pixel(430, 505).find("192,192,192"), std::string::npos) << pixel(430, 505);
  const std::string dark = run("convert " + shot.string() +
                               " -crop 150x30+450+450 -threshold 40% -format '%[fx:mean]' info:");
  EXPECT_LT(std::atof(dark.c_str()), 0.995) << "no text in Label2";
  EXPECT_GT(std::atof(dark.c_str()), 0.5);
  // The play field shows the title picture, not the strip's grey.
  EXPECT_EQ(pixel(300, 20).find("192,192,192"), std::string::npos);

  // Closing the window: SDL turns the termination request into a close of the window.
  ::kill(game.pid, SIGTERM);
  // Up to 20 s: a sanitizer build checks the whole heap on its way out, slowly on a busy machine.
  const int status = game.wait(20000);
  ASSERT_NE(status, -1) << "the game did not end after the close";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string written = slurp(dir / "score.txt");
  EXPECT_EQ(written.substr(0, 35), "50000,0,1,2,27,27,27,27,27,27,27\r\n4");
  fs::remove_all(dir);
}
