// What the game and the simulator set up alike before a run: the high-score table of an
// installed game, and a replay read and checked against the data it is played on.
#pragma once
#include <string>

#include "platform/places.h"
#include "replay/replay.h"
#include "shell/game.h"

namespace velkaron {

// Gives the game the table's place for the data folder found (platform/places.h: an installed
// game keeps the player's own table, made from the installed one at the first start). Returns
// why the player's copy could not be made ("" when all went well or nothing was to be made).
std::string useTablePlace(Game& g, const DataPlace& place);

// Reads the replay in `file` and checks that `dataDir` holds the data it was recorded with;
// false with the message (without the program's name) when it cannot be played.
bool openReplay(const std::string& file, const std::string& dataDir, replay::Recording& rec, std::string& error);

}  // namespace velkaron
