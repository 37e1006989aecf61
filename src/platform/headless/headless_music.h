// The headless music device: it checks the track as the player's device would and notes
// whether it is open and sounding, in the world a test looks at.
#pragma once
#include "platform/devices/music.h"
#include "platform/headless/headless_world.h"

namespace velkaron {

class HeadlessMusic : public MusicDevice {
 public:
  explicit HeadlessMusic(HeadlessWorld& world) : w_(world) {}
  int open(const std::string& hostPath, std::string& error) override;
  int play(std::string& error) override;
  void stop() override;
  bool isPlaying() override;
  void rewind() override {}
  void close() override;

 private:
  HeadlessWorld& w_;
};

}  // namespace velkaron
