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
#include <vector>

#include "app/gameoptions.h"
#include "app/runsetup.h"
#include "app/settings.h"
#include "platform/hostos.h"
#include "platform/paths.h"
#include "platform/places.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_signals.h"
#include "platform/sdl/timedplatform.h"
#include "replay/replay.h"
#include "shell/run.h"
#include "shell/shell.h"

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

// Where the data is. A folder named with --data is taken as it is: a picture missing there is
// named by start-up as any missing picture is.
velkaron::DataPlace dataPlace(const velkaron::GameOptions& options) {
  velkaron::DataPlace place = velkaron::findData(options.data, ownFolder());
  if (!options.data.empty()) place.dir = options.data;
  return place;
}

// The window settings of the last time, the command line over them for this run; the player's
// keys go to the window.
velkaron::WindowSettings windowSettings(const velkaron::GameOptions& options, velkaron::WindowSettings& kept,
                                        velkaron::SettingsFile& found, velkaron::SdlGameWindow& window) {
  using namespace velkaron;
  std::string warning;
  found = readSettings(settingsPath(), kept, warning);
  if (!warning.empty()) std::cerr << warning << "\n";
  // A bad entry of the keys keeps its default, with a line saying so.
  std::vector<std::string> keyWarnings;
  window.setKeys(keyMapOf(kept.keys, keyWarnings));
  for (const std::string& w : keyWarnings)
    std::cerr << "VELKARON: the settings file " << settingsPath() << ", [keys]: " << w << "\n";
  WindowSettings run = kept;
  if (options.scale > 0) run.scale = options.scale;
  if (options.fullscreen >= 0) run.fullscreen = options.fullscreen == 1;
  if (options.smooth >= 0) run.smooth = options.smooth == 1;
  return run;
}

// Keeps what the player changed while playing over the settings of the last time (a damaged
// file is written anew); `kept` is then the file.
void keepChanged(velkaron::WindowSettings& kept, velkaron::SettingsFile& found, const velkaron::SdlGameWindow& window) {
  using namespace velkaron;
  WindowSettings next = kept;
  const SdlGameWindow::Changed& changed = window.changed();
  if (changed.scale) next.scale = window.settings().scale;
  if (changed.fullscreen) next.fullscreen = window.settings().fullscreen;
  if (changed.smooth) next.smooth = window.settings().smooth;
  if (changed.volumes) {
    next.musicVolume = window.settings().musicVolume;
    next.effectsVolume = window.settings().effectsVolume;
  }
  if (changed.keys) next.keys = window.settings().keys;
  std::string error;
  if (next == kept && found != SettingsFile::Damaged) return;
  if (!writeSettings(settingsPath(), next, error)) {
    std::cerr << "VELKARON: the window settings are not kept: " << error << "\n";
    return;
  }
  kept = next;
  found = SettingsFile::Read;
}

// Plays with the window settings of the last time, the command line over them for this run;
// keeps what the player changed in the settings screen at once, and at the end what the player
// changed while playing.
int play(velkaron::SdlPlatform& platform, const velkaron::GameOptions& options) {
  using namespace velkaron;
  WindowSettings kept;
  SettingsFile found;
  SdlGameWindow& window = platform.gameWindow();
  window.configure(windowSettings(options, kept, found, window), options.scale > 0, kMaxScale);

  const DataPlace place = dataPlace(options);
  if (place.dir.empty()) {
    platform.boxes->show("VELKARON", noDataMessage(place));  // also on stderr
    showPanels(platform);
    return 1;
  }
  window.setIcon(hostPath(place.dir, "icon.bmp"));
  window.setKeep([&](const WindowSettings&) { keepChanged(kept, found, window); });
  platform.useSample(hostPath(place.dir, "wave\\get.wav"));
  Game game;
  const std::string warning = useTablePlace(game, place);
  if (!warning.empty()) std::fprintf(stderr, "velkaron: no high-score table of your own: %s\n", warning.c_str());
  game.platform = &platform;
  game.dataDir = place.dir;
  game.prepareAhead = true;
  int status = 0;
  if (options.record.empty()) {
    status = runGame(game);
  } else {
    replay::Recorder recorder;
    game.replay = &recorder;
    status = runGame(game);
    std::string error;
    if (!replay::writeFile(options.record, recorder.finish(game, true, status), error))
      std::cerr << "velkaron: " << error << "\n";
  }

  keepChanged(kept, found, window);
  return status;
}

// Plays a checked recording back in the window, shown as the settings say; nothing is written,
// the settings neither, and the recording's web pages open no browser. `window`: SdlPlatform, or
// one that measures itself.
int playBack(const velkaron::GameOptions& options, velkaron::replay::Player& player, const std::string& dataDir,
             velkaron::SdlPlatform& window) {
  velkaron::WindowSettings kept;
  velkaron::SettingsFile found;
  velkaron::SdlGameWindow& gameWindow = window.gameWindow();
  gameWindow.configure(windowSettings(options, kept, found, gameWindow), options.scale > 0, velkaron::kMaxScale);
  gameWindow.setIcon(velkaron::hostPath(dataDir, "icon.bmp"));
  window.useBrowser(std::make_unique<velkaron::NoBrowser>());
  velkaron::Game game;
  game.platform = &window;
  game.dataDir = dataDir;
  game.prepareAhead = true;
  game.replay = &player;  // the table comes from the recording, and none is written
  const velkaron::replay::Player::Outcome o = player.play(game);
  (o.status == 0 ? std::cout : std::cerr) << o.message << std::endl;
  return o.status;
}

// Plays a recording back in the window (VELKARON_FRAMESTATS measures it as it measures a game).
int replay(const velkaron::GameOptions& options) {
  const velkaron::DataPlace place = dataPlace(options);
  if (place.dir.empty()) {
    std::cerr << velkaron::noDataMessage(place) << "\n";
    return 1;
  }
  velkaron::replay::Recording rec;
  std::string error;
  if (!velkaron::openReplay(options.replay, place.dir, rec, error)) {
    std::cerr << "velkaron: " << error << "\n";
    return 3;
  }
  velkaron::replay::Player player(rec);
  if (const char* stats = std::getenv("VELKARON_FRAMESTATS")) {
    velkaron::TimedPlatform window(stats);
    return playBack(options, player, place.dir, window);
  }
  velkaron::SdlPlatform window;
  return playBack(options, player, place.dir, window);
}

}  // namespace

int main(int argc, char** argv) {
  velkaron::attachParentConsole();
  velkaron::GameOptions options;
  const velkaron::ParseOutcome parsed = velkaron::parseGameOptions(argc, argv, options, std::cout, std::cerr);
  if (!parsed.run) return parsed.status;
  // SIGTERM, SIGINT and SIGHUP close the game as its window's close button does.
  velkaron::installQuitSignals();
  if (!options.replay.empty()) return replay(options);
  if (const char* stats = std::getenv("VELKARON_FRAMESTATS")) {
    velkaron::TimedPlatform platform(stats);
    return play(platform, options);
  }
  velkaron::SdlPlatform platform;
  return play(platform, options);
}
