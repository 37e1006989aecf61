// velkaron-musiccheck: captures a track as the game's music device plays it and compares two
// captures (scripts/compare-music.sh).
//
//   velkaron-musiccheck capture TRACK.mid SECONDS OUT.raw
//       plays the track through the game's SDL music device (its rendering when the list beside
//       it names one for these bytes, else the live synthesiser) on SDL's disk audio driver,
//       from the first sound for SECONDS, into OUT.raw (44100 Hz, 16-bit stereo)
//   velkaron-musiccheck compare A.raw B.raw SECONDS MIN_CORRELATION MAX_BAND_DB
//       prints the loudness correlation and the octave bands; status 1 when the correlation is
//       below MIN_CORRELATION or a band differs by more than MAX_BAND_DB
//   velkaron-musiccheck play TRACK.mid            (built for a web page only)
//       plays the track through the game's music device on the browser's audio device, called
//       once per frame by the browser; the page's own script (tests/web/music-page.html) records
//       what SDL hands the browser
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "compare.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include "platform/sdl/sdl_mixer.h"
#include "platform/sdl/sdl_music.h"

using namespace velkaron;

namespace {

constexpr int kRate = 44100;

// Frames mixed since the music first sounded (the audio thread counts, the main thread reads).
SDL_atomic_t soundedFrames;

void countFrames(int, void* stream, int bytes, void*) {
  const auto* s = static_cast<const int16_t*>(stream);
  const int n = bytes / 2;
  if (SDL_AtomicGet(&soundedFrames) == 0) {
    int k = 0;
    while (k < n && s[k] == 0) ++k;
    if (k == n) return;
    SDL_AtomicAdd(&soundedFrames, (n - k + 1) / 2);
    return;
  }
  SDL_AtomicAdd(&soundedFrames, n / 2);
}

int capture(const std::string& track, double seconds, const std::string& out) {
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  // As fast as the machine mixes: a delay of 0 ms. SDL 2.26 on Windows answers every SDL_getenv
  // in one shared buffer, and the disk driver reads its delay after its file name, so there the
  // delay is spelled as the file's own name (which reads as 0): both answers name the file.
#ifdef _WIN32
  SDL_setenv("SDL_DISKAUDIODELAY", out.c_str(), 1);
#else
  SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
#endif
  if (SDL_Init(0) != 0) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
  int status = 0;
  {
    SdlMixer mixer;
    SdlMusic music(mixer);
    std::string error;
    if (!mixer.open(error)) return std::fprintf(stderr, "no sound device: %s\n", error.c_str()), 1;
    Mix_RegisterEffect(MIX_CHANNEL_POST, countFrames, nullptr, nullptr);
    if (music.open(track, error) != 0 || music.play(error) != 0) {
      std::fprintf(stderr, "%s: %s\n", track.c_str(), error.c_str());
      status = 1;
    } else {
      const int frames = static_cast<int>(seconds * kRate);
      while (SDL_AtomicGet(&soundedFrames) < frames) {
        music.frame();
        SDL_Delay(1);
      }
      std::printf("%s: %s\n", track.c_str(), music.rendered() ? "rendering" : "live synthesiser");
    }
    music.close();
    Mix_UnregisterAllEffects(MIX_CHANNEL_POST);
  }
  SDL_Quit();
  return status;
}

std::vector<int16_t> readRaw(const char* path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  std::vector<int16_t> s(bytes.size() / 2);
  std::memcpy(s.data(), bytes.data(), s.size() * 2);
  return s;
}

int compare(const char* a, const char* b, double seconds, double minCorrelation, double maxBand) {
  const SoundComparison c = compareSound(readRaw(a), readRaw(b), kRate, seconds);
  if (c.frames == 0) return std::fprintf(stderr, "a capture is silent\n"), 1;
  std::printf("compared %.1f s (the second %+ld frames later)\nloudness correlation %.4f\n", c.frames / double(kRate),
              c.offset, c.loudnessCorrelation);
  for (const OctaveBand& band : c.bands)
    std::printf("  band %7.1f Hz  %7.2f dB  %7.2f dB  difference %+.2f dB\n", band.centreHz, band.levelA, band.levelB,
                band.levelA - band.levelB);
  const bool ok = c.loudnessCorrelation >= minCorrelation && c.worstBandDifference() <= maxBand;
  std::printf("%s (correlation at least %.2f, every band within %.2f dB)\n", ok ? "alike" : "DIFFERENT", minCorrelation,
              maxBand);
  return ok ? 0 : 1;
}

#ifdef __EMSCRIPTEN__
// The track playing in the page; it plays until the page is closed.
struct PagePlay {
  SdlMixer mixer;
  SdlMusic music{mixer};
  std::string track;
  bool told = false;
};

void pageFrame(void* arg) {
  auto& p = *static_cast<PagePlay*>(arg);
  p.music.frame();
  if (!p.told && !p.music.loading()) {
    std::printf("playing %s from its %s\n", p.track.c_str(), p.music.rendered() ? "rendering" : "live synthesiser");
    p.told = true;
  }
}

int playInPage(const std::string& track) {
  if (SDL_Init(0) != 0) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
  auto* p = new PagePlay;  // lives as long as the page
  p->track = track;
  std::string error;
  if (!p->mixer.open(error)) return std::fprintf(stderr, "no sound device: %s\n", error.c_str()), 1;
  if (p->music.open(track, error) != 0 || p->music.play(error) != 0)
    return std::fprintf(stderr, "%s: %s\n", track.c_str(), error.c_str()), 1;
  emscripten_set_main_loop_arg(pageFrame, p, 0, 0);
  return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  if (argc == 3 && std::strcmp(argv[1], "play") == 0) return playInPage(argv[2]);
#endif
  if (argc == 5 && std::strcmp(argv[1], "capture") == 0) return capture(argv[2], std::atof(argv[3]), argv[4]);
  if (argc == 7 && std::strcmp(argv[1], "compare") == 0)
    return compare(argv[2], argv[3], std::atof(argv[4]), std::atof(argv[5]), std::atof(argv[6]));
  std::fprintf(stderr,
               "usage: velkaron-musiccheck capture TRACK.mid SECONDS OUT.raw\n"
               "       velkaron-musiccheck compare A.raw B.raw SECONDS MIN_CORRELATION MAX_BAND_DB\n");
  return 2;
}
