// Start-up and one frame at a time, and the drivers that run them (shell/run.h).
#include "shell/run.h"

#include "shell/hooks.h"
#include "shell/shell.h"

namespace velkaron {

void GameRun::start() {
  try {
    Form_Load(g_);
    if (g_.replay) g_.replay->started(g_);
  } catch (const ProgramEnd& e) {
    end(e.status);
  }
}

bool GameRun::halted() const { return frameHalted(g_); }

void GameRun::end(int status) {
  ended_ = true;
  status_ = status;
  // A message of the end (a file that cannot be read, a table that cannot be saved) stays up
  // until it is dismissed.
  over_ = !g_.platform->boxes->panelUp();
}

uint32_t GameRun::frame() {
  Platform& p = *g_.platform;
  if (over_) return p.timer->ticks();
  try {
    if (p.boxes->panelUp()) {
      // While a message shows in the window no mode step runs; the game takes its events again
      // once it is dismissed.
      const uint32_t start = p.timer->ticks();
      p.boxes->panelFrame();
      if (ended_ && !p.boxes->panelUp()) over_ = true;
      return start;
    }
    if (ended_) {
      over_ = true;
      return p.timer->ticks();
    }
    if (!halted() && g_.replay) {
      uint32_t start = 0;
      if (g_.replay->ownFrame(g_, start)) return start;
      if (g_.replay->finished(g_)) {
        over_ = true;
        return p.timer->ticks();
      }
    }
    return stepFrame(g_);
  } catch (const ProgramEnd& e) {
    end(e.status);
    return p.timer->ticks();
  }
}

int runWaiting(GameRun& run, Platform& platform) {
  run.start();
  while (!run.over()) {
    const uint32_t start = run.frame();
    if (run.over()) break;
    waitFrame(platform, start);
  }
  return run.status();
}

void showPanels(Platform& platform) {
  while (platform.boxes->panelUp()) {
    const uint32_t start = platform.timer->ticks();
    platform.boxes->panelFrame();
    waitFrame(platform, start);
  }
}

int runGame(Game& g) {
  GameRun run(g);
  return runWaiting(run, *g.platform);
}

bool OncePerFrame::frame() {
  if (run_.over()) return false;
  callStart_ = g_.platform->timer->ticks();
  if (!started_) {
    started_ = true;
    run_.start();
    next_ = g_.platform->timer->ticks();  // the first frame is due at once
    onSchedule_ = false;
    return !run_.over();
  }
  // How late this call came on the schedule: made up by a shorter wait, but by no more than a
  // frame once it is over two frames behind. A frame that was due at once is never late.
  const int32_t late = onSchedule_ ? static_cast<int32_t>(callStart_ - next_) : 0;
  const uint32_t anchor = run_.frame();
  // A frame whose 20 ms have passed already (the rest of a frame after the all-clear hold)
  // leaves the next one due at once, off the schedule.
  onSchedule_ = static_cast<int32_t>(callStart_ - (anchor + 20)) < 0;
  next_ = anchor + 20 - static_cast<uint32_t>(late <= 0 ? 0 : late <= 40 ? late : 20);
  return !run_.over();
}

}  // namespace velkaron
