// The wave cycle as the frame update runs it: the first wave of a stage, the permits, and the
// hand-over of the squads to the boss once the stage time is up.
#include <gtest/gtest.h>

#include "support/combat_rig.h"
#include "play/play.h"

using namespace velkaron;
using rig::Rig;

namespace {
// Stage s begun as the game does it: a new game for stage 1, the pause after a boss for the
// others (with the squads' kinds left over from the boss fight).
void beginStage(Game& g, int s) {
  gamestart(g);
  g.barrier = 1000000;  // nothing the test does not look at should hurt the ship
  if (s == 1) {
    stagesakusei(g);
    return;
  }
  g.stage = s - 1;
  g.squadkind[1] = 3;
  g.squadkind[2] = 2;
  for (int n = 5; n <= 12; ++n) g.tekikind[n] = 5;
  g.bossmode = BossMode::Cleared;
  g.bossz = 49;
  nextstage(g);
}
}  // namespace

TEST(WaveCycle, FirstWaveOfEveryStageIsKindZeroInBothSquadsInOneFrame) {
  const double hp[4] = {0, 2, 2, 1};
  const double z[4] = {0, 50, 50, 51};
  for (int s = 1; s <= 3; ++s) {
    Rig r;
    Game& g = r.g;
    beginStage(g, s);
    ASSERT_EQ(g.stage, s);
    int bannerEnd = 0, firstLaunch = 0;
    for (int f = 1; f <= 80 && firstLaunch == 0; ++f) {
      main(g);
      if (bannerEnd == 0 && g.bannermode == Banner::None) bannerEnd = f;
      const bool one = g.tekistate[5] == Teki::Active, two = g.tekistate[9] == Teki::Active;
      EXPECT_EQ(one, two) << "stage " << s << " frame " << f;
      if (one) firstLaunch = f;
    }
    EXPECT_EQ(bannerEnd, 50) << "stage " << s;
    EXPECT_EQ(firstLaunch, bannerEnd + 7) << "stage " << s;  // the 8th frame that the timer counts
    for (int n : {5, 9}) {
      EXPECT_EQ(g.tekikind[n], 0) << "stage " << s;
      EXPECT_EQ(g.tekiframe[n], 0) << "stage " << s;
      EXPECT_EQ(g.tekihp[n], hp[s]) << "stage " << s;
      EXPECT_EQ(g.tekiz[n], z[s]) << "stage " << s;
    }
    for (int n : {6, 7, 8, 10, 11, 12}) EXPECT_EQ(g.tekistate[n], Teki::Free) << "stage " << s;
    EXPECT_NE(g.squadkind[1], 5);  // the kind of the next wave, drawn at this set-up
  }
}

TEST(WaveCycle, MembersComeOnePerPermitEightFramesApart) {
  Rig r;
  Game& g = r.g;
  beginStage(g, 1);
  int launched[4] = {0, 0, 0, 0};
  for (int f = 1; f <= 120; ++f) {
    main(g);
    for (int k = 0; k < 4; ++k)
      if (launched[k] == 0 && g.tekiout[5 + k] == 1) launched[k] = f;
  }
  EXPECT_EQ(launched[0], 57);
  EXPECT_EQ(launched[1], 65);
  EXPECT_EQ(launched[2], 73);
  EXPECT_EQ(launched[3], 81);
}

TEST(WaveCycle, AtTheBossTimeTheSquadsRunDryAndTheWarningBegins) {
  Rig r;
  Game& g = r.g;
  beginStage(g, 1);
  for (int f = 0; f < 60; ++f) main(g);  // the first member of each squad is out
  ASSERT_EQ(g.tekistate[5], Teki::Active);
  ASSERT_EQ(g.tekiout[6], 0);
  g.stagetime = g.bosstime;  // the stage time is up from the next frame on
  bool lateLaunch = false, warned = false;
  double before[15];
  for (int f = 1; f <= 3000 && !warned; ++f) {
    for (int n = 5; n <= 12; ++n) before[n] = g.tekistate[n];
    main(g);
    for (int n = 5; n <= 12; ++n) {
      if (before[n] == 0 && g.tekistate[n] == Teki::Active) lateLaunch = true;
      if (before[n] != 0 && g.tekistate[n] == Teki::Free) { EXPECT_EQ(g.tekikind[n], 5) << "slot " << n; }
    }
    if (g.bannermode == Banner::BossWarning) {
      warned = true;
      for (int n = 5; n <= 12; ++n) EXPECT_EQ(g.tekistate[n], Teki::Free);
      EXPECT_EQ(g.bossmode, BossMode::Arriving);
    }
  }
  EXPECT_TRUE(lateLaunch);  // the members not yet out were still launched
  EXPECT_TRUE(warned);
}
