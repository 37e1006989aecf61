// The cost of showing one frame in the real window beside the floor of the platform stack: the
// floor uploads a 600 x 450 frame to a streaming texture, clears a bare 600 x 510 window, copies
// the texture and presents it; the game's window shows a play frame with its status strip (life
// bar, labels) the way it does 50 times a second. CPU time of the whole process, so that the
// software GL driver's own threads count; as a ratio to the floor's, measured in the same run.
//
//   scripts/bench.sh window   (scripts/with-x.sh build/bench/velkaron_window_bench)
//
// The window shows frames as fast as it can here (no wait for the frame's 20 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "collect.h"
#include "app/gameoptions.h"
#include "platform/sdl/sdl_platform.h"

using namespace velkaron;

namespace {

// The floor: a bare window, one streaming texture, no game.
void BM_FloorPresent(benchmark::State& state) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Window* window =
      SDL_CreateWindow("VELKARON floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 600, 510, SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  SDL_Texture* field =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 600, 450) : nullptr;
  if (!field) {
    state.SkipWithError(SDL_GetError());
    SDL_Quit();
    return;
  }
  std::vector<Uint32> frame(600 * 450, 0x204060);
  const SDL_Rect fieldRect{0, 0, 600, 450};
  size_t shown = 0;
  for (auto _ : state) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {}
    frame[(shown++ * 601) % frame.size()] ^= 0xFFFFFF;
    SDL_UpdateTexture(field, nullptr, frame.data(), 600 * 4);
    SDL_SetRenderDrawColor(renderer, 0xC0, 0xC0, 0xC0, 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, field, nullptr, &fieldRect);
    SDL_RenderPresent(renderer);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
}
BENCHMARK(BM_FloorPresent)->MeasureProcessCPUTime()->MinTime(1);

// The game's window in play: a changing play field, the life bar, the strip's labels with the
// score going up twice a second. range(0) = 1 draws the strip every frame instead of keeping
// it; range(0) = 2 keeps it but changes the score at every frame.
void BM_GamePresent(benchmark::State& state) {
  SdlPlatform p;
  p.gameWindow().drawStripDirectly = state.range(0) == 1;
  const size_t scoreEvery = state.range(0) == 2 ? 1 : 25;
  p.gameWindow().configure(WindowSettings{1, false, false}, true, kMaxScale);
  Surface field, life;
  field.resize(600, 450, 0x204060);
  life.resize(200, 30, paletteColor(7));
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 150; ++x) life.setPixel(x, y, 0xFF0000);
  std::string score = "0";
  WindowView v;
  v.field = &field;
  v.lifeBar = &life;
  v.caption = "VELKARON";
  v.label[2] = "SCORE";
  v.label[3] = "LIFE";
  v.label[4] = "50000";
  v.label[5] = "HI-SCORE";
  p.window->show(v);
  size_t shown = 0;
  for (auto _ : state) {
    InputEvent ev;
    while (p.window->pollEvent(ev)) {}
    field.setPixel(int(shown % 600), int(shown / 600 % 450), uint32_t(shown));
    if (shown % scoreEvery == 0) score = std::to_string(shown * 10);
    v.label[1] = score;
    ++shown;
    p.present(v);
  }
}
BENCHMARK(BM_GamePresent)->Arg(0)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->MinTime(1);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "velkaron_window_bench: needs a display (run it under scripts/with-x.sh)\n");
    return 1;
  }
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  bench::Collect reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::string floorName;
  for (const auto& [name, t] : reporter.ns)
    if (name.rfind("BM_FloorPresent", 0) == 0) floorName = name;
  if (floorName.empty()) return 0;
  const double base = reporter.ns[floorName];
  std::printf("\nCPU time of the whole process per frame shown, as a ratio to the floor's (%.1f us)\n", base / 1000);
  for (const auto& [name, t] : reporter.ns)
    if (name != floorName) std::printf("  %-40s %9.1f us  %6.3f x\n", name.c_str(), t / 1000, t / base);
  return 0;
}
