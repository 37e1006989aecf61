// Starts the real game in its window, looks at the window, and closes it as a player would.
// The game gets an X server of its own: the test reads the window's pixels from the screen, and
// a window of another test on a shared display, centred like this one, would cover them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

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

  // Every window shown on the screen, from before the game starts: a property set on the root
  // window, once seen, says the listener hears.
  const fs::path events = dir / "xev.txt";
  run("(" + env + "timeout 60 xev -root -event substructure -event property >" + events.string() + " 2>&1 &)");
  for (int k = 0; k < 100 && slurp(events).find("_VELKARON_LISTENING") == std::string::npos; ++k) {
    run(env + "xprop -root -f _VELKARON_LISTENING 8s -set _VELKARON_LISTENING yes");
    xtest::pause(50);
  }
  ASSERT_NE(slurp(events).find("_VELKARON_LISTENING"), std::string::npos) << "xev does not listen";

  xtest::Game game(dir, x.display);
  ASSERT_GT(game.pid, 0);
  const std::string wid = xtest::waitWindow(x.display, "VELKARON", 10000);
  ASSERT_FALSE(wid.empty()) << "the game window did not appear";
  const std::string info = run(env + "xwininfo -id " + wid);
  EXPECT_NE(info.find("Width: 600"), std::string::npos) << info;
  EXPECT_NE(info.find("Height: 510"), std::string::npos) << info;
  // The window carries the game's own icon (icon.bmp of the data folder) for the window manager
  // and the task bar: 64 x 64 pixels, clear in the corner outside the disc, opaque in its middle.
  {
    std::istringstream icon(run(env + "xprop -id " + wid + " -f _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON | sed 's/^[^=]*=//; s/,/ /g'"));
    std::vector<unsigned long> values;
    for (unsigned long v; icon >> v;) values.push_back(v);
    ASSERT_EQ(values.size(), 2u + 64 * 64) << "no icon of 64 x 64 on the window";
    EXPECT_EQ(values[0], 64u);
    EXPECT_EQ(values[1], 64u);
    EXPECT_EQ(values[2] >> 24, 0u) << "the corner is clear";
    EXPECT_EQ(values[2 + 32 * 64 + 32] >> 24, 255u) << "the middle is opaque";
  }

  const fs::path shot = dir / "smoke.png";
  auto pixel = [&](int x, int y) { return xtest::pixelOf(shot, x, y); };
  // Wait for the first frames to be shown (a loaded machine may take a few seconds).
  xtest::waitFirstFrame(x.display, wid, shot);
  ASSERT_TRUE(fs::exists(shot));
  // The window comes up once: it is not shown before it can be drawn in, when it would flash up
  // and be replaced by another.
  {
    std::istringstream seen(run("grep -A1 '^MapNotify' " + events.string() + " | grep -o 'window 0x[0-9a-f]*, override' | awk '{print $2}'"));
    std::vector<std::string> mapped;
    for (std::string id; seen >> id;) mapped.push_back(id.substr(0, id.size() - 1));
    EXPECT_EQ(mapped, std::vector<std::string>{wid}) << slurp(events);
  }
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
