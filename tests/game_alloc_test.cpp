// A busy game allocates nothing on the heap: 10,000 play frames (update and paint) through the
// stages and their bosses on the game's own data, counted frame by frame. Frames that load a
// stage are left out (they read pictures by design), and so are effect loads: the game runs
// without a sound device and with music off, so no effect or track is ever loaded.
#include <gtest/gtest.h>

#include "shell/shell.h"
#include "support/alloc_count.h"
#include "support/autopilot.h"
#include "support/fixture.h"

using namespace velkaron;

TEST(GameAlloc, TenThousandBusyPlayFramesAllocateNothing) {
  fixture::HeadlessGame h(fixture::realDataDir(), false);
  Game& g = h.g;
  h.platform.soundDevice = false;
  ASSERT_NO_THROW(Form_Load(g));
  g.bgmok = 1;
  g.random.seed(7);
  h.platform.events.reserve(256);
  fixture::Autopilot pilot;
  pilot.waveFrames = 400;

  long counted = 0, allocations = 0, fightFrames = 0, fullFrames = 0, passes = 0;
  long firstPass = -1;
  int32_t firstStage = 0;
  int32_t maxStage = 0;
  alloccount::start();
  while (counted < 10000 && passes < 40000) {
    pilot.beforeFrame(g);
    h.platform.events.clear();
    const int32_t stage = g.stage, mode = g.mode;
    const long before = alloccount::current();
    ASSERT_TRUE(h.frames(1)) << "the program ended at pass " << passes;
    const long made = alloccount::current() - before;
    ++passes;
    if (mode != 1 || g.mode != Mode::Play || g.stage != stage) continue;
    ++counted;
    allocations += made;
    if (made != 0 && firstPass < 0) firstPass = passes, firstStage = g.stage;
    if (g.bossmode == BossMode::Fighting) ++fightFrames;
    int busy = 0;
    for (int n = 0; n < 15; ++n) busy += g.tekistate[n] != Teki::Free;
    if (busy >= 10) ++fullFrames;
    if (g.stage > maxStage) maxStage = g.stage;
  }
  alloccount::stop();
  EXPECT_EQ(counted, 10000);
  EXPECT_EQ(allocations, 0) << "first in pass " << firstPass << ", stage " << firstStage;
  // The game was busy: bosses fought, slots full, several stages.
  EXPECT_GE(maxStage, 5);
  EXPECT_GT(fightFrames, 500);
  EXPECT_GT(fullFrames, 1000);
}
