// Space held while the closing banner slides down: when it reaches row 450 the game goes back
// to the title and stays there; the game that is over does not resume (the title resets the
// count, which must not let the continue screen's Space take effect in the same step).
#include <gtest/gtest.h>

#include "frontend/frontend.h"
#include "play/play.h"
#include "support/fixture.h"

using namespace velkaron;

TEST(GameOverSpace, HeldSpaceAtTheEndOfTheClosingBannerLeavesTheTitleShown) {
  const struct {
    const char* what;
    int stage;
  } cases[] = {{"game over in stage 3", 3}, {"after the ending", 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::HeadlessGame h(fixture::makeDataDir("gameover-space"));
    Game& g = h.g;
    gamestart(g);
    stagesakusei(g);
    g.mode = Mode::Continue;
    g.stage = c.stage;
    g.menutime = 10;
    g.menusel = 448;  // the banner's last step
    g.bannermode = Banner::Quiet;
    g.barrier = 0;
    g.life = -4;
    g.jikistate = Jiki::Exploding;
    g.rankscore[10] = g.rankscore[9];  // not good enough for the table
    g.fire = 1;
    continue_(g);
    EXPECT_EQ(g.mode, Mode::Title);
    EXPECT_EQ(g.menutime, 0);
    EXPECT_EQ(g.controls.caption, "VELKARON");
    EXPECT_EQ(g.barrier, 0);
    EXPECT_EQ(g.jikistate, Jiki::Exploding);
    ASSERT_TRUE(h.frames(3));
    EXPECT_EQ(g.mode, Mode::Title);
  }
}
