// Replays in the real window: a recording made in the simulator plays back and verifies in the
// window; a recording made in the window with real key presses verifies in the simulator; a
// recording is refused in a game folder with other stage data. The game runs on an X display
// of the test's own, so that no other window takes the keys.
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
using xtest::slurp;

namespace {

// A copy of the game folder for one test.
fs::path copyGame(const std::string& tag) {
  const fs::path dir = fs::temp_directory_path() / ("velkaron-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(VELKARON_GAME_DIR, dir, fs::copy_options::recursive);
  return dir;
}

// Runs a command and gives its output and exit status.
int runStatus(const std::string& cmd, std::string& out) {
  out.clear();
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return -1;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  const int status = ::pclose(p);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(ReplayWindow, ASimulatorRecordingVerifiesInTheWindowAndOtherStageDataIsRefused) {
  const OwnDisplay x;
  if (x.display.empty()) GTEST_SKIP() << "no Xvfb";
  const fs::path dir = copyGame("replay-sim");
  const std::string score = slurp(dir / "score.txt");
  // Start a game, fly and fire for about five seconds.
  std::ofstream(dir / "script.txt") << "frames 5\ndown space\nframes 3\nup space\nframes 2\ndown space\n"
                                        "down right\nframes 80\nup right\ndown left\ndown up\nframes 100\n"
                                        "up left\nup up\nframes 60\nup space\nframes 3\n";
  std::string out;
  ASSERT_EQ(runStatus("cd " + dir.string() + " && ./velkaron-sim --record sim.vrp script.txt 2>&1", out), 0) << out;

  const int status = runStatus("cd " + dir.string() + " && DISPLAY=" + x.display +
                                   " SDL_AUDIODRIVER=dummy timeout -s KILL 120 ./velkaron --replay sim.vrp 2>&1",
                               out);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("replay verified 253 frames"), std::string::npos) << out;
  EXPECT_EQ(slurp(dir / "score.txt"), score);  // a playback writes nothing

  // The same recording against other stage data: refused before any window opens.
  fs::remove(dir / "stage2" / "stage.txt");
  std::ofstream(dir / "stage2" / "stage.txt", std::ios::binary) << "0\r\n150\r\n0\r\n2\r\n10\r\n3\r\n300\r\n";
  EXPECT_EQ(runStatus("cd " + dir.string() + " && ./velkaron --replay sim.vrp 2>&1", out), 3) << out;
  EXPECT_NE(out.find("other game data"), std::string::npos) << out;
  EXPECT_EQ(out.find("verified"), std::string::npos) << out;
  fs::remove_all(dir);
}

TEST(ReplayWindow, AWindowRecordingWithRealKeysVerifiesInTheSimulator) {
  if (run("command -v xdotool").empty()) GTEST_SKIP() << "needs xdotool";
  const OwnDisplay x;
  if (x.display.empty()) GTEST_SKIP() << "no Xvfb";
  const std::string env = "DISPLAY=" + x.display + " ";
  const fs::path dir = copyGame("replay-window");

  xtest::Game game(dir, x.display, {}, {"--record", "window.vrp"});
  const std::string wid = xtest::waitWindow(x.display, "VELKARON", 10000);
  ASSERT_FALSE(wid.empty()) << "the game window did not appear";
  run(env + "xdotool windowfocus --sync " + wid + " 2>/dev/null");
  auto hold = [&](const std::string& key, int ms) { holdKey(env, key, ms, 120); };
  ASSERT_TRUE(xtest::waitFirstFrame(x.display, wid, dir / "first.png")) << "no frame was shown";
  hold("space", 150);  // start
  run(env + "xdotool keydown space");
  hold("Right", 700);
  hold("Up", 400);
  hold("Left", 500);
  run(env + "xdotool keyup space");
  pause(300);

  ::kill(game.pid, SIGTERM);  // the window is closed
  const int status = game.wait(5000);
  ASSERT_NE(status, -1) << "the game did not end after the close";
  const std::string text = slurp(dir / "window.vrp");
  EXPECT_NE(text.find(" down right\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" close\n"), std::string::npos) << text;

  std::string out;
  EXPECT_EQ(runStatus("cd " + dir.string() + " && echo 'print stage' | ./velkaron-sim --replay window.vrp 2>&1", out), 0)
      << out << text;
  EXPECT_NE(out.find("replay verified"), std::string::npos) << out;
  EXPECT_NE(out.find("stage=1"), std::string::npos) << out;
  fs::remove_all(dir);
}
