// VELKARON in a web page (scripts/build-web.sh builds it, dist/web/index.html is the page): the
// game in the page's canvas, called once per frame by the browser (emscripten_set_main_loop, a
// frame every 20 ms) through the once-per-frame driver; it never waits and never loops by
// itself. Its data sits at /share/velkaron beside the program's folder /, the installed layout,
// so the player's high-score table and settings go under $HOME, which the page keeps in the
// browser's storage (velkaron-page.js). A page is closed, never quit: the table is written as
// soon as it changes and the settings as soon as the player changes them.
//
// The page passes the program's arguments (Module.arguments): --replay FILE plays a recording
// back and prints "replay verified N frames" or where it diverged.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/gameoptions.h"
#include "app/runsetup.h"
#include "app/settings.h"
#include "frontend/frontend.h"
#include "platform/paths.h"
#include "platform/places.h"
#include "replay/replay.h"
#include "shell/run.h"
#include "web/page_platform.h"

namespace {

using namespace velkaron;

// The high-score table as the game holds it, to tell when it changed: a copy of its numbers,
// compared each frame without making anything.
struct Table {
  std::array<double, 10> score{};
  std::array<std::array<int32_t, 10>, 10> name{};  // name[r][p]: letter p of rank r
  bool operator!=(const Table& o) const { return score != o.score || name != o.name; }
};

Table tableOf(const Game& g) {
  Table t;
  for (int r = 0; r <= 9; ++r) {
    t.score[r] = g.rankscore[r];
    for (int p = 0; p <= 9; ++p) t.name[r][p] = g.rankname[p][r];
  }
  return t;
}

struct Page {
  PagePlatform platform;
  Game game;
  std::unique_ptr<OncePerFrame> driver;
  replay::Recording recording;
  std::unique_ptr<replay::Player> player;
  WindowSettings kept;    // the settings as last written
  Table tableKept;         // the table as last written
  bool tableRead = false;  // tableKept holds the table start-up read
  double nextAt = 0;      // when the next frame is due, in the browser's milliseconds
};

Page* page = nullptr;

// The player's own files, written when they change (nothing during a playback). Of the window's
// settings the page keeps smooth scaling only: its size is the page's, and fullscreen can only
// be entered by the player's own key or click.
void keepPlayersFiles(Page& p) {
  if (p.player) return;
  const Table table = tableOf(p.game);
  if (!p.tableRead) {
    p.tableKept = table;  // as start-up read it
    p.tableRead = true;
  } else if (table != p.tableKept) {
    p.tableKept = table;
    kiroku(p.game);
  }
  const SdlGameWindow& window = p.platform.gameWindow();
  if (window.changed().smooth && window.settings().smooth != p.kept.smooth) {
    p.kept.smooth = window.settings().smooth;
    std::string error;
    if (!writeSettings(settingsPath(), p.kept, error))
      std::cerr << "VELKARON: the window settings are not kept: " << error << "\n";
  }
}

// What the player changed in the settings screen, kept at once: the volumes, smooth scaling and
// the keys (fullscreen is the player's own key's or click's, as above).
void keepFromScreen(Page& p, const WindowSettings& now) {
  if (p.player) return;
  WindowSettings next = p.kept;
  next.musicVolume = now.musicVolume;
  next.effectsVolume = now.effectsVolume;
  next.smooth = now.smooth;
  next.keys = now.keys;
  if (next == p.kept) return;
  std::string error;
  if (!writeSettings(settingsPath(), next, error)) {
    std::cerr << "VELKARON: the window settings are not kept: " << error << "\n";
    return;
  }
  p.kept = next;
}

// The program's end: the browser calls no more frames, and the page says it has ended.
void end(int status) {
  emscripten_cancel_main_loop();
  delete page;
  page = nullptr;
  std::exit(status);
}

// The browser's timer comes late now and then (more so on a busy machine). The next frame is
// asked for at its place in a schedule of one frame every 20 ms, so that a late frame is made
// up by a shorter wait and the game keeps its speed; more than a frame behind, the schedule
// starts again from now rather than hurrying through the frames missed.
void scheduleNext(Page& p, double frameStart) {
  p.nextAt += 20;
  if (p.nextAt < frameStart - 20) p.nextAt = frameStart;
  emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(std::max(0.0, p.nextAt - frameStart)));
}

void frame() {
  Page& p = *page;
  const double start = emscripten_get_now();
  if (p.nextAt == 0) p.nextAt = start;
  if (p.driver->frame()) {
    keepPlayersFiles(p);
    scheduleNext(p, start);
    return;
  }
  int status = p.driver->run().status();
  if (p.player) {
    const replay::Player::Outcome o = p.player->outcome(p.game, p.driver->run());
    (o.status == 0 ? std::cout : std::cerr) << o.message << std::endl;
    status = o.status;
  }
  end(status);
}

// No game to run: the message in the panel until it is dismissed, then the end.
void panelThenEnd() {
  MessageBoxes& boxes = *page->platform.boxes;
  if (boxes.panelUp()) boxes.panelFrame();
  else end(1);
}

}  // namespace

int main(int argc, char** argv) {
  GameOptions options;
  const ParseOutcome parsed = parseGameOptions(argc, argv, options, std::cout, std::cerr);
  if (!parsed.run) return parsed.status;
  page = new Page;
  Page& p = *page;

  std::string warning;
  readSettings(settingsPath(), p.kept, warning);
  if (!warning.empty()) std::cerr << warning << "\n";
  WindowSettings shown;
  shown.smooth = p.kept.smooth;
  p.platform.gameWindow().configure(shown, false, kMaxScale);

  // The data as installed beside the program's folder "/".
  const DataPlace place = findData(options.data, "/");
  if (place.dir.empty()) {
    p.platform.boxes->show("VELKARON", noDataMessage(place));  // also on the console
    emscripten_set_main_loop(panelThenEnd, 50, 1);
    return 1;
  }
  p.game.platform = &p.platform;
  p.game.dataDir = place.dir;
  p.platform.gameWindow().setKeep([&p](const WindowSettings& now) { keepFromScreen(p, now); });
  p.platform.useSample(hostPath(place.dir, "wave\\get.wav"));
  if (!options.replay.empty()) {
    std::string error;
    if (!openReplay(options.replay, place.dir, p.recording, error)) {
      std::cerr << "velkaron: " << error << "\n";
      return 3;
    }
    p.player = std::make_unique<replay::Player>(p.recording);
    p.game.replay = p.player.get();
    p.platform.useBrowser(std::make_unique<NoBrowser>());
  } else {
    warning = useTablePlace(p.game, place);
    if (!warning.empty()) std::cerr << "velkaron: no high-score table of your own: " << warning << "\n";
  }
  p.driver = std::make_unique<OncePerFrame>(p.game);
  emscripten_set_main_loop(frame, 50, 1);
  return 0;
}
