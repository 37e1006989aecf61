#include "platform/sdl/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace velkaron {

bool SdlMixer::open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    return false;
  }
  Mix_AllocateChannels(16);  // ten effects, one voice each, and room to spare
  open_ = true;
  startLimiter();
  for (User* u : users_) u->mixerOpened();
  return true;
}

void SdlMixer::close() {
  if (!open_) return;
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  open_ = false;
}

int SdlMixer::level(int percent) const {
  const int full = limiter_ ? MixLimiter::kVoiceLevel : MIX_MAX_VOLUME;
  return (full * std::clamp(percent, 0, 100) + 50) / 100;
}

void SdlMixer::leave(User* u) { users_.erase(std::remove(users_.begin(), users_.end(), u), users_.end()); }

// Explosions and volleys meeting the music summed past full scale and clipped: every voice now
// sounds at a quarter of its level and the limiter brings the sum back up.
void SdlMixer::startLimiter() {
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

}  // namespace velkaron
