// The SDL effect and music devices on the mixer's dummy driver: channels of the effects, the
// music loader, the loop, and the failures the game turns into its message boxes.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "audio.h"
#include "platform/limiter.h"
#include "platform/paths.h"
#include "platform/sdl/sdl_music.h"
#include "platform/sdl/sdl_platform.h"
#include "sound/sound.h"

namespace fs = std::filesystem;
using namespace velkaron;

namespace {

// The generated effects and tracks, once for the whole suite.
const fs::path& mediaDir() {
  static const fs::path dir = [] {
    fs::path d = fs::temp_directory_path() / ("velkaron_audio_" + std::to_string(getpid()));
    fs::remove_all(d);
    assetgen::writeSounds(d);
    assetgen::writeMusic(d);
    return d;
  }();
  return dir;
}

// Removes the generated media when the tests of this process are done.
struct RemoveMedia : ::testing::Environment {
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(fs::temp_directory_path() / ("velkaron_audio_" + std::to_string(getpid())), ignored);
  }
};
[[maybe_unused]] ::testing::Environment* const removeMedia = ::testing::AddGlobalTestEnvironment(new RemoveMedia);

// Message boxes kept in a list instead of shown: no test waits on a box.
struct ListedBoxes : MessageBoxes {
  std::vector<std::string> shown;  // "CAPTION|TEXT"
  void show(const std::string& caption, const std::string& text) override { shown.push_back(caption + "|" + text); }
};

// The SDL backend with its message boxes in a list.
struct BoxlessPlatform : SdlPlatform {
  ListedBoxes* listed;
  BoxlessPlatform() {
    auto b = std::make_unique<ListedBoxes>();
    listed = b.get();
    useBoxes(std::move(b));
  }
};

struct AudioGame {
  std::unique_ptr<BoxlessPlatform> platform;
  SdlMusic* music = nullptr;  // the platform's, looking for its soundfont among those given
  Game g;
  explicit AudioGame(std::vector<std::string> soundFonts = standardSoundFonts(), const char* driver = "dummy") {
    ::setenv("SDL_AUDIODRIVER", driver, 1);
    if (!std::getenv("DISPLAY")) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    platform = std::make_unique<BoxlessPlatform>();
    auto m = std::make_unique<SdlMusic>(platform->mixer(), std::move(soundFonts));
    music = m.get();
    platform->useMusic(std::move(m));
    g.platform = platform.get();
    g.dataDir = mediaDir().string();
    const char* effects[10] = {"crash1", "crash2", "crash3", "missile", "don", "get", "pdown", "warning", "crash4", "crash5"};
    for (int k = 0; k < 10; ++k) g.sefile[k] = std::string("wave\\") + effects[k] + ".wav";
    g.midifile[0] = "midi\\musicb.mid";
    for (int k = 4; k <= 9; ++k) g.midifile[k] = "midi\\music" + std::to_string(k - 3) + ".mid";
    g.midifile[13] = "midi\\musicbb.mid";
    seinit(g);
  }
  ~AudioGame() { platform.reset(); }
  // Plays effect k and holds every channel where it stands (a new play starts unpaused), so that
  // no effect ends by itself while a slow machine gets to the next step; Mix_Resume(-1) goes on.
  void playHeld(int k) {
    playEffect(g, k);
    Mix_Pause(-1);
  }
  // Channels now sounding the chunk of buffer `b`.
  int channelsOf(int b) {
    Mix_Chunk* c = platform->sdlEffects().chunk(b);
    int n = 0;
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
      if (c && Mix_Playing(ch) && Mix_GetChunk(ch) == c) ++n;
    return n;
  }
  // Frames of the game (20 ms each) until the track sounds, at most `limit`; -1 if never.
  int framesUntilMusic(int limit) {
    for (int f = 0; f < limit; ++f) {
      music->frame();
      if (Mix_PlayingMusic()) return f;
      SDL_Delay(20);
    }
    return -1;
  }
};

}  // namespace

TEST(SdlEffects, ASecondPlayCutsTheFirstOnItsChannelWhileAnotherOverlaps) {
  AudioGame a;
  ASSERT_NE(a.g.dsobj, 0) << "the dummy driver is a sound device";
  a.playHeld(3);  // missile
  const int first = a.g.sebuf[3];
  ASSERT_NE(first, 0);
  EXPECT_EQ(a.channelsOf(first), 1);
  a.playHeld(0);  // an explosion
  EXPECT_EQ(a.channelsOf(a.g.sebuf[0]), 1);
  a.playHeld(3);  // the next volley
  EXPECT_EQ(a.platform->sdlEffects().chunk(first), nullptr) << "the old buffer is gone";
  EXPECT_EQ(a.channelsOf(a.g.sebuf[3]), 1);
  EXPECT_EQ(a.channelsOf(a.g.sebuf[0]), 1) << "the explosion still sounds";
  EXPECT_EQ(Mix_Playing(-1), 2) << "one voice per effect";
  Mix_Resume(-1);
}

TEST(SdlEffects, EveryGeneratedEffectMakesABufferAndBrokenBytesGiveAReason) {
  AudioGame a;
  for (int k = 0; k < 10; ++k) {
    a.playHeld(k);
    EXPECT_NE(a.g.sebuf[k], 0) << a.g.sefile[k];
  }
  EXPECT_EQ(Mix_Playing(-1), 10);
  Mix_Resume(-1);
  const uint8_t junk[] = {'R', 'I', 'F', 'F', 1, 0, 0, 0, 'W', 'A', 'V', 'E'};
  std::string error;
  EXPECT_EQ(a.platform->sdlEffects().create(junk, sizeof junk, error), 0);
  EXPECT_FALSE(error.empty());
}

// What the player hears, written by SDL's disk driver: all ten effects at once, their peaks
// together, leave headroom instead of clipping.
TEST(SdlMix, TenEffectsAtOnceStayUnderFullScale) {
  const fs::path capture = fs::temp_directory_path() / ("velkaron_mix_" + std::to_string(getpid()) + ".raw");
  ::setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
  {
    AudioGame a(standardSoundFonts(), "disk");
    ASSERT_NE(a.g.dsobj, 0) << "the disk driver is a sound device";
    for (int k = 0; k < 10; ++k) a.playHeld(k);  // all ten go on together
    Mix_Resume(-1);
    for (int waited = 0; Mix_Playing(-1) > 0 && waited < 10000; waited += 20) SDL_Delay(20);
  }
  std::ifstream in(capture, std::ios::binary);
  std::vector<int16_t> samples;
  int16_t s;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
  fs::remove(capture);
  ASSERT_GT(samples.size(), 44100u) << "a second of sound at least";
  int peak = 0;
  size_t fullScale = 0;
  for (int16_t v : samples) {
    peak = std::max(peak, std::abs(int{v}));
    fullScale += v == 32767 || v == -32768;
  }
  EXPECT_EQ(fullScale, 0u);
  EXPECT_GT(peak, 16384) << "the effects are still loud";
}

// The volumes the window keeps (the settings' and its volume keys') set the mixer's levels of
// every channel and of the music, whether given before the sound device opens or after; at 100
// they are the levels the mix always had (a quarter of full under the limiter).
TEST(SdlMix, TheWindowsVolumesSetTheEffectsAndTheMusic) {
  const struct {
    int music, effects;
    bool beforeOpen;
    int musicLevel, effectsLevel;
  } cases[] = {
      {100, 100, false, MixLimiter::kVoiceLevel, MixLimiter::kVoiceLevel},
      {50, 0, false, MixLimiter::kVoiceLevel / 2, 0},
      {0, 70, true, 0, (MixLimiter::kVoiceLevel * 70 + 50) / 100},
      {100, 100, true, MixLimiter::kVoiceLevel, MixLimiter::kVoiceLevel},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.music) + " " + std::to_string(c.effects) + (c.beforeOpen ? " before" : " after"));
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!std::getenv("DISPLAY")) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    BoxlessPlatform p;
    WindowSettings s;
    s.musicVolume = c.music;
    s.effectsVolume = c.effects;
    std::string error;
    if (c.beforeOpen) p.gameWindow().configure(s, false, 1);
    ASSERT_EQ(p.effects->open(error), 1) << error;
    if (!c.beforeOpen) p.gameWindow().configure(s, false, 1);
    EXPECT_EQ(Mix_Volume(-1, -1), c.effectsLevel);
    EXPECT_EQ(Mix_VolumeMusic(-1), c.musicLevel);
    // A music device put in later plays at the player's volume too.
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    p.useMusic(std::make_unique<SdlMusic>(p.mixer(), std::vector<std::string>{}));
    EXPECT_EQ(Mix_VolumeMusic(-1), c.musicLevel);
  }
}

TEST(SdlMusic, ATrackLoadsWithoutHoldingTheFrameAndThenSounds) {
  AudioGame a;
  ASSERT_FALSE(a.music->soundFont().empty()) << "timgm6mb-soundfont is installed by the setup";
  a.g.b = 4;
  mstart(a.g);
  EXPECT_EQ(a.g.bgmok, 0);
  EXPECT_TRUE(a.music->isPlaying()) << "a track on its way counts as playing";
  const int frames = a.framesUntilMusic(250);
  EXPECT_GE(frames, 0) << "the track never started";
  mplaying(a.g);
  EXPECT_TRUE(Mix_PlayingMusic());
  // The next track replaces it; a stop right after the start keeps it silent once loaded.
  a.g.b = 0;
  mstart(a.g);
  smusic(a.g);
  EXPECT_TRUE(a.music->loading());
  for (int f = 0; f < 250 && a.music->loading(); ++f) {
    SDL_Delay(20);
    a.music->frame();
  }
  EXPECT_FALSE(a.music->loading());
  EXPECT_FALSE(Mix_PlayingMusic()) << "stopped while loading, silent once loaded";
}

TEST(SdlMusic, ATrackLoopsPastItsEndWithoutTheGameRestartingIt) {
  // A one-second tune: two quarter notes at 120 bpm and the end of the track a half note later.
  const fs::path f = mediaDir() / "midi" / "short.mid";
  const std::vector<unsigned char> events = {0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, 0, 0xC0, 0,
                                             0, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 64,
                                             0, 0x90, 64, 100, 0x83, 0x60, 0x80, 64, 64,
                                             0x87, 0x40, 0xFF, 0x2F, 0};
  std::vector<unsigned char> tune = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0,
                                     static_cast<unsigned char>(events.size())};
  tune.insert(tune.end(), events.begin(), events.end());
  std::ofstream(f, std::ios::binary).write(reinterpret_cast<const char*>(tune.data()), tune.size());
  AudioGame a;
  a.g.midifile[4] = "midi\\short.mid";
  a.g.b = 4;
  mstart(a.g);
  ASSERT_GE(a.framesUntilMusic(250), 0);
  // Two seconds of tune and three of release tail: played once, it would have ended by now.
  for (int f = 0; f < 300; ++f) {
    SDL_Delay(20);
    ASSERT_TRUE(a.music->isPlaying()) << "stopped after " << f * 20 << " ms";
  }
}

TEST(SdlMusic, FailuresAreReportedAtThePlayAndSwitchMusicOff) {
  struct Case {
    const char* what;
    const char* file;  // the track file (in the media folder)
    bool soundFont;
    const char* reason;
  };
  const fs::path broken = mediaDir() / "midi" / "broken.mid";
  std::ofstream(broken, std::ios::binary) << "MThd garbage that begins like a MIDI file";
  const Case cases[] = {
      {"a missing file", "midi\\nothing.mid", true, "Couldn't open"},
      {"a broken file", "midi\\broken.mid", true, "not a usable MIDI file"},
      {"no soundfont installed", "midi\\music1.mid", false, "soundfont"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AudioGame a(c.soundFont ? standardSoundFonts() : std::vector<std::string>{"/nonexistent/GM.sf2"});
    std::string error;
    EXPECT_NE(a.music->open(hostPath(a.g.dataDir, c.file), error), 0);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_NE(a.music->play(error), 0);
    a.g.midifile[4] = c.file;
    a.g.b = 4;
    mstart(a.g);
    EXPECT_EQ(a.platform->listed->shown.size(), 2u);  // the two music boxes
    EXPECT_EQ(a.g.bgmok, 1);
    EXPECT_FALSE(Mix_PlayingMusic());
  }
}

TEST(SdlMusic, NoSoundDeviceMeansNoEffectsAndNoMusic) {
  ::setenv("SDL_AUDIODRIVER", "nosuchdriver", 1);
  if (!std::getenv("DISPLAY")) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  BoxlessPlatform p;
  std::string error;
  EXPECT_EQ(p.effects->open(error), 0);
  EXPECT_FALSE(error.empty());
  const uint8_t none[] = {0};
  EXPECT_EQ(p.sdlEffects().create(none, 1, error), 0);
  EXPECT_NE(p.music->open(hostPath(mediaDir().string(), "midi\\music1.mid"), error), 0);
  EXPECT_EQ(error, "no sound device");
}
