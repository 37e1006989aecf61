// What a recording or a playback of a run hooks into (src/replay): the seed start-up gives the
// random generator, the high-score table, every pass of event delivery and the events
// themselves, and the frames between two of the game's. A plain run has none (Game::replay is
// null) and none of this is asked.
#pragma once
#include <cstdint>

#include "platform/platform.h"

namespace velkaron {

struct Game;

class ReplayHooks {
 public:
  virtual ~ReplayHooks() = default;
  // The seed for the random generator at start-up, given the one taken from the clock.
  virtual uint64_t startSeed(uint64_t clockSeed) = 0;
  // Start-up's high-score table: true when the hooks have filled it in (the file is not read).
  virtual bool loadTable(Game& g) = 0;
  // Whether leaving the program writes the table to its file.
  virtual bool writeTable() = 0;
  // A pass of event delivery begins: once in every frame, and in every pass of the all-clear
  // hold. These passes are the frames a recording counts.
  virtual void beginEvents(Game& g) = 0;
  // The next event of this pass; false when there is none left.
  virtual bool nextEvent(Game& g, InputEvent& ev) = 0;
  // Start-up is done; the first frame comes next (a playback delivers its inputs of frame 0).
  virtual void started(Game& g) { (void)g; }
  // Between two frames of the game: true when the hooks run this frame themselves instead of
  // the game (a viewer holding a playback), with the frame's tick in `start`.
  virtual bool ownFrame(Game& g, uint32_t& start) {
    (void)g;
    (void)start;
    return false;
  }
  // Between two frames of the game: whether the run is over (a playback at its recording's end).
  virtual bool finished(Game& g) {
    (void)g;
    return false;
  }
};

}  // namespace velkaron
