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

namespace {

// A copy of the game folder, so the test's writes of "score.txt" stay out of the build.
fs::path copyGame() {
  const fs::path dir = fs::temp_directory_path() / ("velkaron-smoke-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(VELKARON_GAME_DIR, dir, fs::copy_options::recursive);
  return dir;
}

}  // namespace

TEST(Smoke, RealWindowShowsThePlayFieldAndStripAndClosingWritesTheTable) {
  const OwnDisplay x;
  if (x.display.empty()) GTEST_SKIP() << "no Xvfb";
  const std::string env = "DISPLAY=" + x.display + " ";
  const fs::path dir = copyGame();
  // A score file in a valid but not canonical form: the game writes it back canonically.
  std::string score;
  for (int r = 0; r < 10; ++r) score += " " + std::to_string(50000 - 5000 * r) + ", 0,1,2,27,27,27,27,27,27,27\r\n";
  std::ofstream(dir / "score.txt", std::ios::binary) << score;

  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv("DISPLAY", x.display.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ::setpgid(0, 0);
    const std::string exe = (dir / "velkaron").string();
    ::execl(exe.c_str(), exe.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  std::string wid;
  for (int k = 0; k < 100 && wid.empty(); ++k) {
    xtest::pause(100);
    wid = run(env + "xdotool search --name '^VELKARON$' 2>/dev/null | head -n 1");
  }
  ASSERT_FALSE(wid.empty()) << "the game window did not appear";
  const std::string info = run(env + "xwininfo -id " + wid);
  EXPECT_NE(info.find("Width: 600"), std::string::npos) << info;
  EXPECT_NE(info.find("Height: 510"), std::string::npos) << info;

  const fs::path shot = dir / "smoke.png";
  auto pixel = [&](int x, int y) {
    const std::string at = "p{" + std::to_string(x) + "," + std::to_string(y) + "}";
    return run("convert " + shot.string() + " -format '%[fx:int(255*" + at + ".r+0.5)],%[fx:int(255*" + at +
               ".g+0.5)],%[fx:int(255*" + at + ".b+0.5)]' info:");
  };
  // Wait for the first frames to be shown (a loaded machine may take a few seconds).
  for (int k = 0; k < 40; ++k) {
    // import holds the X server while it reads the window; a read that never ends is cut short.
    run(env + "timeout -s KILL 10 import -window " + wid + " " + shot.string());
    if (pixel(430, 505).find("192,192,192") != std::string::npos) break;
    xtest::pause(250);
  }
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
  ::kill(pid, SIGTERM);
  int status = 0;
  // Up to 20 s: a sanitizer build checks the whole heap on its way out, slowly on a busy machine.
  for (int k = 0; k < 200; ++k) {
    if (::waitpid(pid, &status, WNOHANG) == pid) break;
    xtest::pause(100);
    if (k == 199) {
      ::kill(-pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      FAIL() << "the game did not end after the close";
    }
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string written = slurp(dir / "score.txt");
  EXPECT_EQ(written.substr(0, 35), "50000,0,1,2,27,27,27,27,27,27,27\r\n4");
  fs::remove_all(dir);
}
