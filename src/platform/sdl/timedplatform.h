// The game window that measures itself (VELKARON_FRAMESTATS=FILE): every frame shown is stamped,
// and the figures are written to FILE when the window goes (platform/framestats.h), long frames
// with the game's log lines of that frame.
#pragma once
#include <string>
#include <utility>

#include "platform/framestats.h"
#include "platform/sdl/sdl_platform.h"

namespace velkaron {

// Window: the SDL window it measures (SdlPlatform or a class made from it).
template <class Window = SdlPlatform>
class Timed : public Window {
 public:
  explicit Timed(std::string file) : file_(std::move(file)) {}
  ~Timed() override { stats_.write(file_); }
  void present(const WindowView& v) override {
    stats_.presentBegins();
    Window::present(v);
    stats_.frameShown();
  }
  // The frame loop sleeps only while it waits for the next frame's tick.
  void sleep(uint32_t ms) override {
    Window::sleep(ms);
    stats_.waitEnds();
  }
  // The game's log lines (caption, music, sounds) are the notes of a long frame.
  void log(const std::string& line) override { stats_.note(line); }

 private:
  std::string file_;
  FrameStats stats_;
};

using TimedPlatform = Timed<SdlPlatform>;

}  // namespace velkaron
