// The effect device: short sounds from WAV bytes, played over each other. A handle of 0 means
// none or a failure, with the reason in `error`.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace velkaron {

class EffectDevice {
 public:
  virtual ~EffectDevice() = default;
  // Opens the device: 1, or 0 when there is none.
  virtual int open(std::string& error) = 0;
  // Decoded sounds kept for reuse: a sound is decoded once from WAV bytes, and buffers are made
  // from it without reading or decoding again. A sound lives until it is freed and the last
  // buffer made from it is freed.
  virtual int decode(const uint8_t* wav, size_t size, std::string& error) = 0;
  virtual int bufferFrom(int sound, std::string& error) = 0;
  virtual void freeSound(int sound) = 0;
  // Plays a buffer; freeing it stops it.
  virtual void play(int buffer) = 0;
  virtual void freeBuffer(int buffer) = 0;
  // Stops every effect and frees every buffer and sound.
  virtual void close() = 0;
  // The player's pause: the effects stop (a pause holds no effect).
  virtual void pause(bool paused) { (void)paused; }
  // The player's volume of the effects, 0..100; 100 is the level the game always had.
  virtual void setVolume(int percent) { (void)percent; }
};

}  // namespace velkaron
