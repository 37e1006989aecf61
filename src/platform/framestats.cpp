/*
 * Records the performance counter at each shown frame and turns the stamps into figures only when
 * write is called. waitEnds and presentBegins mark points inside the frame under way, and note
 * gathers its text. frameShown closes the frame: it stamps it, keeps a LongFrame when the gap
 * since the previous stamp passes kLongFrameMs, then clears the marks and notes for the next
 * frame.
 */
#include "platform/framestats.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>

namespace velkaron {

FrameStats::FrameStats() : FrameStats(Clock{SDL_GetPerformanceCounter, SDL_GetPerformanceFrequency()}) {}

FrameStats::FrameStats(Clock clock) : clock_(std::move(clock)), launch_(clock_.counter()) {
  // frameShown stops stamping once size reaches capacity(), so stamps_ never grows while frames
  // are shown.
  stamps_.reserve(1 << 20);
  notes_.reserve(256);
}

void FrameStats::waitEnds() { waitEnded_ = clock_.counter(); }

void FrameStats::presentBegins() { presentBegan_ = clock_.counter(); }

void FrameStats::note(const std::string& what) {
  if (notes_.size() >= 200) return;
  if (!notes_.empty()) notes_ += "; ";
  // E.g. at 190 bytes "; " makes 192, and then only 8 bytes of `what` are kept.
  notes_.append(what, 0, 200 - std::min<size_t>(200, notes_.size()));
}

void FrameStats::frameShown() {
  const uint64_t now = clock_.counter();
  if (stamps_.empty()) {
    const auto wall = std::chrono::system_clock::now().time_since_epoch();
    firstFrameUnixMs_ = std::chrono::duration<double, std::milli>(wall).count();
  }
  if (stamps_.size() < stamps_.capacity()) {
    const double freq = static_cast<double>(clock_.frequency);
    // A long frame needs a previous stamp, so frame 0 is never long; at frequency 1,000,000 a gap
    // of 45,000 counts is 45 ms > 30.
    if (!stamps_.empty() && 1000.0 * (now - stamps_.back()) / freq > kLongFrameMs && long_.size() < 1000)
      long_.push_back(LongFrame{stamps_.size(), now, waitEnded_, presentBegan_, notes_});
    stamps_.push_back(now);
  }
  // Zero reads as unmarked in write, since it falls before the previous stamp.
  waitEnded_ = presentBegan_ = 0;
  notes_.clear();
}

bool FrameStats::write(const std::string& file) const {
  FILE* f = std::fopen(file.c_str(), "w");
  if (!f) return false;
  const double freq = static_cast<double>(clock_.frequency);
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
    // For an even count this takes the upper middle: 4 periods give sorted[2]. frames counts
    // stamps, one more than periods.
    std::fprintf(f, "frames %zu\nmedian_period_ms %.3f\nmean_period_ms %.3f\nmax_period_ms %.3f\n", stamps_.size(),
                 sorted[sorted.size() / 2], sum / periods.size(), sorted.back());
  }
  for (const LongFrame& l : long_) {
    // l.index is at least 1, as frame 0 is never long.
    const uint64_t before = stamps_[l.index - 1];
    const uint64_t presented = l.presentBegan >= before ? l.presentBegan : l.stamp;
    // An unmarked present becomes the stamp (present_ms 0), and an unmarked wait becomes `before`
    // (wait_ms 0), so the whole period counts as step.
    const uint64_t stepped = l.waitEnded >= before && l.waitEnded <= presented ? l.waitEnded : before;
    auto ms = [freq](uint64_t from, uint64_t to) { return 1000.0 * static_cast<double>(to - from) / freq; };
    std::fprintf(f, "long_frame %zu at_ms %.1f period_ms %.1f wait_ms %.1f step_ms %.1f present_ms %.1f notes %s\n",
                 l.index, ms(launch_, l.stamp), ms(before, l.stamp), ms(before, stepped), ms(stepped, presented),
                 ms(presented, l.stamp), l.notes.c_str());
  }
  return std::fclose(f) == 0;
}

}  // namespace velkaron
