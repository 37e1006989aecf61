// The game as a host runs it: start-up once, then one frame per call. The game never waits and
// never loops by itself; the host's driver owns the loop and the wait between frames.
//
// Three drivers:
// - the desktop's (runWaiting): after each frame it waits for the next 20 ms tick, sleeping;
// - the simulator's and the tests' (framePass in shell/shell.h over the headless clock, which
//   the wait advances);
// - OncePerFrame, for a host that calls the game once per frame of its own and must get control
//   back at once (a browser page through emscripten_set_main_loop, a test harness):
//
//     velkaron::Game game;            // its platform, data folder, replay set as for any run
//     velkaron::OncePerFrame driver(game);
//     // in the host's callback, once per frame:
//     if (!driver.frame()) { /* the run is over: driver.run().status() is the exit status */ }
//
//   The first call runs start-up, every later call one frame; no call sleeps or waits for
//   anything. A host whose frames come faster than 50 a second calls frame() only once
//   driver.due(now) says the frame is due (now: the platform's ticks); a host whose timer it
//   sets itself sets it to driver.waitAfterFrame() after each call. Once the run is over,
//   frame() returns false and does nothing.
//
//   The frames keep a schedule of one every 20 ms: a frame the host called late is made up by
//   a shorter wait before the next, so the game keeps its speed when a host's timer comes late
//   now and then; more than two frames behind, the schedule starts again from the late frame
//   rather than hurrying through the frames missed.
#pragma once
#include <cstdint>

#include "shell/game.h"

namespace velkaron {

class GameRun {
 public:
  explicit GameRun(Game& g) : g_(g) {}
  // Start-up: everything before the first frame (a playback's inputs of frame 0 included).
  void start();
  // One frame, never waiting: a message panel's frame while one is up (no mode step runs), a
  // frame of the replay viewer's hold, or a frame of the game (shell.h: stepFrame). Returns the
  // tick the next frame is due 20 ms after.
  uint32_t frame();
  // The run is over: the program ended and its last message was dismissed, or a playback
  // reached the end of its recording.
  bool over() const { return over_; }
  // The program ended (else a playback stopped at its recording's end), with this status.
  bool ended() const { return ended_; }
  int status() const { return status_; }
  // Whether a frame of the game is halted (the all-clear hold): a driver that counts whole
  // frames of the loop goes on.
  bool halted() const;

 private:
  void end(int status);

  Game& g_;
  bool over_ = false;
  bool ended_ = false;
  int status_ = 0;
};

// The desktop's driver: start-up, then frames, each followed by the wait for the next 20 ms
// tick on the platform's clock, until the run is over; returns the exit status.
int runWaiting(GameRun& run, Platform& platform);

// Messages that show in the window before the game runs, frame by frame until all are dismissed.
void showPanels(Platform& platform);

// The driver of a host that calls once per frame (see the top of this file).
class OncePerFrame {
 public:
  explicit OncePerFrame(Game& g) : g_(g), run_(g) {}
  // Start-up on the first call, one frame on every later one; false once the run is over.
  bool frame();
  // Whether the next frame is due at tick `now`: on the schedule, 20 ms after the last frame's
  // tick when it came in time (start-up and the rest of a frame after the all-clear hold are
  // due at once).
  bool due(uint32_t now) const { return !started_ || static_cast<int32_t>(now - next_) >= 0; }
  // The tick the next frame is due at.
  uint32_t nextDue() const { return next_; }
  // The wait from the start of the last call to the next frame's tick (0 when it is due
  // already).
  uint32_t waitAfterFrame() const { return static_cast<int32_t>(next_ - callStart_) > 0 ? next_ - callStart_ : 0; }
  const GameRun& run() const { return run_; }

 private:
  Game& g_;
  GameRun run_;
  bool started_ = false;
  uint32_t next_ = 0;       // the tick the next frame is due at
  uint32_t callStart_ = 0;  // the tick the last call began at
  bool onSchedule_ = false;  // next_ is a tick of the schedule (not "at once")
};

}  // namespace velkaron
