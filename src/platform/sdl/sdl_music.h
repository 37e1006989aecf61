// The music device of the SDL backend: MIDI tracks played from their renderings, or by SDL2_mixer's
// synthesiser (FluidSynth with a General MIDI soundfont; on Windows the mixer's own with the patch
// set beside the game) when they have none.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "platform/devices/music.h"
#include "platform/report.h"
#include "platform/sdl/sdl_mixer.h"

namespace velkaron {

// The usual places of a General MIDI soundfont, and the first of them that exists ("" if none).
const std::vector<std::string>& standardSoundFonts();
std::string findSoundFont(const std::vector<std::string>& candidates);

class SdlMusic : public MusicDevice, private SdlMixer::User {
 public:
  // Plays through `mixer`; once it opens, the first of `soundFonts` that exists is the synthesiser's.
  explicit SdlMusic(SdlMixer& mixer, std::vector<std::string> soundFonts = standardSoundFonts());
  ~SdlMusic() override;
  SdlMusic(const SdlMusic&) = delete;
  SdlMusic& operator=(const SdlMusic&) = delete;

  // Where the device's notes go (the standard error until the host gives its own).
  void setReport(const HostReport& report) { report_ = report; }

  int open(const std::string& hostPath, std::string& error) override;
  int play(std::string& error) override;
  void stop() override;
  bool isPlaying() override;
  void rewind() override;
  void close() override;
  void pause(bool paused) override;
  void setVolume(int percent) override;
  // Starts a track whose loader has finished.
  void frame() override;

  const std::string& soundFont() const { return soundFont_; }
  bool loading() const { return loader_ != nullptr; }
  // Whether the open track plays from its rendering (once loaded).
  bool rendered() const { return !loader_ && music_ && !renderingPath_.empty(); }

 private:
  HostReport report_ = HostReport::standardError();
  void mixerOpened() override;
  SdlMixer& mixer_;
  std::vector<std::string> soundFontCandidates_;  // first found wins
  std::string soundFont_;
  int volume_ = 100;  // of the game's own level
  bool paused_ = false;  // the pause holds the music (a track that finishes loading waits too)
  Mix_Music* music_ = nullptr;
  // The loader thread of the track being opened; loaded_ and loadError_ belong to it until
  // loaderDone_ is set.
  static int loaderMain(void* self);
  void finishLoad();
  SDL_Thread* loader_ = nullptr;
  SDL_atomic_t loaderDone_{};
  std::string loadPath_, loadError_;
  std::string renderingPath_;  // the open track's rendering; "" when the synthesiser plays it
  Mix_Music* loaded_ = nullptr;
  Mix_Music* retired_ = nullptr;  // a closed track, deleted by the next loader
  bool wantPlay_ = false;  // a play asked for while the track was loading
};

}  // namespace velkaron
