// The headless effect device: WAV bytes are checked as the player's device would decode them,
// and the world keeps the live buffers and sounds; nothing sounds.
#pragma once
#include "platform/devices/effects.h"
#include "platform/headless/headless_world.h"

namespace velkaron {

class HeadlessEffects : public EffectDevice {
 public:
  explicit HeadlessEffects(HeadlessWorld& world) : w_(world) {}
  int open(std::string& error) override;
  int decode(const uint8_t* wav, size_t size, std::string& error) override;
  int bufferFrom(int sound, std::string& error) override;
  void freeSound(int sound) override;
  void play(int buffer) override { (void)buffer; }
  void freeBuffer(int buffer) override;
  void close() override {}

 private:
  HeadlessWorld& w_;
};

}  // namespace velkaron
