// The SDL backend's effect device over SDL2_mixer's channels.
#pragma once
#include <SDL_mixer.h>

#include <map>
#include <vector>

#include "platform/devices/effects.h"
#include "platform/sdl/sdl_mixer.h"

namespace velkaron {

class SdlEffects : public EffectDevice {
 public:
  explicit SdlEffects(SdlMixer& mixer) : mixer_(mixer) {}
  ~SdlEffects() override { close(); }
  SdlEffects(const SdlEffects&) = delete;
  SdlEffects& operator=(const SdlEffects&) = delete;

  int open(std::string& error) override;
  int decode(const uint8_t* wav, size_t size, std::string& error) override;
  int bufferFrom(int sound, std::string& error) override;
  void freeSound(int sound) override;
  void play(int buffer) override;
  void freeBuffer(int buffer) override;
  void close() override;
  void pause(bool paused) override;
  void setVolume(int percent) override;

  // A buffer of its own from WAV bytes (the game makes its buffers from decoded sounds).
  int create(const uint8_t* wav, size_t size, std::string& error);
  // The chunk of an effect buffer (null when there is none): which channel plays it.
  Mix_Chunk* chunk(int buffer) const;

 private:
  Mix_Chunk* decodeWav(const uint8_t* wav, size_t size, std::string& error) const;
  SdlMixer& mixer_;
  int volume_ = 100;  // of the game's own level
  std::map<int, Mix_Chunk*> chunks_;
  int nextChunk_ = 1;
  // Decoded sounds: the chunk that owns the samples, how many buffers share them, and whether
  // the game has let the sound go (its samples go with the last buffer).
  struct Sound {
    Mix_Chunk* decoded = nullptr;
    int buffers = 0;
    bool freed = false;
  };
  std::map<int, Sound> sounds_;
  std::map<int, int> bufferSound_;  // buffer -> the sound it shares
  int nextSound_ = 1;
  void releaseSound(std::map<int, Sound>::iterator it);
  // A buffer of a decoded sound is made and let go at every play of an effect: the chunks over
  // the sounds' samples and the entries of the two maps are kept for the next instead of being
  // allocated again.
  std::vector<Mix_Chunk*> spareChunks_;
  std::vector<std::map<int, Mix_Chunk*>::node_type> spareChunkEntries_;
  std::vector<std::map<int, int>::node_type> spareSoundEntries_;
};

}  // namespace velkaron
