// Frame times for the measuring scripts (scripts/measure-idle.sh, measure-scale.sh): the moment
// every frame is shown, written on request as the time from launch to the first frame (and that
// frame's wall-clock time) and the period of the frames. The game and velkaron-floor write the
// same file, so that their figures compare line by line.
//
// A frame whose period passes kLongFrameMs is also written with what happened in it: the wait
// for its tick, the time of the game's step until the frame was handed to the window, the time
// the window took to show it, and the notes made during it (the game's log lines: caption,
// music, sounds).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace velkaron {

class FrameStats {
 public:
  // The clock it reads: a counter and how many of its counts make a second.
  struct Clock {
    std::function<uint64_t()> counter;
    uint64_t frequency = 1;
  };
  // Counts from now (the launch), on SDL's performance counter or on `clock`.
  FrameStats();
  explicit FrameStats(Clock clock);
  static constexpr double kLongFrameMs = 30.0;

  // The wait for the frame's tick is over (optional: marks the beginning of the game's step).
  void waitEnds();
  // The window begins to show a frame (optional: marks the end of the game's step).
  void presentBegins();
  // A frame was shown.
  void frameShown();
  // Something happened in the frame under way (kept for a long frame; the first 200 bytes).
  void note(const std::string& what);
  // Writes the figures to `file`:
  //   first_frame_ms, first_frame_unix_ms   (once a frame was shown)
  //   frames, median_period_ms, mean_period_ms, max_period_ms   (once two were)
  //   long_frame INDEX at_ms T period_ms P wait_ms W step_ms S present_ms Q notes ...
  //   (every long frame; unmarked parts count as step)
  // false when the file cannot be written.
  bool write(const std::string& file) const;

 private:
  Clock clock_;
  uint64_t launch_;
  std::vector<uint64_t> stamps_;  // performance counter at every frame shown, the first 2^20
  double firstFrameUnixMs_ = 0;
  struct LongFrame {
    size_t index;
    uint64_t stamp, waitEnded, presentBegan;
    std::string notes;
  };
  uint64_t waitEnded_ = 0, presentBegan_ = 0;  // of the frame under way, 0 when not marked
  std::string notes_;          // of the frame under way
  std::vector<LongFrame> long_;  // the first 1000
};

}  // namespace velkaron
