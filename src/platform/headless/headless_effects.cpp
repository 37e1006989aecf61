/*
 * Keeps the effect device's state in the shared HeadlessWorld for a test to inspect. decode checks
 * the WAV and hands out the next sound handle, bufferFrom hands out a buffer only for a live
 * sound, and the free calls drop handles from the live lists.
 */
#include "platform/headless/headless_effects.h"

#include <algorithm>

#include "platform/mediacheck.h"

namespace velkaron {

int HeadlessEffects::open(std::string& error) {
  if (!w_.soundDevice) {
    error = "no sound device";
    return 0;
  }
  return 1;
}

int HeadlessEffects::decode(const uint8_t* wav, size_t size, std::string& error) {
  ++w_.decodes;
  if (!checkWav(wav, size, error)) return 0;
  w_.liveSounds.push_back(w_.nextSound);
  return w_.nextSound++;
}

int HeadlessEffects::bufferFrom(int sound, std::string& error) {
  if (std::find(w_.liveSounds.begin(), w_.liveSounds.end(), sound) == w_.liveSounds.end()) {
    error = "no such sound";
    return 0;
  }
  w_.liveBuffers.push_back(w_.nextBuffer);
  return w_.nextBuffer++;
}

void HeadlessEffects::freeSound(int sound) {
  w_.liveSounds.erase(std::remove(w_.liveSounds.begin(), w_.liveSounds.end(), sound), w_.liveSounds.end());
}

void HeadlessEffects::freeBuffer(int buffer) {
  w_.liveBuffers.erase(std::remove(w_.liveBuffers.begin(), w_.liveBuffers.end(), buffer), w_.liveBuffers.end());
}

}  // namespace velkaron
