// velkaron-floor: the floor of the platform stack, for the measuring scripts. A bare SDL program
// that does what the game's window does and nothing of the game: it opens a 600 x 510 window and
// the sound device as the game opens them, and 50 times a second uploads a 600 x 450 frame to a
// streaming texture and presents it, waiting for the rest of each 20 ms frame as the game does.
// It runs until it is closed (window, SIGTERM or SIGINT).
//
// VELKARON_FRAMESTATS=FILE writes, when it ends, the same figures as the game: the time from the
// start of main to the first frame shown (and that frame's wall-clock time) and the frame periods.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/framestats.h"

int main(int, char**) {
  velkaron::FrameStats stats;  // from the launch
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "velkaron-floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("VELKARON floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 600, 510,
                                        SDL_WINDOW_SHOWN);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  SDL_Texture* field =
      renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 600, 450) : nullptr;
  if (!field) {
    std::fprintf(stderr, "velkaron-floor: %s\n", SDL_GetError());
    return 1;
  }
  // The sound device as the game opens it (no sound is played).
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0)
    std::fprintf(stderr, "velkaron-floor: no sound device: %s\n", Mix_GetError());

  std::vector<Uint32> frame(600 * 450, 0x204060);
  const SDL_Rect fieldRect{0, 0, 600, 450};
  size_t shown = 0;
  for (bool running = true; running;) {
    const Uint32 start = SDL_GetTicks();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) running = false;
    frame[(shown++ * 601) % frame.size()] ^= 0xFFFFFF;  // a frame that changes
    SDL_UpdateTexture(field, nullptr, frame.data(), 600 * 4);
    SDL_SetRenderDrawColor(renderer, 0xC0, 0xC0, 0xC0, 0xFF);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, field, nullptr, &fieldRect);
    SDL_RenderPresent(renderer);
    stats.frameShown();
    for (;;) {  // sleep most of the rest of the 20 ms frame, then poll
      const Uint32 elapsed = SDL_GetTicks() - start;
      if (elapsed >= 20) break;
      const Uint32 left = 20 - elapsed;
      SDL_Delay(left > 1 ? left - 1 : 0);
    }
  }

  if (const char* file = std::getenv("VELKARON_FRAMESTATS")) stats.write(file);
  Mix_CloseAudio();
  SDL_Quit();
  return 0;
}
