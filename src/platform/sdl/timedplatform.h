// The game window that measures itself (VELKARON_FRAMESTATS=FILE): every frame shown is stamped,
// and the figures are written to FILE when the window goes (platform/framestats.h).
#pragma once
#include <string>
#include <utility>

#include "platform/framestats.h"
#include "platform/sdl/sdl_platform.h"

namespace velkaron {

class TimedPlatform : public SdlPlatform {
 public:
  explicit TimedPlatform(std::string file) : file_(std::move(file)) {}
  ~TimedPlatform() override { stats_.write(file_); }
  void present(const WindowView& v) override {
    SdlPlatform::present(v);
    stats_.frameShown();
  }

 private:
  std::string file_;
  FrameStats stats_;
};

}  // namespace velkaron
