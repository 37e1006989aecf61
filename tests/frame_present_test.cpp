// A frame that says its play field is the one shown last (paused, a pass of the all-clear hold)
// shows the very picture of the last frame, so a window may keep the picture it took then; every
// other frame says nothing of the kind.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/headless.h"
#include "replay/replay.h"
#include "shell/run.h"
#include "shell/shell.h"
#include "support/fixture.h"
#include "support/golden.h"

using namespace velkaron;

namespace {

// The headless devices with a window that checks every view it is handed against the picture
// of the last one, kept while the game is paused or held (the only times the next view may say
// it is the same).
struct CheckingPlatform : HeadlessPlatform {
  Game* game = nullptr;
  int sameShown = 0, otherShown = 0, wrong = 0;
  CheckingPlatform() {
    inner_ = window;
    window = &checking_;
  }

 private:
  struct Checking : GameWindow {
    CheckingPlatform& p;
    Surface last;
    bool kept = false;
    explicit Checking(CheckingPlatform& platform) : p(platform) {}
    void show(const WindowView& v) override { p.inner_->show(v); }
    bool pollEvent(InputEvent& ev) override { return p.inner_->pollEvent(ev); }
    bool decodeSheetsLater() const override { return p.inner_->decodeSheetsLater(); }
    void present(const WindowView& v) override {
      if (v.fieldAsShown) {
        ++p.sameShown;
        if (!kept || !(last.pixels() == v.field->pixels())) ++p.wrong;
      } else {
        ++p.otherShown;
      }
      kept = p.game->paused || frameHalted(*p.game);
      if (kept) last = *v.field;
      p.inner_->present(v);
    }
  };
  GameWindow* inner_ = nullptr;
  Checking checking_{*this};
};

}  // namespace

TEST(FramePresent, APausedFrameShowsThePictureOfTheFrameBefore) {
  CheckingPlatform p;
  Game g;
  p.game = &g;
  g.platform = &p;
  g.dataDir = fixture::realDataDir();
  GameRun run(g);
  run.start();
  auto event = [&](InputEvent::Kind kind, int key = 0) {
    InputEvent ev;
    ev.kind = kind;
    ev.key = key;
    ev.window = 1;
    p.queue.push_back(ev);
  };
  auto frames = [&](int n) {
    for (int k = 0; k < n; ++k) {
      p.clock += 20;
      run.frame();
    }
  };
  frames(2);
  event(InputEvent::Kind::KeyDown, kSpace);  // START
  frames(3);
  event(InputEvent::Kind::KeyUp, kSpace);
  event(InputEvent::Kind::KeyDown, kRight);  // the ship moves: every frame of play is new
  frames(60);
  ASSERT_EQ(g.mode, Mode::Play);
  ASSERT_EQ(p.sameShown, 0);
  event(InputEvent::Kind::Pause);
  frames(20);
  EXPECT_TRUE(g.paused);
  EXPECT_EQ(p.sameShown, 19) << "the frame the pause came in showed its own new picture";
  event(InputEvent::Kind::Pause);
  const int before = p.otherShown;
  frames(20);
  EXPECT_EQ(p.sameShown, 20) << "the frame the resume came in ran no step yet";
  EXPECT_EQ(p.otherShown, before + 19);
  EXPECT_EQ(p.wrong, 0);
}

TEST(FramePresent, TheAllClearHoldShowsThePictureOfTheFrameBefore) {
  std::ifstream in(fixture::goldenFile("whole-game"), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  replay::Recording rec;
  std::string error;
  ASSERT_TRUE(replay::fromText(text.str(), rec, error)) << error;
  replay::Player player(rec);
  CheckingPlatform p;
  Game g;
  p.game = &g;
  g.platform = &p;
  g.dataDir = fixture::realDataDir();
  g.replay = &player;
  const replay::Player::Outcome o = player.play(g);
  ASSERT_EQ(o.kind, replay::Player::Outcome::Kind::Verified) << o.message;
  EXPECT_GT(p.sameShown, 0) << "the hold's passes after its first";
  EXPECT_EQ(p.wrong, 0);
}
