// The tracks rendered once by the media generator: a rendering holds one pass of its track,
// ending where the synthesiser's player begins the next; the music device plays a track from
// its rendering when the list beside it names one for the track's bytes, else live.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "audio_render.h"
#include "platform/renderings.h"
#include "platform/sdl/sdl_mixer.h"
#include "platform/sdl/sdl_music.h"

namespace fs = std::filesystem;
using namespace velkaron;

namespace {

// A MIDI file of one track: a tempo of 120 bpm, two quarter notes and the end of the track a
// half note after them (two seconds); `extraTicks` moves the end later.
std::vector<unsigned char> shortTune(int extraTicks = 0) {
  const int endDelta = 0x3C0 + extraTicks;  // a half note is 960 ticks at 480 a quarter
  std::vector<unsigned char> events = {0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, 0, 0xC0, 0,
                                       0, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 64,
                                       0, 0x90, 64, 100, 0x83, 0x60, 0x80, 64, 64};
  events.push_back(static_cast<unsigned char>(0x80 | (endDelta >> 7)));
  events.push_back(static_cast<unsigned char>(endDelta & 0x7F));
  events.insert(events.end(), {0xFF, 0x2F, 0});
  std::vector<unsigned char> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0,
                                     static_cast<unsigned char>(events.size())};
  for (unsigned char b : events) file.push_back(b);
  return file;
}

void writeBytes(const fs::path& p, const std::vector<unsigned char>& bytes) {
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// A folder holding short.mid and its rendering with their list, as the generator writes them.
struct RenderedFolder {
  fs::path dir = fs::temp_directory_path() / ("velkaron_rendered_" + std::to_string(getpid()));
  fs::path track = dir / "short.mid";
  RenderedFolder() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    writeBytes(track, shortTune());
    assetgen::writeRenderings(dir, {{"short.mid", shortTune()}});
  }
  ~RenderedFolder() { fs::remove_all(dir); }
};

// The SDL music device on the mixer's dummy driver.
struct Device {
  SdlMixer mixer;
  SdlMusic music;
  explicit Device(std::vector<std::string> soundFonts) : mixer(), music(mixer, std::move(soundFonts)) {
    std::string error;
    EXPECT_TRUE(mixer.open(error)) << error;
  }
  // Opens and plays the track and waits for its loader; 0 or the failing call's error code.
  int start(const fs::path& track, std::string& error) {
    if (int e = music.open(track.string(), error)) return e;
    if (int e = music.play(error)) return e;
    for (int f = 0; f < 250 && music.loading(); ++f) {
      SDL_Delay(20);
      music.frame();
    }
    return 0;
  }
};

struct DummyAudio {
  DummyAudio() {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_Init(0);
  }
};

}  // namespace

TEST(Rendering, OnePassEndsWithinOneBlockAfterTheEndOfTheTrack) {
  const std::string soundFont = assetgen::renderingSoundFont();
  struct Case {
    int extraTicks;
    double seconds;  // where the track ends
  };
  for (const Case c : {Case{0, 2.0}, Case{480, 2.5}, Case{7, 2.0 + 7 / 960.0}}) {
    SCOPED_TRACE(c.seconds);
    const std::vector<float> pass = assetgen::renderTrack("short.mid", shortTune(c.extraTicks), soundFont);
    ASSERT_EQ(pass.size() % 2, 0u);
    const double frames = pass.size() / 2.0, end = c.seconds * 44100;
    // The player reads its events every 64 frames, counting time in whole milliseconds and
    // rounding it to the nearest tick, and loops on the first block that reaches the end.
    EXPECT_GE(frames, end - 44.1 - 1);
    EXPECT_LT(frames, end + 64);
    EXPECT_EQ(pass.size() / 2 % 64, 0u);
    float peak = 0;
    for (float v : pass) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f) << "the notes sound";
    EXPECT_LT(peak, 1.0f) << "full music volume stays under full scale";
  }
}

TEST(RenderedMusic, AGameTrackPlaysFromItsRenderingAndLoopsPastItsEnd) {
  DummyAudio audio;
  RenderedFolder folder;
  Device d(standardSoundFonts());
  std::string error;
  ASSERT_EQ(d.start(folder.track, error), 0) << error;
  EXPECT_TRUE(d.music.rendered());
  EXPECT_EQ(Mix_GetMusicType(nullptr), MUS_OGG);
  // The rendering holds two seconds: it goes on past its end by itself, as the live track does.
  for (int f = 0; f < 150; ++f) {
    SDL_Delay(20);
    ASSERT_TRUE(d.music.isPlaying()) << "stopped after " << f * 20 << " ms";
  }
  d.music.pause(true);
  EXPECT_TRUE(Mix_PausedMusic());
  d.music.pause(false);
  d.music.stop();
  EXPECT_FALSE(d.music.isPlaying());
  d.music.rewind();
  EXPECT_EQ(d.music.play(error), 0) << error;
  EXPECT_TRUE(d.music.isPlaying());
  d.music.close();
  EXPECT_FALSE(d.music.rendered());
}

TEST(RenderedMusic, WithoutAMatchingRenderingTheSynthesiserPlays) {
  DummyAudio audio;
  struct Case {
    const char* what;
    void (*change)(const RenderedFolder&);
    bool soundFont;
    int rendered;  // 1: the rendering plays, 0: the synthesiser plays, -1: no music (open fails)
  };
  const Case cases[] = {
      {"our track", [](const RenderedFolder&) {}, true, 1},
      {"our track without a soundfont", [](const RenderedFolder&) {}, false, 1},
      {"a player's own track under the name", [](const RenderedFolder& f) { writeBytes(f.track, shortTune(480)); },
       true, 0},
      {"a player's own track without a soundfont",
       [](const RenderedFolder& f) { writeBytes(f.track, shortTune(480)); }, false, -1},
      {"no list of renderings", [](const RenderedFolder& f) { fs::remove(f.dir / kRenderingsList); }, true, 0},
      {"a damaged rendering", [](const RenderedFolder& f) { writeBytes(f.dir / "short.ogg", {'O', 'g', 'g', 'S', 0}); },
       true, 0},
      {"a missing rendering", [](const RenderedFolder& f) { fs::remove(f.dir / "short.ogg"); }, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenderedFolder folder;
    c.change(folder);
    Device d(c.soundFont ? standardSoundFonts() : std::vector<std::string>{"/nonexistent/GM.sf2"});
    std::string error;
    const int status = d.start(folder.track, error);
    if (c.rendered < 0) {
      EXPECT_NE(status, 0);
      EXPECT_NE(error.find("soundfont"), std::string::npos) << error;
      EXPECT_FALSE(Mix_PlayingMusic());
      continue;
    }
    ASSERT_EQ(status, 0) << error;
    EXPECT_EQ(d.music.rendered(), c.rendered == 1);
    EXPECT_EQ(Mix_GetMusicType(nullptr), c.rendered == 1 ? MUS_OGG : MUS_MID);
    EXPECT_TRUE(d.music.isPlaying());
  }
}
