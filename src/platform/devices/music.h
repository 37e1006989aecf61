// The music device: one open track at a time, played in a loop until it is stopped. The game
// names its tracks by their MIDI files; how a track becomes sound is the device's business.
#pragma once
#include <string>

namespace velkaron {

class MusicDevice {
 public:
  virtual ~MusicDevice() = default;
  // Opens the track of a MIDI file (closing the one open before); play starts it. Both return 0
  // on success, else an error code with the reason in `error`.
  virtual int open(const std::string& hostPath, std::string& error) = 0;
  virtual int play(std::string& error) = 0;
  virtual void stop() = 0;
  virtual bool isPlaying() = 0;
  // The next play starts the track from its beginning.
  virtual void rewind() = 0;
  virtual void close() = 0;
  // The player's pause: the track holds where it is; false goes on from there.
  virtual void pause(bool paused) { (void)paused; }
  // The player's volume of the music, 0..100; 100 is the level the game always had.
  virtual void setVolume(int percent) { (void)percent; }
  // Once a frame, before the frame is shown: a track that was made ready meanwhile starts.
  virtual void frame() {}
};

}  // namespace velkaron
