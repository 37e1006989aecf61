// Music: one open track. Turning a MIDI file into a FluidSynth synthesiser with its soundfont
// takes about 100 ms, five frames, so a loader thread does it while the game runs on; the track
// starts sounding in the first frame after the loader is done. A track loops inside the
// synthesiser (play count -1): it begins again at its end-of-track mark with no gap, instead of
// after the synthesiser's release tail of about three seconds.
//
// A track of the game plays from its rendering (platform/renderings.h): the same loader and the
// same calls, an Ogg Vorbis file in place of the synthesiser, so the track starts, loops, holds
// and stops as a live one does. A MIDI file without its rendering (a player's own) is
// synthesised live; a rendering that will not load leaves its track to the synthesiser too.
#include "platform/sdl/sdl_music.h"

#include "platform/posixio.h"

#include <cstdio>
#include <iterator>

#include "platform/hostos.h"
#include "platform/mediacheck.h"
#include "platform/renderings.h"
#include "platform/soundfonts.h"

namespace velkaron {

#ifdef _WIN32
// Windows: the mixer's own synthesiser plays a track without its rendering with a patch set put
// beside the program (timidity\\timidity.cfg; the game's folder carries none), never the system's
// MIDI player.
const std::vector<std::string>& standardSoundFonts() {
  static const std::vector<std::string> list = {programFolder() + "\\timidity\\timidity.cfg"};
  return list;
}
#else
const std::vector<std::string>& standardSoundFonts() {
  static const std::vector<std::string> list(std::begin(kLinuxSoundFonts), std::end(kLinuxSoundFonts));
  return list;
}
#endif

std::string findSoundFont(const std::vector<std::string>& candidates) {
  for (const std::string& p : candidates) {
    struct stat st {};
    if (hostStat(p, &st) == 0 && S_ISREG(st.st_mode)) return p;
  }
  return {};
}

SdlMusic::SdlMusic(SdlMixer& mixer, std::vector<std::string> soundFonts)
    : mixer_(mixer), soundFontCandidates_(std::move(soundFonts)) {
  mixer_.join(this);
}

SdlMusic::~SdlMusic() {
  close();
  if (retired_) Mix_FreeMusic(retired_);
  retired_ = nullptr;
  mixer_.leave(this);
}

// The music at the player's share of the level (kept for the device to come when it is not
// open yet).
void SdlMusic::setVolume(int percent) {
  volume_ = percent;
  if (mixer_.isOpen()) Mix_VolumeMusic(mixer_.level(percent));
}

void SdlMusic::mixerOpened() {
  setVolume(volume_);
  Mix_Init(MIX_INIT_OGG);  // the renderings' player is set up here, not in the loader thread
  soundFont_ = findSoundFont(soundFontCandidates_);
  if (!soundFont_.empty()) {
#ifdef _WIN32
    Mix_SetTimidityCfg(soundFont_.c_str());
#else
    Mix_SetSoundFonts(soundFont_.c_str());
#endif
    return;
  }
#ifndef __EMSCRIPTEN__  // in a web page the renderings are the music: a track without one is told when opened
  std::string where;
  for (const std::string& p : soundFontCandidates_) where += "\n  " + p;
#ifdef _WIN32
  report_.print("VELKARON: no MIDI patch set found; a track without its rendering plays without music. "
                "Put a Timidity patch set with its timidity.cfg in the folder timidity beside the game. "
                "Looked for:" + where);
#else
  report_.print("VELKARON: no General MIDI soundfont found; a track without its rendering plays without music. "
                "Install timgm6mb-soundfont (or fluid-soundfont-gm). Looked for:" + where);
#endif
#endif
}

int SdlMusic::loaderMain(void* self) {
  auto* p = static_cast<SdlMusic*>(self);
  // The closed track's synthesiser goes here too: deleting it takes a millisecond or more.
  if (p->retired_) Mix_FreeMusic(p->retired_);
  p->retired_ = nullptr;
  p->loaded_ = nullptr;
  if (!p->renderingPath_.empty()) p->loaded_ = Mix_LoadMUS(p->renderingPath_.c_str());
  if (!p->loaded_) {
    p->renderingPath_.clear();
    if (!p->soundFont_.empty()) p->loaded_ = Mix_LoadMUS(p->loadPath_.c_str());
    else Mix_SetError("no General MIDI soundfont is installed");
  }
  if (!p->loaded_) p->loadError_ = Mix_GetError();
  SDL_AtomicSet(&p->loaderDone_, 1);
  return 0;
}

void SdlMusic::finishLoad() {
  SDL_WaitThread(loader_, nullptr);
  loader_ = nullptr;
  music_ = loaded_;
  loaded_ = nullptr;
  if (!music_) {
    report_.print("VELKARON: the music track " + loadPath_ + " cannot be played: " + loadError_);
    wantPlay_ = false;
    return;
  }
  if (wantPlay_) {
    wantPlay_ = false;
    if (Mix_PlayMusic(music_, -1) != 0)
      report_.print("VELKARON: the music track " + loadPath_ + " cannot be played: " + Mix_GetError());
    else if (paused_)
      Mix_PauseMusic();
  }
}

void SdlMusic::frame() {
  if (loader_ && SDL_AtomicGet(&loaderDone_)) finishLoad();
}

int SdlMusic::open(const std::string& hostPath, std::string& error) {
  close();
  if (!mixer_.isOpen()) {
    error = "no sound device";
    return 1;
  }
  // The synthesiser takes any bytes that begin like a MIDI file and falls silent later; a
  // broken file fails here, as the player's device would refuse to open it.
  std::string digest;
  if (!checkMidiFile(hostPath, error, &digest)) return 1;
  renderingPath_ = renderingOf(hostPath, digest);
  if (renderingPath_.empty() && soundFont_.empty()) {
#ifdef __EMSCRIPTEN__
    error = "the track has no rendering";
    std::printf("VELKARON: %s has no rendering: it plays without music in the page\n", hostPath.c_str());
#else
    error = "no General MIDI soundfont is installed";
#endif
    return 1;
  }
  // The MIDI player (and the synthesiser's library) is set up here, not in the loader thread,
  // for the first track without a rendering: a game that plays only renderings never loads it.
  // (A rendering that fails to load has the loader set it up.)
  if (renderingPath_.empty()) Mix_Init(MIX_INIT_MID);
  loadPath_ = hostPath;
  loadError_.clear();
  loaded_ = nullptr;
  SDL_AtomicSet(&loaderDone_, 0);
  loader_ = SDL_CreateThread(loaderMain, "velkaron-music", this);
  if (!loader_) {  // no thread: load here and now
    loaderMain(this);
    music_ = loaded_;
    loaded_ = nullptr;
    if (!music_) {
      error = loadError_;
      return 1;
    }
  }
  return 0;
}

int SdlMusic::play(std::string& error) {
  if (loader_) {  // still loading: it plays as soon as it is ready
    wantPlay_ = true;
    return 0;
  }
  if (!music_) {
    error = "no track open";
    return 1;
  }
  if (Mix_PlayingMusic()) return 0;  // already playing: a second play changes nothing
  if (Mix_PlayMusic(music_, -1) != 0) {
    error = Mix_GetError();
    return 1;
  }
  return 0;
}

void SdlMusic::stop() {
  wantPlay_ = false;
  if (mixer_.isOpen()) Mix_HaltMusic();
}

bool SdlMusic::isPlaying() {
  frame();
  if (loader_) return wantPlay_;  // a track on its way counts as playing
  return mixer_.isOpen() && Mix_PlayingMusic();
}

void SdlMusic::rewind() {
  // MIDI cannot seek: a halt puts the track back to its start for the next play.
  if (mixer_.isOpen() && !loader_) Mix_HaltMusic();
}

void SdlMusic::close() {
  wantPlay_ = false;
  if (loader_) finishLoad();  // waits for the loader; only a track opened moments ago is still loading
  if (!music_) return;
  Mix_HaltMusic();
  // Silent now; the next loader deletes it (or the destructor).
  if (retired_) Mix_FreeMusic(retired_);
  retired_ = music_;
  music_ = nullptr;
}

void SdlMusic::pause(bool paused) {
  paused_ = paused;
  if (!mixer_.isOpen()) return;
  if (paused) Mix_PauseMusic();
  else Mix_ResumeMusic();
}

}  // namespace velkaron
