// What a recording or a playback of a run hooks into (src/replay): the seed start-up gives the
// random generator, the high-score table, every pass of event delivery and the events
// themselves. A plain run has none (Game::replay is null) and none of this is asked.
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
};

}  // namespace velkaron
