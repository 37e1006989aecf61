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
  fixture::Autopilot pilot;

  std::set<int32_t> stages, bosses;
  long games = 0, continues = 0, gameOvers = 0, nameEntries = 0, endings = 0, serpentDefeats = 0;
  bool started = false, lostThisGame = false;
  int failures = 0;
  double nearest = 0, farthest = 1000;
  for (long frame = 0; frame < 200000; ++frame) {
    // The plan of each game: the first, third... lose the ship once in stage 2, take the
    // continue and play on to the ending and a name entry; the others lose it in stage 1 and
    // let the count run out.
    const bool full = games % 2 == 1;
    pilot.takeContinue = full;
    pilot.enterName = full;
    pilot.protect = lostThisGame || g.stage != (full ? 2 : 1) || pilot.stageFrames < 200;
    pilot.beforeFrame(g);

    const int32_t mode = g.mode;
    const double sbossmode = g.sbossmode, jikistate = g.jikistate;
    ASSERT_TRUE(h.frames(1)) << "the program ended in frame " << frame;
    h.platform.events.clear();

    if (mode == 0 && g.mode == 1) ++games, started = true, lostThisGame = false;
    if (g.mode == 1 && g.jikistate != 0) lostThisGame = true;
    // Space held as the explosion ends: the continue screen's first step resumes the play.
    if (mode == 1 && jikistate == 2 && g.mode == 1 && g.jikistate == 0) ++continues;
    if (mode == 2 && g.menutime == 10 && g.stage != 8 && g.menusel == -44) ++gameOvers;
    if (mode != 3 && g.mode == 3) ++nameEntries;
    if (mode != 4 && g.mode == 4) ++endings;
    if (sbossmode == 0 && g.sbossmode == 1 && g.stage == 7) ++serpentDefeats;
    if (g.mode == 1) stages.insert(g.stage);
    if (g.mode == 1 && g.bossmode == 2) bosses.insert(g.stage);

    for (int n = 0; n < 15; ++n)
      if (g.tekistate[n] == 1) nearest = std::fmax(nearest, g.tekiz[n]), farthest = std::fmin(farthest, g.tekiz[n]);

    const std::string why = broken(g, started);
    if (!why.empty()) {
      ADD_FAILURE() << "frame " << frame << " (mode " << g.mode << ", stage " << g.stage << "): " << why;
      if (++failures == 10) break;
    }
  }
  EXPECT_EQ(stages, (std::set<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(bosses, (std::set<int32_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_GT(serpentDefeats, 0);
  EXPECT_GT(endings, 0);
  EXPECT_GT(continues, 0);
  EXPECT_GT(gameOvers, 0);
  EXPECT_GT(nameEntries, 0);
  std::printf("soak: %ld games, %ld continues, %ld game overs, %ld name entries, %ld endings; active depths %g..%g\n",
              games, continues, gameOvers, nameEntries, endings, farthest, nearest);
}
