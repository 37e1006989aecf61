// The SDL backend's effect and music devices over SDL2_mixer.
#include "platform/sdl/sdl_platform.h"

namespace velkaron {

int SdlPlatform::effectInit(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    return 0;
  }
  Mix_AllocateChannels(16);
  audioOpen_ = true;
  return 1;
}

int SdlPlatform::effectCreate(const uint8_t* wav, size_t size, std::string& error) {
  if (!audioOpen_) {
    error = "no sound device";
    return 0;
  }
  Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav, static_cast<int>(size)), 1);
  if (!c) {
    error = Mix_GetError();
    return 0;
  }
  const int h = nextChunk_++;
  chunks_[h] = c;
  return h;
}

void SdlPlatform::effectPlay(int buffer) {
  auto it = chunks_.find(buffer);
  if (it != chunks_.end()) Mix_PlayChannel(-1, it->second, 0);
}

void SdlPlatform::effectFree(int buffer) {
  auto it = chunks_.find(buffer);
  if (it == chunks_.end()) return;
  // A freed buffer stops sounding: halt every channel that plays it.
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
    if (Mix_GetChunk(ch) == it->second && Mix_Playing(ch)) Mix_HaltChannel(ch);
  }
  Mix_FreeChunk(it->second);
  chunks_.erase(it);
}

void SdlPlatform::effectTerminate() {
  if (!audioOpen_) return;
  Mix_HaltChannel(-1);
  for (auto& [k, c] : chunks_) Mix_FreeChunk(c);
  chunks_.clear();
}

int SdlPlatform::musicOpen(const std::string& hostPath, std::string& error) {
  if (!audioOpen_) {
    error = "no sound device";
    return 1;
  }
  musicClose();
  music_ = Mix_LoadMUS(hostPath.c_str());
  if (!music_) {
    error = Mix_GetError();
    return 1;
  }
  return 0;
}

int SdlPlatform::musicPlay(std::string& error) {
  if (!music_) {
    error = "no track is open";
    return 1;
  }
  if (Mix_PlayingMusic() && !Mix_PausedMusic()) return 0;
  if (Mix_PlayMusic(music_, 1) != 0) {
    error = Mix_GetError();
    return 1;
  }
  return 0;
}

void SdlPlatform::musicStop() {
  if (audioOpen_) Mix_HaltMusic();
}

bool SdlPlatform::musicIsPlaying() { return audioOpen_ && Mix_PlayingMusic(); }

void SdlPlatform::musicRewind() {
  // MIDI cannot seek: a stop puts the track back to its start for the next play.
  if (audioOpen_) Mix_HaltMusic();
}

void SdlPlatform::musicClose() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
}

}  // namespace velkaron
