// The player's pause: no mode step while paused, so the record stays as it was and the game
// goes on after it exactly as if there had been no pause.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "shell/shell.h"
#include "sim.h"
#include "support/fixture.h"
#include "support/records.h"

using namespace velkaron;

namespace {

void expectSameRecord(Game& a, Game& b, const char* skip = "") {
  const auto sa = fixture::recordSnapshot(a), sb = fixture::recordSnapshot(b);
  ASSERT_EQ(sa.size(), sb.size());
  int differences = 0;
  for (size_t k = 0; k < sa.size(); ++k) {
    if (sa[k].first == skip) continue;
    if (sa[k].second != sb[k].second && ++differences <= 10)
      ADD_FAILURE() << sa[k].first << ": " << sa[k].second << " != " << sb[k].second;
  }
  EXPECT_EQ(differences, 0);
  ASSERT_EQ(a.Picture1.width(), b.Picture1.width());
  EXPECT_EQ(std::memcmp(a.Picture1.row(0), b.Picture1.row(0), 4u * a.Picture1.width() * a.Picture1.height()), 0)
      << "the play field differs";
}

void script(Simulator& sim, const std::string& lines) {
  std::istringstream in(lines);
  std::string line, error;
  std::ostringstream out;
  while (std::getline(in, line)) ASSERT_TRUE(sim.command(line, out, error)) << line << ": " << error;
}

// A game in play: started from the title, the ship flying right with fire held.
const char kIntoPlay[] = "seed 7\nframes 1\ndown space\nframes 2\nup space\nframes 5\ndown right\ndown space\nframes 180\n";

std::vector<std::string> withoutPauses(std::vector<std::string> events) {
  std::vector<std::string> out;
  for (auto& e : events)
    if (e != "pause" && e != "resume") out.push_back(e);
  return out;
}

}  // namespace

TEST(Pause, APausedStretchChangesNothingAndTheGameGoesOnAsIfUnpaused) {
  const std::string data = fixture::realDataDir();
  Simulator paused(data), straight(data);
  ASSERT_TRUE(paused.start());
  ASSERT_TRUE(straight.start());
  script(paused, kIntoPlay);
  script(straight, kIntoPlay);
  ASSERT_EQ(paused.game().mode, Mode::Play);

  script(paused, "down p\n");
  EXPECT_TRUE(paused.game().paused);
  Game before = paused.game();  // a copy of the whole record, pictures included
  script(paused, "frames 150\n");
  expectSameRecord(paused.game(), before);

  script(paused, "down p\nup p\n");
  EXPECT_FALSE(paused.game().paused);
  for (int k = 0; k < 4; ++k) {
    script(paused, "frames 25\n");
    script(straight, "frames 25\n");
    expectSameRecord(paused.game(), straight.game(), "fstart");  // the clock went on meanwhile
  }
  EXPECT_EQ(withoutPauses(paused.platform().events), straight.platform().events);
  const auto& ev = paused.platform().events;
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "pause"), 1);
  EXPECT_EQ(std::count(ev.begin(), ev.end(), "resume"), 1);
}

TEST(Pause, EveryScreenHoldsWhilePaused) {
  // The title's ranking cycle and the options screen's menu wait move only while unpaused.
  for (const char* screen : {"", "down down\nup down\nframes 3\ndown space\nframes 2\nup space\nframes 3\n"}) {
    Simulator sim(fixture::realDataDir());
    ASSERT_TRUE(sim.start());
    script(sim, std::string("seed 3\nframes 2\n") + screen);
    script(sim, "down p\n");
    Game before = sim.game();
    script(sim, "frames 400\n");
    expectSameRecord(sim.game(), before);
    script(sim, "down p\nframes 400\n");
    EXPECT_NE(fixture::recordSnapshot(sim.game()), fixture::recordSnapshot(before)) << "the screen runs again after the pause";
  }
}

TEST(Pause, LosingTheFocusPausesPlayOnlyAndKeysStillReachTheRecord) {
  fixture::HeadlessGame h(fixture::realDataDir());
  InputEvent lost;
  lost.kind = InputEvent::Kind::FocusLost;
  h.platform.queue.push_back(lost);
  ASSERT_TRUE(h.frames(1));
  EXPECT_FALSE(h.g.paused) << "the title does not pause (the info window takes the focus from it)";

  h.g.mode = Mode::Play;
  h.platform.queue.push_back(lost);
  doEvents(h.g);
  EXPECT_TRUE(h.g.paused);
  h.platform.queue.push_back(lost);  // a second loss keeps the pause; only P ends it
  doEvents(h.g);
  EXPECT_TRUE(h.g.paused);

  // A key let go during the pause is up when the game goes on: the ship does not drift.
  InputEvent key;
  key.kind = InputEvent::Kind::KeyDown;
  key.key = kLeft;
  h.platform.queue.push_back(key);
  key.kind = InputEvent::Kind::KeyUp;
  h.platform.queue.push_back(key);
  doEvents(h.g);
  EXPECT_EQ(h.g.keyx, 0);
}

TEST(Pause, ClosingWhilePausedWritesTheTableAsEver) {
  Simulator sim(fixture::makeDataDir("pauseclose"));
  ASSERT_TRUE(sim.start());
  script(sim, "frames 2\ndown p\nframes 3\nclose\n");
  const auto& ev = sim.platform().events;
  EXPECT_NE(std::find(ev.begin(), ev.end(), "write score.txt"), ev.end());
  EXPECT_EQ(ev.back(), "exit");
}
