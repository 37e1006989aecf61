// The cost of one play frame beside the cost of moving one frame's pixels: one update (`main`
// without its paint), one `paint` of a busy scene, one whole frame (both) and one frame of a long
// scripted game as the simulator plays it, each as a ratio to one plain copy of a 600 x 450
// 32-bit frame measured in the same run.
//
//   build/bench/velkaron_bench [--data DIR] [google benchmark flags]
//
// Targets: paint at most 2 x the copy, a whole headless frame (update and paint, also in the
// scripted game) at most 2.5 x, update at most 0.1 x.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "collect.h"
#include "play/play.h"
#include "render/render.h"
#include "scene.h"
#include "sim.h"

using namespace velkaron;

namespace {

std::string dataDir = VELKARON_GAME_DIR;

// The baseline: one plain copy of a 600 x 450 frame of 32-bit pixels.
void BM_FrameCopy(benchmark::State& state) {
  std::vector<uint32_t> src(600 * 450, 0x123456), dst(600 * 450);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(dst.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameCopy);

void addOccupancy(benchmark::State& state, const bench::Occupancy& o) {
  state.counters["slots"] = o.slots;
  state.counters["squads"] = o.squads;
  state.counters["missiles"] = o.missiles;
  state.counters["shots"] = o.shots;
}

// One play frame's update (main without paint) of the busy scene of stage range(0).
void BM_Update(benchmark::State& state) {
  bench::BusyScene scene(dataDir, static_cast<int>(state.range(0)), state.range(1) != 0);
  bench::Occupancy o;
  for (auto _ : state) {
    scene.update();
    o.count(scene.g());
  }
  o.average();
  addOccupancy(state, o);
}

// One paint of the busy scene of stage range(0), at its fullest frame.
void BM_Paint(benchmark::State& state) {
  bench::BusyScene scene(dataDir, static_cast<int>(state.range(0)), false);
  if (!scene.advanceToFull(13, 2, 5000)) scene.advanceToFull(11, 1, 5000);
  Game& g = scene.g();
  bench::Occupancy o;
  o.count(g);
  addOccupancy(state, o);
  for (auto _ : state) {
    g.shake = 0;
    paint(g);
    benchmark::DoNotOptimize(g.Picture1.row(0));
  }
}

// One headless frame as the simulator runs it: the update and the paint of the busy scene.
void BM_Frame(benchmark::State& state) {
  bench::BusyScene scene(dataDir, static_cast<int>(state.range(0)), false);
  Game& g = scene.g();
  g.skip = 0;  // every frame painted
  g.skipcnt = 0;
  bench::Occupancy o;
  for (auto _ : state) {
    scene.update();
    o.count(g);
    benchmark::DoNotOptimize(g.Picture1.row(0));
  }
  o.average();
  addOccupancy(state, o);
}

// The headless throughput of a long scripted game, every frame painted: one iteration is one
// block of kBlockFrames frames in which the ship, kept alive, sweeps the field from side to side
// while climbing and diving and firing, the boss comes early and falls to the next hit, and a
// game that ended starts again from the title. Reported per block and as frames per second.
constexpr int kBlockFrames = 1001;
void BM_ScriptedGame(benchmark::State& state) {
  Simulator sim(dataDir);
  std::ostringstream out;
  std::string error;
  auto script = [&](const std::vector<const char*>& lines) {
    for (const char* line : lines)
      if (!sim.command(line, out, error)) state.SkipWithError((std::string(line) + ": " + error).c_str());
  };
  if (!sim.start()) state.SkipWithError("start-up failed");
  script({"seed 1", "frames 1", "down space", "frames 2", "up space", "down space"});  // a game, firing
  for (auto _ : state) {
    script({"up space",   "frames 1",   "down space",  // at the title: the next game
            "set barrier 600", "set stagetime 4800", "set bosshp 1",
            "down left",  "down up",    "frames 250",  "up left",  "up up",
            "down right", "down down",  "frames 500",  "up right", "up down",
            "down left",  "down up",    "frames 250",  "up left",  "up up",
            "events"});  // the event log is printed and emptied
    out.str("");
  }
  state.SetItemsProcessed(state.iterations() * kBlockFrames);
}
BENCHMARK(BM_ScriptedGame);

void stages(benchmark::internal::Benchmark* b, bool sound) {
  b->ArgNames({"stage", "sound"});
  for (int s = 1; s <= 7; ++s) b->Args({s, 0});
  if (sound) b->Args({1, 1});
}
BENCHMARK(BM_Update)->Apply([](benchmark::internal::Benchmark* b) { stages(b, true); });
BENCHMARK(BM_Paint)->Apply([](benchmark::internal::Benchmark* b) { stages(b, false); });
BENCHMARK(BM_Frame)->Apply([](benchmark::internal::Benchmark* b) { stages(b, false); });

}  // namespace

int main(int argc, char** argv) {
  for (int k = 1; k + 1 < argc; ++k) {
    if (std::strcmp(argv[k], "--data") == 0) {
      dataDir = argv[k + 1];
      for (int j = k; j + 2 < argc + 0; ++j) argv[j] = argv[j + 2];
      argc -= 2;
      break;
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::Collect reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto base = reporter.ns.find("BM_FrameCopy");
  if (base == reporter.ns.end() || base->second <= 0) return 0;
  std::printf("\nCPU time as a ratio to one 600 x 450 frame copy (%.1f us); targets: update <= 0.1, paint <= 2.0, "
              "frame (update and paint) <= 2.5\n",
              base->second / 1000);
  for (const auto& [name, block] : reporter.ns) {
    if (name == base->first) continue;
    const bool scripted = name.rfind("BM_ScriptedGame", 0) == 0;
    const double t = scripted ? block / kBlockFrames : block;  // per frame
    const double target = name.rfind("BM_Paint", 0) == 0 ? 2.0 : name.rfind("BM_Frame", 0) == 0 || scripted ? 2.5 : 0.1;
    const double ratio = t / base->second;
    std::printf("  %-34s %9.2f us  %6.3f x  (<= %.1f) %s\n", (scripted ? name + " per frame" : name).c_str(),
                t / 1000, ratio, target, ratio <= target ? "ok" : "MISSED");
  }
  return 0;
}
