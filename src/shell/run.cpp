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
  if (!started_) {
    started_ = true;
    run_.start();
    anchor_ = g_.platform->timer->ticks() - 20;  // the first frame is due at once
  } else {
    anchor_ = run_.frame();
  }
  return !run_.over();
}

}  // namespace velkaron
