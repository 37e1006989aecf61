// The SDL backend's effect device over SDL2_mixer: one mixer chunk per buffer, played on any
// free channel; freeing a buffer halts the channel that still plays it, so a new play of an
// effect cuts the old one while other effects keep sounding. A buffer made from a decoded sound
// shares its samples.
#include "platform/sdl/sdl_effects.h"

namespace velkaron {

int SdlEffects::open(std::string& error) {
  if (!mixer_.open(error)) return 0;
  setVolume(volume_);
  return 1;
}

// Every channel at the player's share of the level (kept for the device to come when it is not
// open yet).
void SdlEffects::setVolume(int percent) {
  volume_ = percent;
  if (mixer_.isOpen()) Mix_Volume(-1, mixer_.level(percent));
}

// The sound of a WAV file's bytes in the device's format, in a chunk that holds its own copy
// (the bytes may go right after); null with the reason when there is no device or no sound.
Mix_Chunk* SdlEffects::decodeWav(const uint8_t* wav, size_t size, std::string& error) const {
  if (!mixer_.isOpen()) {
    error = "no sound device";
    return nullptr;
  }
  Mix_Chunk* c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav, static_cast<int>(size)), 1);
  if (!c) error = Mix_GetError();
  return c;
}

int SdlEffects::create(const uint8_t* wav, size_t size, std::string& error) {
  Mix_Chunk* c = decodeWav(wav, size, error);
  if (!c) return 0;
  const int h = nextChunk_++;
  chunks_[h] = c;
  return h;
}

int SdlEffects::decode(const uint8_t* wav, size_t size, std::string& error) {
  Mix_Chunk* c = decodeWav(wav, size, error);
  if (!c) return 0;
  const int h = nextSound_++;
  sounds_[h].decoded = c;
  return h;
}

int SdlEffects::bufferFrom(int sound, std::string& error) {
  auto it = sounds_.find(sound);
  if (it == sounds_.end() || it->second.freed) {
    error = "no such sound";
    return 0;
  }
  // A chunk over the sound's samples that does not own them (freeing it leaves them); a spare
  // one of an earlier buffer when there is one.
  const Mix_Chunk* d = it->second.decoded;
  Mix_Chunk* c = nullptr;
  if (!spareChunks_.empty()) {
    c = spareChunks_.back();
    spareChunks_.pop_back();
    c->allocated = 0;
    c->abuf = d->abuf;
    c->alen = d->alen;
  } else {
    c = Mix_QuickLoad_RAW(d->abuf, d->alen);
  }
  if (!c) {
    error = Mix_GetError();
    return 0;
  }
  c->volume = d->volume;
  const int h = nextChunk_++;
  auto enter = [h](auto& map, auto& spares, auto value) {
    if (spares.empty()) {
      map.emplace(h, value);
      return;
    }
    auto entry = std::move(spares.back());
    spares.pop_back();
    entry.key() = h;
    entry.mapped() = value;
    map.insert(std::move(entry));
  };
  enter(chunks_, spareChunkEntries_, c);
  enter(bufferSound_, spareSoundEntries_, sound);
  it->second.buffers += 1;
  return h;
}

void SdlEffects::releaseSound(std::map<int, Sound>::iterator it) {
  if (!it->second.freed || it->second.buffers > 0) return;
  Mix_FreeChunk(it->second.decoded);
  sounds_.erase(it);
}

void SdlEffects::freeSound(int sound) {
  auto it = sounds_.find(sound);
  if (it == sounds_.end()) return;
  it->second.freed = true;
  releaseSound(it);
}

void SdlEffects::play(int buffer) {
  auto it = chunks_.find(buffer);
  if (it != chunks_.end()) Mix_PlayChannel(-1, it->second, 0);
}

Mix_Chunk* SdlEffects::chunk(int buffer) const {
  auto it = chunks_.find(buffer);
  return it == chunks_.end() ? nullptr : it->second;
}

void SdlEffects::freeBuffer(int buffer) {
  auto it = chunks_.find(buffer);
  if (it == chunks_.end()) return;
  // A freed buffer stops sounding: halt the channel that plays it.
  const int channels = Mix_AllocateChannels(-1);
  for (int ch = 0; ch < channels; ++ch) {
    if (Mix_GetChunk(ch) == it->second && Mix_Playing(ch)) Mix_HaltChannel(ch);
  }
  Mix_Chunk* const c = it->second;
  spareChunkEntries_.push_back(chunks_.extract(it));
  const auto shared = bufferSound_.find(buffer);
  if (shared == bufferSound_.end()) {
    Mix_FreeChunk(c);
    return;
  }
  spareChunks_.push_back(c);  // a chunk over a sound's samples: kept for the next buffer
  const auto sound = sounds_.find(shared->second);
  spareSoundEntries_.push_back(bufferSound_.extract(shared));
  if (sound == sounds_.end()) return;
  sound->second.buffers -= 1;
  releaseSound(sound);
}

void SdlEffects::close() {
  if (!mixer_.isOpen()) return;
  Mix_HaltChannel(-1);
  for (auto& [k, c] : chunks_) Mix_FreeChunk(c);
  chunks_.clear();
  for (Mix_Chunk* c : spareChunks_) Mix_FreeChunk(c);
  spareChunks_.clear();
  for (auto& [k, s] : sounds_) Mix_FreeChunk(s.decoded);
  sounds_.clear();
  bufferSound_.clear();
}

void SdlEffects::pause(bool paused) {
  if (paused && mixer_.isOpen()) Mix_HaltChannel(-1);
}

}  // namespace velkaron
