#include "app/hostsession.h"

#include <ostream>

#include "app/runsetup.h"
#include "frontend/frontend.h"

namespace velkaron {

HostSession::HostSession(const GameOptions& options, HostTraits traits, std::ostream& out, std::ostream& err)
    : options_(options), traits_(std::move(traits)), out_(out), err_(err), settingsFile_(settingsPath()) {}

void HostSession::configure(PlayerControls& controls) {
  std::string warning;
  found_ = readSettings(settingsFile_, kept_, warning);
  if (!warning.empty()) err_ << warning << "\n";
  // A bad entry of the keys keeps its default, with a line saying so.
  if (traits_.keyMap) {
    std::vector<std::string> keyWarnings;
    controls.setKeys(traits_.keyMap(kept_.keys, keyWarnings));
    for (const std::string& w : keyWarnings)
      err_ << "VELKARON: the settings file " << settingsFile_ << ", [keys]: " << w << "\n";
  }
  WindowSettings run = kept_;
  if (!traits_.keepsWindow) {
    run.scale = 0;
    run.fullscreen = false;
  }
  if (options_.scale > 0) run.scale = options_.scale;
  if (options_.fullscreen >= 0) run.fullscreen = options_.fullscreen == 1;
  if (options_.smooth >= 0) run.smooth = options_.smooth == 1;
  controls.configure(run, options_.scale > 0, kMaxScale);
}

bool HostSession::findData() {
  place_ = velkaron::findData(options_.data, traits_.programDir);
  // A folder named with --data is taken as it is: a picture missing there is named by start-up
  // as any missing picture is.
  if (!options_.data.empty()) place_.dir = options_.data;
  return !place_.dir.empty();
}

std::string HostSession::noDataMessage() const { return velkaron::noDataMessage(place_); }

bool HostSession::openPlayback() {
  if (options_.replay.empty() || player_) return true;
  std::string error;
  if (!openReplay(options_.replay, place_.dir, recording_, error)) {
    err_ << "velkaron: " << error << "\n";
    status_ = 3;
    return false;
  }
  player_ = std::make_unique<replay::Player>(recording_);
  return true;
}

void HostSession::prepare(Game& g, Platform& platform) {
  g.platform = &platform;
  g.dataDir = place_.dir;
  if (player_) {
    // The table comes from the recording, and none is written.
    g.replay = player_.get();
    platform.browser = &noBrowser_;
    return;
  }
  const std::string warning = useTablePlace(g, place_);
  if (!warning.empty()) err_ << "velkaron: no high-score table of your own: " << warning << "\n";
  if (!options_.record.empty()) {
    recorder_ = std::make_unique<replay::Recorder>();
    g.replay = recorder_.get();
  }
}

void HostSession::keepAsItGoes(Game& g, const PlayerControls& controls) {
  if (player_) return;
  if (g.tableChanges != tableSeen_) {
    tableSeen_ = g.tableChanges;
    if (traits_.writeTable) traits_.writeTable(g);
    else kiroku(g);
  }
  keepSettings(controls, false);
}

void HostSession::keepNow(const PlayerControls& controls) {
  if (!player_) keepSettings(controls, true);
}

void HostSession::keepSettings(const PlayerControls& controls, bool rewriteDamaged) {
  // Only what the player changed while playing, over the file as it was: the command line's
  // choices for this run are not kept.
  const WindowSettings& now = controls.settings();
  const PlayerControls::Changed& changed = controls.changed();
  const WindowSettings before = kept_;
  bool differs = false;
  auto take = [&differs](bool wasChanged, auto& kept, const auto& shown) {
    if (!wasChanged || kept == shown) return;
    kept = shown;
    differs = true;
  };
  if (traits_.keepsWindow) {
    take(changed.scale, kept_.scale, now.scale);
    take(changed.fullscreen, kept_.fullscreen, now.fullscreen);
  }
  take(changed.smooth, kept_.smooth, now.smooth);
  take(changed.volumes, kept_.musicVolume, now.musicVolume);
  take(changed.volumes, kept_.effectsVolume, now.effectsVolume);
  take(changed.keys, kept_.keys, now.keys);
  if (!differs && !(rewriteDamaged && found_ == SettingsFile::Damaged)) return;
  std::string error;
  // Over the file as it is now: another running game's changes to the rest stay.
  if (!writeSettings(settingsFile_, kept_, error, &before)) {
    err_ << "VELKARON: the window settings are not kept: " << error << "\n";
    return;
  }
  found_ = SettingsFile::Read;
}

int HostSession::finish(Game& g, const GameRun& run, const PlayerControls& controls) {
  if (player_) {
    const replay::Player::Outcome o = player_->outcome(g, run);
    (o.status == 0 ? out_ : err_) << o.message << std::endl;
    return o.status;
  }
  if (recorder_) {
    std::string error;
    if (!replay::writeFile(options_.record, recorder_->finish(g, true, run.status()), error))
      err_ << "velkaron: " << error << "\n";
  }
  keepSettings(controls, true);
  return run.status();
}

}  // namespace velkaron
