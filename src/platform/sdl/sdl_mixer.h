// The sound device of the SDL backend, shared by the effects and the music: SDL2_mixer's output
// at 44.1 kHz, its channels, and the limiter on the mixed output. It opens when the game starts
// its effects; whatever plays through it learns of that from mixerOpened.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/limiter.h"

namespace velkaron {

class SdlMixer {
 public:
  // Something that plays through the mixer and sets itself up once it is open (the music's
  // synthesiser finds its soundfont then).
  class User {
   public:
    virtual void mixerOpened() = 0;

   protected:
    ~User() = default;
  };

  SdlMixer() = default;
  SdlMixer(const SdlMixer&) = delete;
  SdlMixer& operator=(const SdlMixer&) = delete;
  ~SdlMixer() { close(); }

  // Opens the output; false with the reason. Every user is told, in the order they joined.
  bool open(std::string& error);
  bool isOpen() const { return open_; }
  void close();
  void join(User* u) { users_.push_back(u); }
  // The mixer's volume (of 128) of a voice or the music at `percent` of the game's own level: a
  // quarter of full with the limiter (at 100 the quarter itself), full without it.
  int level(int percent) const;
  void leave(User* u);

 private:
  void startLimiter();
  bool open_ = false;
  std::unique_ptr<MixLimiter> limiter_;  // on the mixed output, in the audio thread
  std::vector<User*> users_;
};

}  // namespace velkaron
