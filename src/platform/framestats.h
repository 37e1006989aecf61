// Frame times for the measuring scripts (scripts/measure-idle.sh, measure-scale.sh): the moment
// every frame is shown, written on request as the time from launch to the first frame (and that
// frame's wall-clock time) and the period of the frames. The game and velkaron-floor write the
// same file, so that their figures compare line by line.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace velkaron {

class FrameStats {
 public:
  // Counts from now (the launch).
  FrameStats();
  // A frame was shown.
  void frameShown();
  // Writes the figures to `file`:
  //   first_frame_ms, first_frame_unix_ms   (once a frame was shown)
  //   frames, median_period_ms, mean_period_ms, max_period_ms   (once two were)
  // false when the file cannot be written.
  bool write(const std::string& file) const;

 private:
  uint64_t launch_;
  std::vector<uint64_t> stamps_;  // performance counter at every frame shown, the first 2^20
  double firstFrameUnixMs_ = 0;
};

}  // namespace velkaron
