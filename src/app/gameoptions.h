// The game's own command line: the data folder, how the window is shown, recording and playing
// back; the simulator shares the rows of the data folder and the replays.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "app/options.h"

namespace velkaron {

// What the command line asks for; -1 (or "") where it leaves the choice to the settings.
struct GameOptions {
  std::string data;     // --data DIR: the folder that holds the game's data folders
  int scale = -1;       // --scale N: a window client of N x 600 x 510, N = 1..8
  int fullscreen = -1;  // --fullscreen 1, --windowed 0
  int smooth = -1;      // --smooth 1 (fill the window), --sharp 0 (whole multiples)
  std::string record;   // --record FILE: the run recorded as a replay
  std::string replay;   // --replay FILE: a replay played back in the window
};

constexpr int kMaxScale = 8;

// The rows of the options the game and the simulator share (--data, --record, --replay), in that
// order, writing into `o`; the help of the last two says what the program does with the file.
std::vector<OptionRow> runOptionRows(GameOptions& o, const char* recordHelp, const char* replayHelp);
// The rows of the game's options, writing into `o`.
std::vector<OptionRow> gameOptionTable(GameOptions& o);
// Parses the game's command line into `o`.
ParseOutcome parseGameOptions(int argc, const char* const* argv, GameOptions& o, std::ostream& out,
                              std::ostream& err);

}  // namespace velkaron
