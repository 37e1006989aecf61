// Termination requests and message boxes in the real game: SIGTERM, SIGINT and SIGHUP close the
// game as its window's close does (the table written), also while a message box is up; no
// process of the game or of its boxes is left; where no system box is shown, the message shows
// in the game window and Enter dismisses it.
#include <gtest/gtest.h>

#include "sdl/xdisplay.h"

using namespace xtest;

namespace {

bool canRun() { return !run("command -v xdotool").empty() && !run("command -v xwininfo").empty(); }

// A canonical table the game writes back from the copy's " 900, 2,0,1,..." lines.
std::string canonicalFirstLine() { return "900,2,0,1,27,27,27,27,27,27,27\r\n"; }

// Waits for the message panel (its dark blue caption bar) in the game window.
bool panelShown(const std::string& display, const std::string& wid, const fs::path& shot) {
  const std::string env = "DISPLAY=" + display + " ";
  std::string bar;
  for (int k = 0; k < 40 && bar != "0,0,128"; ++k) {
    if (k > 0) pause(250);
    run(env + "timeout -s KILL 10 import -window " + wid + " " + shot.string());
    bar = run("convert " + shot.string() +
              " -format '%[fx:int(255*p{300,200}.r+0.5)],%[fx:int(255*p{300,200}.g+0.5)],%[fx:int(255*p{300,200}.b+0.5)]' "
              "info: 2>/dev/null");
    // The bar's row depends on the text's length: look along a column for it.
    if (bar != "0,0,128") {
      const std::string col = run("convert " + shot.string() + " -crop 1x510+300+0 txt:- 2>/dev/null | grep -c '#000080'");
      if (std::atoi(col.c_str()) > 5) bar = "0,0,128";
    }
  }
  return bar == "0,0,128";
}

}  // namespace

TEST(QuitSignals, EndTheGameAsClosingItsWindowDoes) {
  if (!canRun()) GTEST_SKIP() << "needs xdotool and xwininfo";
  const OwnDisplay x;
  if (x.display.empty()) GTEST_SKIP() << "no Xvfb";
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    const fs::path dir = copyGame("signal");
    Game game(dir, x.display);
    const std::string wid = waitWindow(x.display, "VELKARON", 20000);
    ASSERT_FALSE(wid.empty()) << "the game window did not appear";
    ASSERT_TRUE(waitFirstFrame(x.display, wid, dir / "first.png")) << "no frame was shown";
    const pid_t group = game.pid;
    ::kill(game.pid, sig);
    const int status = game.wait(20000);  // a loaded machine may be slow; alone it takes a frame
    ASSERT_NE(status, -1) << "the game did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(slurp(dir / "score.txt").substr(0, canonicalFirstLine().size()), canonicalFirstLine());
    EXPECT_EQ(livingInGroup(group), 0);
    fs::remove_all(dir);
  }
}

// A picture that cannot be loaded: the start-up box. Whether the system shows it (in a process
// of its own) or the game window does, a termination request ends the game and the box, and a
// killed game leaves no box behind.
TEST(QuitSignals, EndTheGameAndItsBoxWhileABoxIsUp) {
  if (!canRun()) GTEST_SKIP() << "needs xdotool and xwininfo";
  const OwnDisplay x;
  if (x.display.empty()) GTEST_SKIP() << "no Xvfb";
  struct Case { const char* what; int sig; std::vector<std::string> env; };
  const Case cases[] = {
      {"SIGTERM, the system's box", SIGTERM, {}},
      {"SIGKILL, the system's box", SIGKILL, {}},
      {"SIGTERM, the panel in the window", SIGTERM, {"VELKARON_MESSAGEBOX=window"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = copyGame("signalbox");
    std::ofstream(dir / "cara" / "jibun.bmp", std::ios::trunc);  // empty: the start-up box
    Game game(dir, x.display, c.env);
    const std::string wid = waitWindow(x.display, "VELKARON", 20000);
    ASSERT_FALSE(wid.empty()) << "no box appeared";
    // The signal comes while the box is up: the system's box shown, or the panel drawn in the window.
    if (c.env.empty()) ASSERT_TRUE(waitViewable(x.display, wid, 20000)) << "the box was never shown";
    else ASSERT_TRUE(panelShown(x.display, wid, dir / "panel.png")) << "no panel in the window";
    const pid_t group = game.pid;
    ::kill(game.pid, c.sig);
    const int status = game.wait(20000);
    ASSERT_NE(status, -1) << "the game did not end";
    if (c.sig == SIGKILL) EXPECT_TRUE(WIFSIGNALED(status));
    else EXPECT_TRUE(WIFEXITED(status)) << status;
    for (int k = 0; k < 100 && livingInGroup(group) > 0; ++k) pause(100);
    EXPECT_EQ(livingInGroup(group), 0) << "a box outlived the game";
    EXPECT_TRUE(waitWindow(x.display, "VELKARON", 0).empty()) << "a box is still on screen";
    EXPECT_NE(slurp(dir / "stderr.txt").find("jibun.bmp"), std::string::npos);  // the message, always
    fs::remove_all(dir);
  }
}

namespace {

// Presses Enter in the game window; the game's exit status, -1 if it did not end.
int dismissPanel(const std::string& display, const std::string& wid, Game& game) {
  const std::string env = "DISPLAY=" + display + " ";
  run(env + "xdotool windowfocus --sync " + wid + " 2>/dev/null");
  run(env + "xdotool key --window " + wid + " Return");
  int status = game.wait(20000);
  if (status == -1) {  // the key went elsewhere: press it in the focused window
    run(env + "xdotool key Return");
    status = game.wait(20000);
  }
  return status;
}

}  // namespace

// No system box: the message shows in the game window; Enter dismisses it and the game goes on
// as after the box (here: it ends, as a start-up failure does).
TEST(MessagePanel, ShowsInTheGameWindowAndEnterDismissesIt) {
  if (!canRun()) GTEST_SKIP() << "needs xdotool and xwininfo";
  const OwnDisplay x;
  if (x.display.empty()) GTEST_SKIP() << "no Xvfb";
  const fs::path dir = copyGame("panel");
  std::ofstream(dir / "cara" / "jibun.bmp", std::ios::trunc);
  Game game(dir, x.display, {"VELKARON_MESSAGEBOX=window"});
  const std::string wid = waitWindow(x.display, "VELKARON", 20000);
  ASSERT_FALSE(wid.empty()) << "the game window did not appear";
  EXPECT_TRUE(panelShown(x.display, wid, dir / "panel.png")) << "no panel in the window";
  EXPECT_EQ(game.wait(300), -1) << "the game went on before the panel was dismissed";
  const int status = dismissPanel(x.display, wid, game);
  ASSERT_NE(status, -1) << "Enter did not dismiss the panel";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_NE(slurp(dir / "stderr.txt").find("cara\\jibun.bmp"), std::string::npos);
  fs::remove_all(dir);
}

// A folder named with --data that lacks the first picture: start-up names that picture and where
// it was looked for, as for any missing picture, instead of saying that no data was found.
TEST(MessagePanel, AFolderNamedWithoutItsFirstPictureNamesThePicture) {
  if (!canRun()) GTEST_SKIP() << "needs xdotool and xwininfo";
  const OwnDisplay x;
  if (x.display.empty()) GTEST_SKIP() << "no Xvfb";
  const fs::path dir = copyGame("nojibun");
  fs::remove(dir / "cara" / "jibun.bmp");
  Game game(dir, x.display, {"VELKARON_MESSAGEBOX=window"}, {"--data", dir.string()});
  const std::string wid = waitWindow(x.display, "VELKARON", 20000);
  ASSERT_FALSE(wid.empty()) << "the game window did not appear: " << slurp(dir / "stderr.txt");
  EXPECT_TRUE(panelShown(x.display, wid, dir / "panel.png")) << "no panel in the window";
  const int status = dismissPanel(x.display, wid, game);
  ASSERT_NE(status, -1) << "Enter did not dismiss the panel";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  const std::string err = slurp(dir / "stderr.txt");
  EXPECT_NE(err.find("Cannot load the picture cara\\jibun.bmp"), std::string::npos) << err;
  EXPECT_NE(err.find("file: " + (dir / "cara" / "jibun.bmp").string()), std::string::npos) << err;
  EXPECT_EQ(err.find("data was not found"), std::string::npos) << err;
  fs::remove_all(dir);
}

// A common sheet whose header passes and whose last row is missing: the window decodes it after
// the title is shown, and then shows the start-up message and ends.
TEST(MessagePanel, ASheetThatFailsAfterTheTitleIsShownGivesTheStartUpMessageAndEnds) {
  if (!canRun()) GTEST_SKIP() << "needs xdotool and xwininfo";
  const OwnDisplay x;
  if (x.display.empty()) GTEST_SKIP() << "no Xvfb";
  const fs::path dir = copyGame("cutsheet");
  const fs::path sheet = dir / "caraM" / "crash.bmp";
  const std::string bytes = slurp(sheet);
  fs::remove(sheet);
  std::ofstream(sheet, std::ios::binary) << bytes.substr(0, bytes.size() - 10);
  Game game(dir, x.display, {"VELKARON_MESSAGEBOX=window"});
  const std::string wid = waitWindow(x.display, "VELKARON", 20000);
  ASSERT_FALSE(wid.empty()) << "the game window did not appear";
  EXPECT_TRUE(panelShown(x.display, wid, dir / "panel.png")) << "no panel in the window";
  const int status = dismissPanel(x.display, wid, game);
  ASSERT_NE(status, -1) << "Enter did not dismiss the panel";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  const std::string err = slurp(dir / "stderr.txt");
  EXPECT_NE(err.find("Cannot load the picture caraM\\crash.bmp"), std::string::npos) << err;
  fs::remove_all(dir);
}

namespace {

// The X ids of the windows named exactly `name` (xdotool's search misses SDL's boxes).
std::vector<std::string> windowsNamed(const std::string& display, const std::string& name) {
  std::istringstream in(run("DISPLAY=" + display + " xwininfo -root -tree 2>/dev/null | grep -F '\"" + name +
                            "\"' | awk '{print $1}'"));
  std::vector<std::string> ids;
  for (std::string id; in >> id;) ids.push_back(id);
  return ids;
}

// Waits up to `ms` for a window named `name` other than `besides`; "" when none came.
std::string waitOtherWindow(const std::string& display, const std::string& name, const std::string& besides, int ms) {
  for (int k = 0; k <= ms / 100; ++k) {
    for (const std::string& id : windowsNamed(display, name))
      if (id != besides) return id;
    pause(100);
  }
  return {};
}

}  // namespace

// Without a sound device the music's two boxes come up as stage 1 starts. Each takes the focus
// from the game window, as a window manager gives it to a new box: that is no player leaving the
// game, so nothing pauses, and the recording of the run holds no loss of focus; a program of
// someone else's taking the focus afterwards still counts.
TEST(MessageBoxes, ABoxTakingTheFocusDoesNotPauseTheGame) {
  if (!canRun() || run("command -v xmessage").empty()) GTEST_SKIP() << "needs xdotool, xwininfo and xmessage";
  const OwnDisplay x;
  if (x.display.empty()) GTEST_SKIP() << "no Xvfb";
  const std::string env = "DISPLAY=" + x.display + " ";
  const fs::path dir = copyGame("boxfocus");
  Game game(dir, x.display, {"SDL_AUDIODRIVER=no-such-driver"}, {"--record", "run.vrp"});
  // The effects' box at start-up, before the game window: Enter dismisses it.
  const std::string first = waitOtherWindow(x.display, "VbDSnd.Dll", "", 20000);
  ASSERT_FALSE(first.empty()) << "no box for the missing sound device: " << slurp(dir / "stderr.txt");
  run(env + "xdotool windowfocus --sync " + first + " key --window " + first + " Return");
  const std::string wid = waitWindow(x.display, "VELKARON", 20000);
  ASSERT_FALSE(wid.empty()) << "the game window did not appear";
  ASSERT_TRUE(waitFirstFrame(x.display, wid, dir / "first.png")) << "no frame shown";
  // START, again if the title was not yet taking keys (or had gone on to the ranking).
  for (int k = 0; k < 6 && waitOtherWindow(x.display, "VELKARON", wid, 0).empty(); ++k) {
    run(env + "xdotool windowfocus --sync " + wid);
    holdKey(env, "space", 150, 0, wid);
    waitOtherWindow(x.display, "VELKARON", wid, 3000);
  }
  for (int box = 0; box < 2; ++box) {
    const std::string id = waitOtherWindow(x.display, "VELKARON", wid, 20000);
    ASSERT_FALSE(id.empty()) << "music box " << box + 1 << " did not come: " << slurp(dir / "stderr.txt");
    pause(300);
    run(env + "xdotool windowfocus --sync " + id);
    pause(500);
    run(env + "xdotool key --window " + id + " Return");
    for (int k = 0; k < 100 && !waitOtherWindow(x.display, "VELKARON", wid, 0).empty(); ++k) pause(100);
  }
  pause(1000);
  // Someone else's program takes the focus from the game window.
  run(env + "xdotool windowfocus --sync " + wid);
  pause(500);
  const pid_t other = ::fork();
  if (other == 0) {
    ::setpgid(0, 0);
    ::setenv("DISPLAY", x.display.c_str(), 1);
    ::execlp("xmessage", "xmessage", "-title", "intruder", "someone else's program", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  const std::string intruder = waitOtherWindow(x.display, "intruder", "", 10000);
  if (!intruder.empty()) run(env + "xdotool windowfocus --sync " + intruder);
  pause(1000);
  killGroup(other);
  ::kill(game.pid, SIGTERM);
  ASSERT_NE(game.wait(20000), -1) << "the game did not end";
  ASSERT_FALSE(intruder.empty()) << "xmessage did not show";
  const std::string recording = slurp(dir / "run.vrp");
  size_t losses = 0;
  for (size_t at = recording.find(" focuslost\n"); at != std::string::npos; at = recording.find(" focuslost\n", at + 1))
    ++losses;
  EXPECT_EQ(losses, 1u) << "only the loss to the other program counts:\n" << recording.substr(0, 2000);
  fs::remove_all(dir);
}
