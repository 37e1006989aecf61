// Recording a run and playing it back.
#include "replay/replay.h"

#include <algorithm>

#include "frontend/frontend.h"
#include "shell/game.h"
#include "shell/run.h"
#include "shell/shell.h"

namespace velkaron::replay {

namespace {

const char* const kButtons[] = {"Command1", "Command2", "Command3", "Command4", "Command5"};

// The entry of an event the game acts on; false for events no handler looks at (other keys,
// keys meant for the info window).
bool toEntry(const InputEvent& ev, Entry& e) {
  switch (ev.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
      if (ev.window != 1 || !keyName(ev.key)) return false;
      e.kind = ev.kind == InputEvent::Kind::KeyDown ? Entry::Kind::KeyDown : Entry::Kind::KeyUp;
      e.key = ev.key;
      return true;
    case InputEvent::Kind::Button:
      for (int k = 0; k < 5; ++k) {
        if (ev.button && std::string(ev.button) == kButtons[k] && (ev.window == 2 || k == 0)) {
          e.kind = Entry::Kind::Button;
          e.window = ev.window == 2 ? 2 : 1;
          e.button = k + 1;
          return true;
        }
      }
      return false;
    case InputEvent::Kind::MouseDown:
      e.kind = Entry::Kind::Click;
      e.x = ev.x;
      e.y = ev.y;
      return true;
    case InputEvent::Kind::CloseGame: e.kind = Entry::Kind::Close; return true;
    case InputEvent::Kind::CloseInfo: e.kind = Entry::Kind::CloseInfo; return true;
    // A pause holds the game for as many frames as it lasts: played back in the same frames.
    case InputEvent::Kind::Pause: e.kind = Entry::Kind::Pause; return true;
    case InputEvent::Kind::FocusLost: e.kind = Entry::Kind::FocusLost; return true;
    case InputEvent::Kind::None: return false;
  }
  return false;
}

InputEvent toEvent(const Entry& e) {
  InputEvent ev;
  switch (e.kind) {
    case Entry::Kind::KeyDown: ev.kind = InputEvent::Kind::KeyDown; ev.key = e.key; break;
    case Entry::Kind::KeyUp: ev.kind = InputEvent::Kind::KeyUp; ev.key = e.key; break;
    case Entry::Kind::Button:
      ev.kind = InputEvent::Kind::Button;
      ev.window = e.window;
      ev.button = kButtons[std::min(std::max(e.button, 1), 5) - 1];
      break;
    case Entry::Kind::Click:
      ev.kind = InputEvent::Kind::MouseDown;
      ev.window = 2;
      ev.x = e.x;
      ev.y = e.y;
      break;
    case Entry::Kind::Close: ev.kind = InputEvent::Kind::CloseGame; break;
    case Entry::Kind::CloseInfo: ev.kind = InputEvent::Kind::CloseInfo; ev.window = 2; break;
    case Entry::Kind::Pause: ev.kind = InputEvent::Kind::Pause; break;
    case Entry::Kind::FocusLost: ev.kind = InputEvent::Kind::FocusLost; break;
    case Entry::Kind::Digest: break;
  }
  return ev;
}

}  // namespace

// --- recording ---

bool Recorder::loadTable(Game& g) {
  // The table is read as always; the recording keeps it, and it decides the data digest with
  // the stage files and the ending text.
  readScoreFile(g);
  for (int r = 0; r < 10; ++r) {
    rec_.rankscore[r] = g.rankscore[r];
    for (int p = 0; p < 10; ++p) rec_.rankname[p][r] = g.rankname[p][r];
  }
  rec_.data = dataDigest(g.dataDir, rec_.rankscore, rec_.rankname);
  return true;
}

uint64_t Recorder::startSeed(uint64_t clockSeed) {
  rec_.seed = clockSeed;
  return clockSeed;
}

void Recorder::beginEvents(Game& g) {
  ++frame_;
  if (frame_ % kDigestEvery == 0) {
    Entry e;
    e.frame = frame_;
    e.kind = Entry::Kind::Digest;
    e.digest = recordDigest(g);
    rec_.entries.push_back(e);
  }
}

bool Recorder::nextEvent(Game& g, InputEvent& ev) {
  if (!g.platform->window->pollEvent(ev)) return false;
  note(ev);
  return true;
}

void Recorder::note(const InputEvent& ev) {
  Entry e;
  if (!toEntry(ev, e)) return;
  e.frame = frame_;
  rec_.entries.push_back(e);
}

const Recording& Recorder::finish(Game& g, bool exited, int status) {
  rec_.game = gameVersion();
  rec_.end = frame_;
  rec_.exited = exited;
  rec_.status = status;
  rec_.endDigest = recordDigest(g);
  return rec_;
}

// --- playback ---

uint64_t Player::startSeed(uint64_t clockSeed) {
  (void)clockSeed;
  return rec_.seed;
}

bool Player::loadTable(Game& g) {
  for (int r = 0; r < 10; ++r) {
    g.rankscore[r] = rec_.rankscore[r];
    for (int p = 0; p < 10; ++p) g.rankname[p][r] = rec_.rankname[p][r];
  }
  return true;
}

std::string Player::checkData(const std::string& dataDir) const {
  if (dataDigest(dataDir, rec_.rankscore, rec_.rankname) == rec_.data) return "";
  return "this replay was recorded with other game data (the stage files, the ending text or the "
         "high-score table differ); refused";
}

void Player::diverge(Game& g, long long frame) {
  diverged_ = frame;
  endProgram(g, 3);
}

void Player::beginEvents(Game& g) {
  if (done_) return;
  ++frame_;
  if (frame_ > rec_.end) diverge(g, rec_.end);  // the recording had ended by now
  while (next_ < rec_.entries.size() && rec_.entries[next_].frame == frame_ &&
         rec_.entries[next_].kind == Entry::Kind::Digest) {
    if (rec_.entries[next_].digest != recordDigest(g)) diverge(g, frame_);
    ++next_;
  }
}

bool Player::nextEvent(Game& g, InputEvent& ev) {
  while (!done_ && next_ < rec_.entries.size() && rec_.entries[next_].frame <= frame_) {
    const Entry& e = rec_.entries[next_++];
    if (e.kind == Entry::Kind::Digest) {
      if (e.digest != recordDigest(g)) diverge(g, e.frame);
      continue;
    }
    ev = toEvent(e);
    return true;
  }
  // The viewer's own input: closing the game window ends the playback, P holds it; nothing else
  // reaches the game.
  while (g.platform->window->pollEvent(ev)) {
    if (done_) return true;
    if (ev.kind == InputEvent::Kind::CloseGame) {
      viewerClosed_ = true;
      return true;
    }
    if (ev.kind == InputEvent::Kind::Pause) viewerPaused_ = true;
  }
  return false;
}

void Player::started(Game& g) {
  // Inputs before the first frame (a script may press a key before it runs any).
  while (next_ < rec_.entries.size() && rec_.entries[next_].frame == 0) {
    const Entry& e = rec_.entries[next_++];
    if (e.kind != Entry::Kind::Digest) dispatchEvent(g, toEvent(e));
  }
}

bool Player::finished(Game& g) {
  (void)g;
  return !(rec_.exited || frame_ < rec_.end);
}

bool Player::ownFrame(Game& g, uint32_t& start) {
  if (viewerResumes_) {  // the frame after the viewer's P: a pause of the recording's own goes on
    viewerResumes_ = false;
    setPaused(g, pausedBeforeViewer_);
    return false;
  }
  if (!viewerPaused_ || done_) return false;
  // While the viewer holds the playback (P): frames of 20 ms that deliver the viewer's events
  // and show the window, and play nothing of the recording.
  if (!viewerHolds_) {
    viewerHolds_ = true;
    pausedBeforeViewer_ = g.paused;
    setPaused(g, true);  // music holds, effects stop, the PAUSE mark shows
  }
  start = g.platform->timer->ticks();
  InputEvent ev;
  while (viewerPaused_ && g.platform->window->pollEvent(ev)) {
    if (ev.kind == InputEvent::Kind::Pause) viewerPaused_ = false;
    if (ev.kind == InputEvent::Kind::CloseGame) {
      viewerClosed_ = true;
      dispatchEvent(g, ev);  // ends the program as closing does (the table is not written)
    }
  }
  g.fieldAsShown = true;  // nothing of the recording played since the last frame shown
  presentWindows(g);
  if (!viewerPaused_) {
    viewerHolds_ = false;
    viewerResumes_ = true;
  }
  return true;
}

Player::Outcome Player::play(Game& g) {
  GameRun run(g);
  runWaiting(run, *g.platform);
  return outcome(g, run);
}

Player::Outcome Player::outcome(Game& g, const GameRun& run) {
  done_ = true;  // from here on the game's own input; the table is still not written
  return conclude(g, run.ended(), run.status());
}

Player::Outcome Player::conclude(Game& g, bool ended, int status) {
  Outcome o;
  auto diverged = [&](long long frame) {
    o.kind = Outcome::Kind::Diverged;
    o.frame = frame;
    o.status = 3;
    o.message = "replay diverged at frame " + std::to_string(frame);
    return o;
  };
  if (viewerClosed_) {
    o.kind = Outcome::Kind::Stopped;
    o.frame = frame_;
    o.status = 1;
    o.message = "replay stopped at frame " + std::to_string(frame_) + " of " + std::to_string(rec_.end);
    return o;
  }
  if (diverged_ >= 0) return diverged(diverged_);
  if (ended != rec_.exited || (ended && status != rec_.status) || frame_ != rec_.end)
    return diverged(std::min(frame_, rec_.end));
  if (recordDigest(g) != rec_.endDigest) return diverged(rec_.end);
  o.frame = rec_.end;
  o.message = "replay verified " + std::to_string(rec_.end) + " frames";
  return o;
}

}  // namespace velkaron::replay
