// The long run: the real game in its real window, played for MINUTES (default 30) by the
// scripted player of the soak (every stage and boss, the serpent, the ending, continues, game
// overs, name entries), at the game's own pace of 50 frames a second. Every 500 frames it
// samples the process's resident memory, threads and open files; at the end it closes the
// window as a player does (the table written) and prints the figures. Every picture of the
// game has been loaded once the first ending is over; from then on it fails when memory grows
// by more than 16 MB, or threads or open files by more than a passing one or two, or when the
// table was not written. The figures after the first stage are printed as well.
//
// Usage: velkaron-longrun DATA_DIR [MINUTES]   (scripts/longrun.sh runs it under Xvfb)
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_signals.h"
#include "shell/shell.h"
#include "support/autopilot.h"

using namespace velkaron;

namespace {

struct Sample {
  double minute = 0;
  long rssKb = 0, threads = 0, fds = 0;
};

Sample sample(double minute) {
  Sample s;
  s.minute = minute;
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") status >> s.rssKb;
    else if (key == "Threads:") status >> s.threads;
  }
  if (DIR* d = ::opendir("/proc/self/fd")) {
    while (const dirent* e = ::readdir(d)) s.fds += e->d_name[0] != '.';
    ::closedir(d);
    s.fds -= 1;  // the listing's own
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: velkaron-longrun DATA_DIR [MINUTES]\n");
    return 2;
  }
  const std::string dir = argv[1];
  const double minutes = argc > 2 ? std::atof(argv[2]) : 30;
  installQuitSignals();
  SdlPlatform platform;
  Game g;
  g.platform = &platform;
  g.dataDir = dir;
  const std::string table = dir + "/score.txt";
  struct stat before {};
  ::stat(table.c_str(), &before);

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count() / 60; };
  fixture::LongRunPlan run;  // the soak's plan
  long frames = 0;
  bool baselineTaken = false, settled = false, titleAfterEnding = false;
  Sample baseline, peak, first, afterEnding, peakAfterEnding;
  int status = 0;
  try {
    Form_Load(g);
    g.random.seed(2024);
    first = sample(0);
    while (elapsed() < minutes && !quitRequested()) {
      run.beforeFrame(g);
      framePass(g);
      ++frames;
      run.afterFrame(g);
      // The player may leave the title again within a few frames: the first sample after it counts.
      if (run.endings > 0 && g.mode == Mode::Title) titleAfterEnding = true;
      if (!baselineTaken && g.mode == Mode::Play && g.stage == 2) {  // the first stage is behind
        baseline = peak = sample(elapsed());
        baselineTaken = true;
      }
      if (baselineTaken && frames % 500 == 0) {
        const Sample s = sample(elapsed());
        if (s.rssKb > peak.rssKb) peak.rssKb = s.rssKb;
        if (s.threads > peak.threads) peak.threads = s.threads;
        if (s.fds > peak.fds) peak.fds = s.fds;
        if (!settled && titleAfterEnding) {  // back on the title after the first ending
          afterEnding = peakAfterEnding = s;
          settled = true;
        }
        if (settled) {
          peakAfterEnding.rssKb = std::max(peakAfterEnding.rssKb, s.rssKb);
          peakAfterEnding.threads = std::max(peakAfterEnding.threads, s.threads);
          peakAfterEnding.fds = std::max(peakAfterEnding.fds, s.fds);
        }
        std::printf("minute %6.2f  rss %ld kB  threads %ld  files %ld  games %ld  stage %d\n", s.minute, s.rssKb,
                    s.threads, s.fds, run.games, static_cast<int>(g.stage));
        std::fflush(stdout);
      }
    }
    // The player closes the window: the table is written and the program ends.
    Form_Unload(g);
  } catch (const ProgramEnd& e) {
    status = e.status;
  }
  const Sample last = sample(elapsed());
  struct stat after {};
  const bool written = ::stat(table.c_str(), &after) == 0 &&
                       (after.st_mtim.tv_sec != before.st_mtim.tv_sec || after.st_mtim.tv_nsec != before.st_mtim.tv_nsec);
  std::printf("\nlong run: %.1f minutes, %ld frames (%.2f per second), %ld games, %ld continues, %ld game overs, "
              "%ld name entries, %ld endings\n",
              elapsed(), frames, frames / (elapsed() * 60), run.games, run.continues, run.gameOvers, run.nameEntries,
              run.endings);
  std::printf("stages played:");
  for (int32_t s : run.stages) std::printf(" %d", static_cast<int>(s));
  std::printf("; bosses fought:");
  for (int32_t s : run.bosses) std::printf(" %d", static_cast<int>(s));
  std::printf("\nstart:                rss %ld kB, threads %ld, open files %ld\n", first.rssKb, first.threads, first.fds);
  std::printf("after the first stage: rss %ld kB, threads %ld, open files %ld (minute %.2f)\n", baseline.rssKb,
              baseline.threads, baseline.fds, baseline.minute);
  std::printf("peak after it:         rss %ld kB, threads %ld, open files %ld\n", peak.rssKb, peak.threads, peak.fds);
  std::printf("after the first ending: rss %ld kB, threads %ld, open files %ld (minute %.2f)\n", afterEnding.rssKb,
              afterEnding.threads, afterEnding.fds, afterEnding.minute);
  std::printf("peak after it:         rss %ld kB, threads %ld, open files %ld\n", peakAfterEnding.rssKb,
              peakAfterEnding.threads, peakAfterEnding.fds);
  std::printf("at the end:            rss %ld kB, threads %ld, open files %ld\n", last.rssKb, last.threads, last.fds);
  std::printf("table written at the close: %s; exit status %d\n", written ? "yes" : "NO", status);
  bool ok = written && status == 0 && settled;
  if (settled) {
    ok = ok && peakAfterEnding.rssKb - afterEnding.rssKb <= 16 * 1024 &&
         peakAfterEnding.threads <= afterEnding.threads + 1 && peakAfterEnding.fds <= afterEnding.fds + 2;
  }
  std::printf("%s\n", ok ? "PASSED" : "FAILED");
  return ok ? 0 : 1;
}
