// The SDL backend's effect and music devices over SDL2_mixer.
//
// Effects: one mixer chunk per buffer, played on any free channel; freeing a buffer halts the
// channel that still plays it, so a new play of an effect cuts the old one while other effects
// keep sounding. A buffer made from a decoded sound shares its samples.
//
// Music: one open track. Turning a MIDI file into a FluidSynth synthesiser with its soundfont
// takes about 100 ms, five frames, so a loader thread does it while the game runs on; the track
// starts sounding in the first frame after the loader is done. A track loops inside the
// synthesiser (play count -1): it begins again at its end-of-track mark with no gap, instead of
// after the synthesiser's release tail of about three seconds.
#include "platform/posixio.h"

#include <cstdio>

#include "platform/headless.h"
#include "platform/hostos.h"
#include "platform/sdl/sdl_platform.h"

namespace velkaron {

#ifdef _WIN32
// Windows: the mixer's own synthesiser plays the tracks with the patch set that travels with the
// program (timidity\\timidity.cfg beside it), never the system's MIDI player.
const std::vector<std::string>& standardSoundFonts() {
  static const std::vector<std::string> list = {programFolder() + "\\timidity\\timidity.cfg"};
  return list;
}
#else
const std::vector<std::string>& standardSoundFonts() {
  static const std::vector<std::string> list = {
      "/usr/share/sounds/sf2/TimGM6mb.sf2",       "/usr/share/sounds/sf3/default-GM.sf3",
      "/usr/share/sounds/sf2/default-GM.sf2",     "/usr/share/sounds/sf2/FluidR3_GM.sf2",
      "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3", "/usr/share/soundfonts/default.sf2",
      "/usr/share/soundfonts/FluidR3_GM.sf2",
  };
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

int SdlPlatform::effectInit(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    return 0;
  }
  Mix_AllocateChannels(16);  // ten effects, one voice each, and room to spare
  Mix_Init(MIX_INIT_MID);    // the MIDI player is set up here, not in the loader thread
  audioOpen_ = true;
  startLimiter();
  soundFont_ = findSoundFont(soundFontCandidates);
  if (soundFont_.empty()) {
    std::string where;
    for (const std::string& p : soundFontCandidates) where += "\n  " + p;
    std::fprintf(stderr,
                 "VELKARON: no General MIDI soundfont found; the game plays without music. "
                 "Install timgm6mb-soundfont (or fluid-soundfont-gm). Looked for:%s\n",
                 where.c_str());
  } else {
#ifdef _WIN32
    Mix_SetTimidityCfg(soundFont_.c_str());
#else
    Mix_SetSoundFonts(soundFont_.c_str());
#endif
  }
  return 1;
}

// Explosions and volleys meeting the music summed past full scale and clipped: every voice now
// sounds at a quarter of its level and the limiter brings the sum back up.
void SdlPlatform::startLimiter() {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS) return;
  limiter_ = std::make_unique<MixLimiter>(rate, channels);
  Mix_Volume(-1, MixLimiter::kVoiceLevel);
  Mix_VolumeMusic(MixLimiter::kVoiceLevel);
  Mix_SetPostMix(
      [](void* limiter, Uint8* stream, int bytes) {
        auto* l = static_cast<MixLimiter*>(limiter);
        const size_t frameBytes = sizeof(int16_t) * static_cast<size_t>(l->channels());
        l->process(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(bytes) / frameBytes);
      },
      limiter_.get());
}

// The sound of a WAV file's bytes in the device's format, in a chunk that holds its own copy
// (the bytes may go right after); null with the reason when there is no device or no sound.
Mix_Chunk* SdlPlatform::decodeWav(const uint8_t* wav, size_t size, std::string& error) const {
  if (!audioOpen_) {
    error = "no sound device";
    return nullptr;
  }
  Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav, static_cast<int>(size)), 1);
  if (!c) error = Mix_GetError();
  return c;
}

int SdlPlatform::effectCreate(const uint8_t* wav, size_t size, std::string& error) {
  Mix_Chunk* c = decodeWav(wav, size, error);
  if (!c) return 0;
  const int h = nextChunk_++;
  chunks_[h] = c;
  return h;
}

int SdlPlatform::soundDecode(const uint8_t* wav, size_t size, std::string& error) {
  Mix_Chunk* c = decodeWav(wav, size, error);
  if (!c) return 0;
  const int h = nextSound_++;
  sounds_[h].decoded = c;
  return h;
}

int SdlPlatform::effectFromSound(int sound, std::string& error) {
  auto it = sounds_.find(sound);
  if (it == sounds_.end() || it->second.freed) {
    error = "no such sound";
    return 0;
  }
  // A chunk over the sound's samples that does not own them (freeing it leaves them).
  const Mix_Chunk* d = it->second.decoded;
  Mix_Chunk* c = Mix_QuickLoad_RAW(d->abuf, d->alen);
  if (!c) {
    error = Mix_GetError();
    return 0;
  }
  c->volume = d->volume;
  const int h = nextChunk_++;
  chunks_[h] = c;
  bufferSound_[h] = sound;
  it->second.buffers += 1;
  return h;
}

void SdlPlatform::releaseSound(std::map<int, Sound>::iterator it) {
  if (!it->second.freed || it->second.buffers > 0) return;
  Mix_FreeChunk(it->second.decoded);
  sounds_.erase(it);
}

void SdlPlatform::soundFree(int sound) {
  auto it = sounds_.find(sound);
  if (it == sounds_.end()) return;
  it->second.freed = true;
  releaseSound(it);
}

void SdlPlatform::effectPlay(int buffer) {
  auto it = chunks_.find(buffer);
  if (it != chunks_.end()) Mix_PlayChannel(-1, it->second, 0);
}

Mix_Chunk* SdlPlatform::effectChunk(int buffer) const {
  auto it = chunks_.find(buffer);
  return it == chunks_.end() ? nullptr : it->second;
}

void SdlPlatform::effectFree(int buffer) {
  auto it = chunks_.find(buffer);
  if (it == chunks_.end()) return;
  // A freed buffer stops sounding: halt the channel that plays it.
  const int channels = Mix_AllocateChannels(-1);
  for (int ch = 0; ch < channels; ++ch) {
    if (Mix_GetChunk(ch) == it->second && Mix_Playing(ch)) Mix_HaltChannel(ch);
  }
  Mix_FreeChunk(it->second);
  chunks_.erase(it);
  const auto shared = bufferSound_.find(buffer);
  if (shared == bufferSound_.end()) return;
  const auto sound = sounds_.find(shared->second);
  bufferSound_.erase(shared);
  if (sound == sounds_.end()) return;
  sound->second.buffers -= 1;
  releaseSound(sound);
}

void SdlPlatform::effectTerminate() {
  if (!audioOpen_) return;
  Mix_HaltChannel(-1);
  for (auto& [k, c] : chunks_) Mix_FreeChunk(c);
  chunks_.clear();
  for (auto& [k, s] : sounds_) Mix_FreeChunk(s.decoded);
  sounds_.clear();
  bufferSound_.clear();
}

// ---- music ----

int SdlPlatform::loaderMain(void* self) {
  auto* p = static_cast<SdlPlatform*>(self);
  // The closed track's synthesiser goes here too: deleting it takes a millisecond or more.
  if (p->retired_) Mix_FreeMusic(p->retired_);
  p->retired_ = nullptr;
  p->loaded_ = Mix_LoadMUS(p->loadPath_.c_str());
  if (!p->loaded_) p->loadError_ = Mix_GetError();
  SDL_AtomicSet(&p->loaderDone_, 1);
  return 0;
}

void SdlPlatform::finishLoad() {
  SDL_WaitThread(loader_, nullptr);
  loader_ = nullptr;
  music_ = loaded_;
  loaded_ = nullptr;
  if (!music_) {
    std::fprintf(stderr, "VELKARON: the music track %s cannot be played: %s\n", loadPath_.c_str(),
                 loadError_.c_str());
    wantPlay_ = false;
    return;
  }
  if (wantPlay_) {
    wantPlay_ = false;
    if (Mix_PlayMusic(music_, -1) != 0)
      std::fprintf(stderr, "VELKARON: the music track %s cannot be played: %s\n", loadPath_.c_str(), Mix_GetError());
    else if (soundPaused_)
      Mix_PauseMusic();
  }
}

void SdlPlatform::pumpMusic() {
  if (loader_ && SDL_AtomicGet(&loaderDone_)) finishLoad();
}

int SdlPlatform::musicOpen(const std::string& hostPath, std::string& error) {
  musicClose();
  if (!audioOpen_) {
    error = "no sound device";
    return 1;
  }
  if (soundFont_.empty()) {
    error = "no General MIDI soundfont is installed";
    return 1;
  }
  // The synthesiser takes any bytes that begin like a MIDI file and falls silent later; a
  // broken file fails here, as the player's device would refuse to open it.
  if (!checkMidiFile(hostPath, error)) return 1;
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

int SdlPlatform::musicPlay(std::string& error) {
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

void SdlPlatform::musicStop() {
  wantPlay_ = false;
  if (audioOpen_) Mix_HaltMusic();
}

bool SdlPlatform::musicIsPlaying() {
  pumpMusic();
  if (loader_) return wantPlay_;  // a track on its way counts as playing
  return audioOpen_ && Mix_PlayingMusic();
}

void SdlPlatform::musicRewind() {
  // MIDI cannot seek: a halt puts the track back to its start for the next play.
  if (audioOpen_ && !loader_) Mix_HaltMusic();
}

void SdlPlatform::musicClose() {
  wantPlay_ = false;
  if (loader_) finishLoad();  // waits for the loader; only a track opened moments ago is still loading
  if (!music_) return;
  Mix_HaltMusic();
  // Silent now; the next loader deletes it (or musicShutdown).
  if (retired_) Mix_FreeMusic(retired_);
  retired_ = music_;
  music_ = nullptr;
}

void SdlPlatform::musicShutdown() {
  musicClose();
  if (retired_) Mix_FreeMusic(retired_);
  retired_ = nullptr;
}

}  // namespace velkaron
