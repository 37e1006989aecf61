// The game window that measures itself (VELKARON_FRAMESTATS=FILE): every frame shown is stamped,
// and the figures are written to FILE when the window goes (platform/framestats.h), long frames
// with the game's log lines of that frame. The SDL devices with three of them watched: the
// window's present, the clock's wait and the event log.
#pragma once
#include <string>
#include <utility>

#include "platform/framestats.h"
#include "platform/sdl/sdl_platform.h"

namespace velkaron {

class TimedPlatform : public SdlPlatform {
 public:
  explicit TimedPlatform(std::string file, const HostReport& report = HostReport::standardError())
      : SdlPlatform(report), file_(std::move(file)) {
    timed_.inner = window;
    timer = &waits_;
    window = &timed_;
    eventLog = &notes_;
  }
  ~TimedPlatform() override { stats_.write(file_); }

 private:
  struct TimedWindow : GameWindow {
    FrameStats& stats;
    GameWindow* inner = nullptr;
    explicit TimedWindow(FrameStats& s) : stats(s) {}
    void show(const WindowView& v) override { inner->show(v); }
    bool pollEvent(InputEvent& ev) override { return inner->pollEvent(ev); }
    void present(const WindowView& v) override {
      stats.presentBegins();
      inner->present(v);
      stats.frameShown();
    }
    bool decodeSheetsLater() const override { return inner->decodeSheetsLater(); }
  };
  // The frame loop sleeps only while it waits for the next frame's tick.
  struct TimedWaits : SdlTimer {
    FrameStats& stats;
    explicit TimedWaits(FrameStats& s) : stats(s) {}
    void sleep(uint32_t ms) override {
      SdlTimer::sleep(ms);
      stats.waitEnds();
    }
  };
  // The game's log lines (caption, music, sounds) are the notes of a long frame.
  struct Notes : EventLog {
    FrameStats& stats;
    explicit Notes(FrameStats& s) : stats(s) {}
    void note(const std::string& line) override { stats.note(line); }
  };

  std::string file_;
  FrameStats stats_;
  TimedWindow timed_{stats_};
  TimedWaits waits_{stats_};
  Notes notes_{stats_};
};

}  // namespace velkaron
