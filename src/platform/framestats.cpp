#include "platform/framestats.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace velkaron {

FrameStats::FrameStats() : launch_(SDL_GetPerformanceCounter()) { stamps_.reserve(1 << 20); }

void FrameStats::frameShown() {
  if (stamps_.empty()) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    firstFrameUnixMs_ = std::chrono::duration<double, std::milli>(now).count();
  }
  if (stamps_.size() < stamps_.capacity()) stamps_.push_back(SDL_GetPerformanceCounter());
}

bool FrameStats::write(const std::string& file) const {
  FILE* f = std::fopen(file.c_str(), "w");
  if (!f) return false;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  if (!stamps_.empty()) {
    std::fprintf(f, "first_frame_ms %.3f\n", 1000.0 * (stamps_[0] - launch_) / freq);
    std::fprintf(f, "first_frame_unix_ms %.3f\n", firstFrameUnixMs_);
  }
  std::vector<double> periods;
  for (size_t k = 1; k < stamps_.size(); ++k) periods.push_back(1000.0 * (stamps_[k] - stamps_[k - 1]) / freq);
  if (!periods.empty()) {
    std::vector<double> sorted = periods;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double p : periods) sum += p;
    std::fprintf(f, "frames %zu\nmedian_period_ms %.3f\nmean_period_ms %.3f\nmax_period_ms %.3f\n", stamps_.size(),
                 sorted[sorted.size() / 2], sum / periods.size(), sorted.back());
  }
  return std::fclose(f) == 0;
}

}  // namespace velkaron
