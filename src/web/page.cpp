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
// back and prints "replay verified N frames" or where it diverged.
#include <emscripten.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/gameoptions.h"
#include "app/hostsession.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_keymap.h"
#include "shell/run.h"
#include "web/page_platform.h"

namespace {

using namespace velkaron;

struct Page {
  explicit Page(const GameOptions& options) : session(options, traits(), std::cout, std::cerr) {}
  static HostTraits traits() {
    HostTraits t;
    t.programDir = "/";  // the data as installed beside the program's folder "/"
    t.keepsWindow = false;
    t.keyMap = keyMapOf;
    return t;
  }
  HostSession session;
  PagePlatform platform;
  Game game;
  std::unique_ptr<OncePerFrame> driver;
};

Page* page = nullptr;

// The program's end: the browser calls no more frames, and the page says it has ended.
void end(int status) {
  emscripten_cancel_main_loop();
  delete page;
  page = nullptr;
  std::exit(status);
}

// One frame; the player's own files are written as soon as they change (nothing during a
// playback). The browser's timer comes late now and then (more so on a busy machine): the next
// frame is asked for at its place in the driver's schedule.
void frame() {
  Page& p = *page;
  if (p.driver->frame()) {
    p.session.keepAsItGoes(p.game, p.platform.gameWindow().controls());
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, static_cast<int>(p.driver->waitAfterFrame()));
    return;
  }
  end(p.session.finish(p.game, p.driver->run(), p.platform.gameWindow().controls()));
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
  p.driver = std::make_unique<OncePerFrame>(p.game);
  emscripten_set_main_loop(frame, 50, 1);
  return 0;
}
