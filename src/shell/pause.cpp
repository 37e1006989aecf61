// The player's pause. It lives around the game: `paused` is not a variable of the record, and the
// frame loop skips the mode steps while it is set.
#include "shell/shell.h"

namespace velkaron {

void setPaused(Game& g, bool paused) {
  if (g.paused == paused) return;
  g.paused = paused;
  g.platform->pauseSound(paused);
  g.platform->log(paused ? "pause" : "resume");
}

void togglePause(Game& g) { setPaused(g, !g.paused); }

void focusLost(Game& g) {
  // In play and on the continue count, where time matters; on the other screens nothing runs
  // away (and the info window takes the focus from the title on purpose).
  if (g.mode == Mode::Play || g.mode == Mode::Continue) setPaused(g, true);
}

}  // namespace velkaron
