// VELKARON in a web page (scripts/build-web.sh builds it, dist/web/index.html is the page): the
// game in the page's canvas, called once per frame by the browser (emscripten_set_main_loop, a
// frame every 20 ms) through the once-per-frame driver; it never waits and never loops by
// itself. Its data sits at /share/velkaron beside the program's folder /, the installed layout,
// so the player's high-score table and settings go under $HOME, which the page keeps in the
// browser's storage (velkaron-page.js). A page is closed, never quit: the table is written as
// soon as it changes and the settings as soon as the player changes them (of the window's
// settings the page keeps smooth scaling and the volumes: its size is the page's, and
// fullscreen can only be entered by the player's own key or click); the player's keys apply as
// on the desktop.
//
// The page passes the program's arguments (Module.arguments): --replay FILE plays a recording
// back and prints "replay verified N frames" or where it diverged. Every other run is recorded
// as --record records one on the desktop (its inputs and a digest every 50 frames), and the
// page's Save replay hands the recording so far, or the whole of it once the program has ended,
// to the page (velkaron-controls.js), which downloads it as a .vrp file.
#include <dirent.h>
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/gameoptions.h"
#include "app/hostsession.h"
#include "app/runsetup.h"
#include "frontend/frontend.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_keymap.h"
#include "shell/ahead.h"
#include "shell/run.h"
#include "web/page_platform.h"

// Every page of the game open in the browser shares one store, and each holds the files in it
// as they were when it started (or last looked): the table is written in a round the page runs
// under the store's lock, which puts the table as the store holds it now into the file, has the
// game write its own over it (kiroku keeps the other pages' new entries), and keeps the file in
// the store before another page's round begins. Without the page around it, the table is
// written at once.
EM_JS(int, askStoreTableWrite, (const char* path), {
  if (typeof velkaronStore === 'undefined' || velkaronStorage.refused) return 0;
  velkaronStore.writeTable(UTF8ToString(path));
  return 1;
});

namespace {

using namespace velkaron;

void writeTableThroughStore(Game& g);

struct Page {
  explicit Page(const GameOptions& options) : session(options, traits(), std::cout, std::cerr) {}
  static HostTraits traits() {
    HostTraits t;
    t.programDir = "/";  // the data as installed beside the program's folder "/"
    t.keepsWindow = false;
    t.keyMap = keyMapOf;
    t.writeTable = writeTableThroughStore;
    return t;
  }
  HostSession session;
  PagePlatform platform;
  Game game;
  std::unique_ptr<OncePerFrame> driver;
  bool pausedTold = false;  // the page was last told that play is paused
  bool allFilesIn = false;  // the page has put in every file of the data (velkaron_files_in)
  bool waiting = false;     // a frame is held for a file still on its way
  bool tableWriteAsked = false;  // a write of the table waits for the store's round
  bool tableReadAsked = false;   // the store's table is in the file, to take in after a name entry
};

Page* page = nullptr;

// The recording in the page (velkaron-controls.js): the run so far, when the player saves it; the
// whole run once the program ends, for a save after the end.
EM_JS(void, pageReplay, (const char* text, int whole), {
  velkaronControls.replay(UTF8ToString(text), whole !== 0);
});
// Whether play is paused: the pause shows the page's Save replay.
EM_JS(void, pagePaused, (int on), { velkaronControls.paused(on !== 0); });

void writeTableThroughStore(Game& g) {
  if (page && page->tableWriteAsked) return;  // the round to come writes the table as it is then
  if (!askStoreTableWrite(g.scoreFile.c_str())) kiroku(g);
  else if (page) page->tableWriteAsked = true;
}

// The program's end: the browser calls no more frames, and the page says it has ended.
void end(int status) {
  emscripten_cancel_main_loop();
  delete page;
  page = nullptr;
  std::exit(status);
}

// The stages' sheets and the tracks arrive while the game runs (velkaron-load.js fetches them
// after the title, in the order play needs them). A frame that may open one still on its way
// does not run: the game stands as it is, its events wait in SDL's queue, and the page shows the
// wait; the frame runs once the files are in, as it would have run without the wait.
bool holdForFiles(Page& p) {
  if (p.allFilesIn) return false;
  std::string missing;
  const bool hold = !filesArrived(p.game, missing);
  if (hold != p.waiting) {
    p.waiting = hold;
    EM_ASM({ if (Module.velkaronWaiting) Module.velkaronWaiting(UTF8ToString($0)); }, hold ? missing.c_str() : "");
  }
  return hold;
}

// One frame; the player's own files are written as soon as they change (nothing during a
// playback). The browser's timer comes late now and then (more so on a busy machine): the next
// frame is asked for at its place in the driver's schedule.
void frame() {
  Page& p = *page;
  if (holdForFiles(p)) {
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 20);
    return;
  }
  bool goesOn = false;
  try {
    goesOn = p.driver->frame();
  } catch (const DeviceFailure&) {  // said on the console by the device's report
    end(1);
    return;
  }
  if (goesOn) {
    p.session.keepAsItGoes(p.game, p.platform.gameWindow().controls());
    // (not under the settings screen, which holds play as a pause does)
    const bool paused = p.game.paused && !p.platform.gameWindow().settingsOpen();
    if (paused != p.pausedTold) {
      p.pausedTold = paused;
      pagePaused(p.pausedTold ? 1 : 0);
    }
    if (p.tableReadAsked && p.game.mode != Mode::NameEntry) {
      p.tableReadAsked = false;
      rereadScoreFile(p.game);
    }
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(p.driver->waitAfterFrame()));
    return;
  }
  const int status = p.session.finish(p.game, p.driver->run(), p.platform.gameWindow().controls());
  if (replay::Recorder* r = p.session.recorder())
    pageReplay(replay::toText(r->finish(p.game, true, p.driver->run().status())).c_str(), 1);
  end(status);
}

// No game to run: the message in the panel until it is dismissed, then the end.
void panelThenEnd() {
  MessageBoxes& boxes = *page->platform.boxes;
  if (boxes.panelUp()) boxes.panelFrame();
  else end(1);
}

// The folder of a replay dropped on the page: velkaron-controls.js writes it there under its own
// name, alone.
const std::string kDropped = "/dropped/";

// The replay dropped on the page, "" when there is none.
std::string droppedReplay() {
  DIR* dir = opendir(kDropped.c_str());
  if (!dir) return "";
  std::string file;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") file = kDropped + name;
  }
  closedir(dir);
  return file;
}

// The page's note for the player (Module.velkaronNote: the browser refused the page its storage),
// shown once in the message panel; the game plays on once it is dismissed. A playback keeps no
// files and shows none.
void showPagesNote() {
  if (!page || page->session.playsBack()) return;
  const int length = EM_ASM_INT({ return Module.velkaronNote ? lengthBytesUTF8(Module.velkaronNote) : 0; });
  if (length == 0) return;
  std::string note(static_cast<size_t>(length) + 1, '\0');
  EM_ASM({ stringToUTF8(Module.velkaronNote, $0, $1); Module.velkaronNote = null; }, note.data(), length + 1);
  note.resize(static_cast<size_t>(length));
  page->platform.boxes->show("VELKARON", note);
}

}  // namespace

// Called by the page (velkaron-controls.js, velkaron-load.js).
extern "C" {
// Save replay: the run so far goes to the page; 0 when nothing is recorded (a playback).
EMSCRIPTEN_KEEPALIVE int velkaron_replay_save() {
  replay::Recorder* r = page ? page->session.recorder() : nullptr;
  if (!r) return 0;
  pageReplay(replay::toText(r->finish(page->game, false, 0)).c_str(), 0);
  return 1;
}
// A replay dropped on the page: 1 when it can be played here (the page then plays it back as
// ?replay= does); otherwise the reason is said in the panel, as the desktop says it, and play
// goes on.
EMSCRIPTEN_KEEPALIVE int velkaron_replay_check() {
  if (!page) return 0;
  replay::Recording rec;
  std::string error;
  if (openReplay(droppedReplay(), page->session.dataDir(), rec, error)) return 1;
  // The file as the player named it, without the page's folder.
  const size_t at = error.find(kDropped);
  if (at != std::string::npos) error.erase(at, kDropped.size());
  page->platform.boxes->show("VELKARON", "velkaron: " + error);  // also on the console
  return 0;
}
// The page's note for the player (the browser refused it its storage): shown once.
EMSCRIPTEN_KEEPALIVE void velkaron_note() { showPagesNote(); }
// Every file of the data is in: no frame is held any more, and a file that is still missing is
// the game's fault to report, as on the desktop.
EMSCRIPTEN_KEEPALIVE void velkaron_files_in() {
  if (page) page->allFilesIn = true;
}
// The store's round: the table is in the file as the store holds it; the game writes its own.
EMSCRIPTEN_KEEPALIVE void velkaron_table_write() {
  if (!page) return;
  page->tableWriteAsked = false;
  kiroku(page->game);
}
// The page is shown again: the store's table is in the file, and the game takes it in before
// its next name entry (after the one under way).
EMSCRIPTEN_KEEPALIVE void velkaron_table_read() {
  if (page && !page->session.playsBack()) page->tableReadAsked = true;
}
}

int main(int argc, char** argv) {
  GameOptions options;
  const ParseOutcome parsed = parseGameOptions(argc, argv, options, std::cout, std::cerr);
  if (!parsed.run) return parsed.status;
  // Every run but a playback is recorded (the page keeps the file only in its memory).
  if (options.replay.empty()) options.record = "/tmp/velkaron-run.vrp";
  page = new Page(options);
  Page& p = *page;
  p.session.configure(p.platform.gameWindow().controls());
  if (!p.session.findData()) {
    p.platform.boxes->show("VELKARON", p.session.noDataMessage());  // also on the console
    emscripten_set_main_loop(panelThenEnd, 50, 1);
    return 1;
  }
  // What the player changes in the settings screen is kept at once (nothing in a playback).
  p.platform.gameWindow().setKeep(
      [&p](const WindowSettings&) { p.session.keepNow(p.platform.gameWindow().controls()); });
  p.platform.useSample(hostPath(p.session.dataDir(), "wave\\get.wav"));
  if (!p.session.openPlayback()) return p.session.status();
  p.session.prepare(p.game, p.platform);
  showPagesNote();
  p.driver = std::make_unique<OncePerFrame>(p.game);
  emscripten_set_main_loop(frame, 50, 1);
  return 0;
}
