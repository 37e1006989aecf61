// One session of the game under any host (the desktop's window, a web page): everything a host
// does around a run that is not its own. It reads the settings and the player's keys and hands
// them to the player's controls, finds the data and the table's place, opens a recording to
// play back or starts one to write, keeps the player's files (the table and the settings) as
// they change or at the end, and says the playback's outcome. A host adds only its devices, its
// driver and how it shows a message:
//
//   velkaron::HostSession session(options, traits, std::cout, std::cerr);
//   session.configure(window.controls());         // before the window opens
//   if (!session.findData()) { show(session.noDataMessage()); return 1; }
//   if (!session.openPlayback()) return session.status();
//   session.prepare(game, platform);
//   ... run the game on the host's driver; a page calls session.keepAsItGoes(game, controls)
//   after every frame ...
//   return session.finish(game, run, controls);
#pragma once
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/gameoptions.h"
#include "app/settings.h"
#include "platform/controls.h"
#include "platform/devices/browser.h"
#include "platform/places.h"
#include "replay/replay.h"
#include "shell/run.h"

namespace velkaron {

// What differs between hosts in a session.
struct HostTraits {
  std::string programDir;  // the program's own folder: the data is looked for beside it ("" unknown)
  // The window's scale and fullscreen are the player's to keep from one start to the next (a
  // page's size is the page's, and fullscreen is entered only by the player's own key or click).
  bool keepsWindow = true;
  // The player's keys by the host's names (the [keys] entries made into a key map, a line in
  // `warnings` for each bad entry).
  std::function<KeyMap(const std::vector<std::pair<std::string, std::string>>& entries,
                       std::vector<std::string>& warnings)>
      keyMap;
  // How a host that keeps the table as it goes writes it (a page: through its store, which
  // another page of the game may share); none: kiroku at once.
  std::function<void(Game& g)> writeTable;
};

class HostSession {
 public:
  // `out` takes the playback's good outcome, `err` every warning and failure.
  HostSession(const GameOptions& options, HostTraits traits, std::ostream& out, std::ostream& err);
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  // Reads the settings file (a damaged one is said and written anew at the end) and gives the
  // controls the player's settings and keys with the command line over them.
  void configure(PlayerControls& controls);
  // Finds the data folder: the one named with --data as it is, else beside the program or
  // installed; false when there is none (noDataMessage says where it was looked for).
  bool findData();
  const std::string& dataDir() const { return place_.dir; }
  std::string noDataMessage() const;

  // Reads the recording to play back, when one was asked for, and checks it against the data;
  // false when it cannot be played (said, and status() is the exit status).
  bool openPlayback();
  int status() const { return status_; }
  bool playsBack() const { return !options_.replay.empty(); }
  // Readies the game for its run on `platform`: the data folder, and the recording played back
  // (its web pages open no browser), else the player's table and a recording to write when one
  // was asked for.
  void prepare(Game& g, Platform& platform);

  // For a host that is closed rather than quit: keeps what changed since the last call, the
  // table (written as soon as the game changed it) and the settings the player changed.
  // Nothing is written during a playback.
  void keepAsItGoes(Game& g, const PlayerControls& controls);
  // Keeps the settings the player changed, now (a settings screen's change; a damaged file is
  // written anew). Nothing during a playback.
  void keepNow(const PlayerControls& controls);
  // The run is over: writes the recording, says how a playback came out, keeps the settings the
  // player changed; returns the exit status.
  int finish(Game& g, const GameRun& run, const PlayerControls& controls);
  // The recording being written (--record), else null: a page hands it out while the game runs.
  replay::Recorder* recorder() { return recorder_.get(); }

 private:
  void keepSettings(const PlayerControls& controls, bool rewriteDamaged);

  GameOptions options_;
  HostTraits traits_;
  std::ostream& out_;
  std::ostream& err_;
  std::string settingsFile_;
  WindowSettings kept_;  // the settings as in the file (as last written)
  SettingsFile found_ = SettingsFile::Missing;
  DataPlace place_;
  int status_ = 0;
  replay::Recording recording_;
  std::unique_ptr<replay::Player> player_;
  std::unique_ptr<replay::Recorder> recorder_;
  NoBrowser noBrowser_;
  uint32_t tableSeen_ = 0;  // the game's count of table changes last written
};

}  // namespace velkaron
