// The game driven from outside: a host that calls it once per frame and gets control back at
// once plays every golden replay to its verification (the all-clear hold and the messages that
// show in the window included) on the same ticks as the desktop's driver; a message in the window
// holds the frames of the game until it is dismissed, also at the end of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/headless.h"
#include "platform/paths.h"
#include "replay/replay.h"
#include "shell/run.h"
#include "shell/shell.h"
#include "support/fixture.h"
#include "support/golden.h"

using namespace velkaron;

namespace {

// The headless window, its clock moved only by the host; a sleep would be a wait inside a call.
// With `failingBuffers`, every 150th effect buffer cannot be made: the game says so in a message
// in the middle of its frame and plays on as it would with the sound.
struct HostPlatform : HeadlessPlatform {
  int sleeps = 0;
  bool failingBuffers = false;
  HostPlatform() {
    timer = &countedTimer_;
    effects = &failingEffects_;
  }

 private:
  struct CountedTimer : HeadlessTimer {
    HostPlatform& host;
    explicit CountedTimer(HostPlatform& h) : HeadlessTimer(h), host(h) {}
    void sleep(uint32_t ms) override {
      ++host.sleeps;
      HeadlessTimer::sleep(ms);
    }
  };
  struct FailingEffects : HeadlessEffects {
    HostPlatform& host;
    int buffers = 0;
    explicit FailingEffects(HostPlatform& h) : HeadlessEffects(h), host(h) {}
    int bufferFrom(int sound, std::string& error) override {
      if (host.failingBuffers && ++buffers % 150 == 0) {
        error = "no buffer left";
        return 0;
      }
      return HeadlessEffects::bufferFrom(sound, error);
    }
  };
  CountedTimer countedTimer_{*this};
  FailingEffects failingEffects_{*this};
};

// A playback that notes the tick of every pass of event delivery.
struct TickedPlayer : replay::Player {
  using Player::Player;
  std::vector<uint32_t> passTicks;
  void beginEvents(Game& g) override {
    passTicks.push_back(g.platform->timer->ticks());
    Player::beginEvents(g);
  }
};

struct HostRun {
  replay::Player::Outcome outcome;
  std::vector<uint32_t> passTicks;
  int sleeps = 0;
  int panelsShown = 0, panelsDismissed = 0;
  bool sawHold = false;        // a frame of the game was halted by the all-clear hold
  long long mostPassesInACall = 0;  // passes of event delivery in one call
};

// Plays a recording through OncePerFrame as a host at 50 frames a second would: its clock
// moves to the tick each frame is due at, and each call must return. With `panels`, effects
// that fail now and then and no browser: their messages show in the window, and the host
// dismisses each after five frames.
HostRun hostPlays(const replay::Recording& rec, bool panels) {
  HostRun out;
  HostPlatform p;
  p.panels = panels;
  p.failingBuffers = panels;
  p.browserWorks = !panels;
  TickedPlayer player(rec);
  Game g;
  g.platform = &p;
  g.dataDir = fixture::realDataDir();
  g.replay = &player;
  OncePerFrame driver(g);
  int panelFrames = 0;
  for (long call = 0; call < 1000000; ++call) {
    if (!driver.due(p.clock)) p.clock = driver.nextDue();
    if (p.boxes->panelUp()) {
      out.panelsShown += panelFrames == 0;
      if (++panelFrames == 5) {
        InputEvent space;
        space.kind = InputEvent::Kind::KeyDown;
        space.key = kSpace;
        p.queue.push_back(space);
      }
    }
    const long long before = player.frame();
    const bool goesOn = driver.frame();
    out.mostPassesInACall = std::max(out.mostPassesInACall, player.frame() - before);
    out.sawHold |= driver.run().halted();
    if (!p.boxes->panelUp()) panelFrames = 0;
    if (!goesOn) break;
  }
  for (const std::string& e : p.events) out.panelsDismissed += e == "panel dismissed";
  out.sleeps = p.sleeps;
  out.outcome = player.outcome(g, driver.run());
  out.passTicks = player.passTicks;
  return out;
}

}  // namespace

class OncePerFrameReplay : public ::testing::TestWithParam<const char*> {};

TEST_P(OncePerFrameReplay, VerifiesWithoutAWaitOrALoopInAnyCall) {
  const replay::Recording rec = fixture::goldenRecording(GetParam());
  for (bool panels : {false, true}) {
    SCOPED_TRACE(panels ? "messages in the window" : "no messages");
    const HostRun run = hostPlays(rec, panels);
    EXPECT_EQ(run.outcome.kind, replay::Player::Outcome::Kind::Verified) << run.outcome.message;
    EXPECT_EQ(run.sleeps, 0);
    EXPECT_LE(run.mostPassesInACall, 1);
    if (panels) {
      EXPECT_GE(run.panelsShown, 1);
      EXPECT_EQ(run.panelsDismissed, run.panelsShown);
    }
    if (std::string(GetParam()) == "whole-game") {
      EXPECT_TRUE(run.sawHold);
    }
  }
}

// The host's frames come on the ticks of the desktop's driver: every pass of event delivery,
// those of the all-clear hold included, at the same tick.
TEST_P(OncePerFrameReplay, PassesComeOnTheTicksOfTheDesktopsDriver) {
  const replay::Recording rec = fixture::goldenRecording(GetParam());
  HostPlatform p;
  TickedPlayer player(rec);
  Game g;
  g.platform = &p;
  g.dataDir = fixture::realDataDir();
  g.replay = &player;
  const replay::Player::Outcome desktop = player.play(g);
  ASSERT_EQ(desktop.kind, replay::Player::Outcome::Kind::Verified) << desktop.message;
  const HostRun host = hostPlays(rec, false);
  ASSERT_EQ(host.passTicks.size(), player.passTicks.size());
  EXPECT_TRUE(host.passTicks == player.passTicks);
}

INSTANTIATE_TEST_SUITE_P(Games, OncePerFrameReplay, ::testing::ValuesIn(fixture::kGoldenReplays),
                         fixture::goldenTestName);

// While a message shows in the window no mode step runs and the game gets no input; a key
// released meanwhile reaches it after the dismissal.
TEST(MessagePanel, HoldsTheFramesOfTheGameUntilDismissed) {
  HostPlatform p;
  p.panels = true;
  p.soundDevice = false;  // a message at start-up
  Game g;
  g.platform = &p;
  g.dataDir = fixture::realDataDir();
  OncePerFrame driver(g);
  ASSERT_TRUE(driver.frame());  // start-up
  ASSERT_TRUE(p.boxes->panelUp());
  g.fire = 1;
  const uint64_t digest = replay::recordDigest(g);
  InputEvent up, space;
  up.kind = InputEvent::Kind::KeyUp;
  up.key = kSpace;
  space.kind = InputEvent::Kind::KeyDown;
  space.key = kSpace;
  p.queue.push_back(up);
  for (int k = 0; k < 10; ++k) {
    p.clock += 20;
    ASSERT_TRUE(driver.frame());
  }
  EXPECT_EQ(replay::recordDigest(g), digest);  // nothing ran, the key release not yet either
  EXPECT_EQ(g.fire, 1);
  for (int k = 0; k < 5 && p.boxes->panelUp(); ++k) {  // each message in turn (the music's follow)
    p.queue.push_back(space);
    p.clock += 20;
    ASSERT_TRUE(driver.frame());
  }
  ASSERT_FALSE(p.boxes->panelUp());
  p.clock += 20;
  ASSERT_TRUE(driver.frame());  // the title's frame, with the key release kept for it
  EXPECT_EQ(g.fire, 0);
  EXPECT_NE(replay::recordDigest(g), digest);
}

// A message at the end of the program (here: a stage file that cannot be read as the game
// starts) keeps the run going, frame by frame, until it is dismissed; then the run is over with
// the program's status.
TEST(MessagePanel, AtTheEndOfTheProgramTheRunIsOverOnceItIsDismissed) {
  const std::string dir = fixture::makeDataDir("panel-end");
  std::remove(hostPath(dir, "stage1\\stage.txt").c_str());
  HostPlatform p;
  p.panels = true;
  Game g;
  g.platform = &p;
  g.dataDir = dir;
  OncePerFrame driver(g);
  InputEvent space;
  space.kind = InputEvent::Kind::KeyDown;
  space.key = kSpace;
  ASSERT_TRUE(driver.frame());  // start-up: the title
  for (int k = 0; k < 10 && p.boxes->panelUp(); ++k) {  // the fixture's media may bring messages of their own
    p.queue.push_back(space);
    p.clock += 20;
    ASSERT_TRUE(driver.frame());
  }
  ASSERT_FALSE(p.boxes->panelUp());
  p.queue.push_back(space);  // START
  for (int k = 0; k < 50 && !g.ended; ++k) {
    p.clock += 20;
    ASSERT_TRUE(driver.frame());
  }
  ASSERT_TRUE(g.ended);
  ASSERT_TRUE(p.boxes->panelUp());
  for (int k = 0; k < 10; ++k) {
    p.clock += 20;
    EXPECT_TRUE(driver.frame()) << "over with the message still up";
  }
  bool goesOn = true;
  for (int k = 0; k < 10 && goesOn; ++k) {  // every message dismissed in turn
    ASSERT_TRUE(p.boxes->panelUp());
    p.queue.push_back(space);
    p.clock += 20;
    goesOn = driver.frame();
  }
  EXPECT_FALSE(goesOn);
  EXPECT_TRUE(driver.run().over());
  bool told = false;
  for (const std::string& e : p.events) told |= e.rfind("msgbox ", 0) == 0 && e.find("stage1\\stage.txt") != std::string::npos;
  EXPECT_TRUE(told);
  EXPECT_TRUE(driver.run().ended());
  EXPECT_EQ(driver.run().status(), 1);
  EXPECT_FALSE(p.boxes->panelUp());
  EXPECT_EQ(p.sleeps, 0);
}

// The driver keeps a schedule of a frame every 20 ms for a host whose timer comes late now and
// then: a late call is made up by a shorter wait before the next, up to two frames behind; past
// that the schedule starts again from the late call.
TEST(OncePerFrameSchedule, ALateFrameIsMadeUpByAShorterWait) {
  struct Call {
    uint32_t at;       // the host's call, on the clock
    uint32_t nextDue;  // then the next frame is due at
    uint32_t wait;     // the wait from the call's start to it
  };
  const Call calls[] = {
      {1000, 1000, 0},   // start-up: the first frame is due at once
      {1000, 1020, 20},  // on time
      {1027, 1040, 13},  // 7 ms late: the next comes 7 ms sooner
      {1040, 1060, 20},  // on time again
      {1090, 1080, 0},   // 30 ms late: the next is due at once...
      {1090, 1100, 10},  // ...and the rest is made up after it
      {1200, 1200, 0},   // 100 ms late: the frames missed are not hurried through...
      {1200, 1220, 20},  // ...the schedule starts again from the late frame
  };
  HostPlatform p;
  Game g;
  g.platform = &p;
  g.dataDir = fixture::realDataDir();
  OncePerFrame driver(g);
  for (const Call& c : calls) {
    p.clock = c.at;
    ASSERT_TRUE(driver.frame());
    ASSERT_FALSE(p.boxes->panelUp());
    EXPECT_EQ(driver.nextDue(), c.nextDue) << "call at " << c.at;
    EXPECT_EQ(driver.waitAfterFrame(), c.wait) << "call at " << c.at;
    EXPECT_EQ(driver.due(c.at), c.wait == 0) << "call at " << c.at;
  }
  EXPECT_EQ(p.sleeps, 0);
}
