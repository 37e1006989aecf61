// VELKARON: the game in its window. The data folders sit beside the program (a portable folder)
// or in ../share/velkaron from it (installed), wherever it is started from, unless --data names
// another folder (velkaron --help lists the options).
//
// velkaron --record FILE records the run as a replay; velkaron --replay FILE plays one back in
// the window at 50 frames a second (closing the window ends it) and says whether it verified.
//
// VELKARON_FRAMESTATS=FILE writes, when the program ends, the time from the start of main to the
// first frame shown (and that frame's wall-clock time), the period of every frame, and every
// frame longer than 30 ms with what happened in it (for scripts/measure-idle.sh); a playback
// (--replay) writes them too.
//
// VELKARON_MESSAGEBOX=window shows every message in the game window instead of the system's box.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/gameoptions.h"
#include "app/hostsession.h"
#include "platform/hostos.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_signals.h"
#include "platform/sdl/timedplatform.h"
#include "shell/run.h"

namespace {

// The folder of the running program, its links resolved ("" when it cannot be known).
std::string ownFolder() {
  char* base = SDL_GetBasePath();
  if (!base) return {};
  std::string dir(base);
  SDL_free(base);
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  return dir;
}

// Runs the game, or plays a recording back, in the window on the desktop's driver (every frame
// followed by the wait for the next 20 ms tick). What the player changes in the settings screen
// is kept at once, and at the end what the player changed while playing. A playback writes
// nothing, the settings neither, and its web pages open no browser.
int run(const velkaron::GameOptions& options) {
  using namespace velkaron;
  HostTraits traits;
  traits.programDir = ownFolder();
  traits.keyMap = keyMapOf;
  HostSession session(options, traits, std::cout, std::cerr);
  const bool found = session.findData();
  if (session.playsBack()) {  // a playback that cannot be played says so on the standard error alone
    if (!found) {
      std::cerr << session.noDataMessage() << "\n";
      return 1;
    }
    if (!session.openPlayback()) return session.status();
  }
  // The window measures itself with VELKARON_FRAMESTATS. The devices' notes and failures go to
  // the standard error; a failure ends the program with status 1 (main).
  const HostReport report = HostReport::standardError();
  std::unique_ptr<SdlPlatform> platform;
  if (const char* stats = std::getenv("VELKARON_FRAMESTATS")) platform = std::make_unique<TimedPlatform>(stats, report);
  else platform = std::make_unique<SdlPlatform>(report);
  SdlGameWindow& window = platform->gameWindow();
  session.configure(window.controls());
  if (!found) {
    platform->boxes->show("VELKARON", session.noDataMessage());  // also on stderr
    showPanels(*platform);
    return 1;
  }
  window.setIcon(hostPath(session.dataDir(), "icon.bmp"));
  if (!session.playsBack()) {
    window.setKeep([&](const WindowSettings&) { session.keepNow(window.controls()); });
    platform->useSample(hostPath(session.dataDir(), "wave\\get.wav"));
  }
  Game game;
  session.prepare(game, *platform);
  game.prepareAhead = true;
  GameRun run(game);
  runWaiting(run, *platform);
  return session.finish(game, run, window.controls());
}

}  // namespace

int main(int argc, char** argv) {
  velkaron::attachParentConsole();
  velkaron::GameOptions options;
  const velkaron::ParseOutcome parsed = velkaron::parseGameOptions(argc, argv, options, std::cout, std::cerr);
  if (!parsed.run) return parsed.status;
  // SIGTERM, SIGINT and SIGHUP close the game as its window's close button does.
  velkaron::installQuitSignals();
  try {
    return run(options);
  } catch (const velkaron::DeviceFailure&) {  // said on the standard error by the device's report
    return 1;
  }
}
