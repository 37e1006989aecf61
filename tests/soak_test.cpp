// A long game on the game's own data, with sound and music: 200,000 frames through every
// stage and boss, the serpent and the ending, a continue, a game over and a name entry,
// checking after every frame what must always hold. Run in the sanitizer build it is the soak
// (scripts/sanitize.sh).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "shell/shell.h"
#include "support/autopilot.h"
#include "support/fixture.h"

using namespace velkaron;

namespace {

// What must hold after every frame; empty when it does.
std::string broken(const Game& g, bool started) {
  std::ostringstream out;
  if (started && g.haikeix - 60 != g.jikix / 5) out << "haikeix " << g.haikeix << " with jikix " << g.jikix << "; ";
  for (int n = 0; n < 15; ++n) {
    const double s = g.tekistate[n];
    if (s != 0 && s != 1 && s != 2 && s != 3) out << "tekistate(" << n << ") = " << s << "; ";
    // An active ground object or enemy lies between the far end and just past the ship's plane.
    if (s == 1 && !(g.tekiz[n] >= 0 && g.tekiz[n] <= 160)) out << "tekiz(" << n << ") = " << g.tekiz[n] << "; ";
  }
  return out.str();
}

}  // namespace

TEST(Soak, TwoHundredThousandFramesThroughTheWholeGame) {
  fixture::HeadlessGame h(fixture::realDataDir(), false);
  Game& g = h.g;
  ASSERT_NO_THROW(Form_Load(g));
  g.random.seed(2024);
  fixture::LongRunPlan run;

  long serpentDefeats = 0;
  int failures = 0;
  double nearest = 0, farthest = 1000;
  for (long frame = 0; frame < 200000; ++frame) {
    run.beforeFrame(g);
    const double sbossmode = g.sbossmode;
    ASSERT_TRUE(h.frames(1)) << "the program ended in frame " << frame;
    h.platform.events.clear();
    run.afterFrame(g);
    if (sbossmode == 0 && g.sbossmode == Sboss::Falling && g.stage == 7) ++serpentDefeats;

    for (int n = 0; n < 15; ++n)
      if (g.tekistate[n] == Teki::Active) nearest = std::fmax(nearest, g.tekiz[n]), farthest = std::fmin(farthest, g.tekiz[n]);

    const std::string why = broken(g, run.games > 0);
    if (!why.empty()) {
      ADD_FAILURE() << "frame " << frame << " (mode " << g.mode << ", stage " << g.stage << "): " << why;
      if (++failures == 10) break;
    }
  }
  EXPECT_EQ(run.stages, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(run.bosses, (std::set<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_GT(serpentDefeats, 0);
  EXPECT_GT(run.endings, 0);
  EXPECT_GT(run.continues, 0);
  EXPECT_GT(run.gameOvers, 0);
  EXPECT_GT(run.nameEntries, 0);
  std::printf("soak: %ld games, %ld continues, %ld game overs, %ld name entries, %ld endings; active depths %g..%g\n",
              run.games, run.continues, run.gameOvers, run.nameEntries, run.endings, farthest, nearest);
}
