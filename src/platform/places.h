// Where the game finds its data and keeps its high-score table.
//
// The data folder: the one named by --data; else the folder of the program when it holds the
// data (the portable layout: everything in one folder); else ../share/velkaron from the
// program's real location (the installed layout: /usr/bin/velkaron and /usr/share/velkaron).
//
// The table: beside the data in the portable layout. In the installed layout, in the player's
// own data folder ($XDG_DATA_HOME/velkaron/score.txt, by default ~/.local/share/velkaron/
// score.txt), made from the installed table at the first start; the installed table is only
// ever read.
#pragma once
#include <string>
#include <vector>

namespace velkaron {

struct DataPlace {
  std::string dir;                 // the data folder; empty when none was found
  bool installed = false;          // found as ../share/velkaron (the table lives with the player)
  std::vector<std::string> tried;  // every folder looked at, in order
};

// True when `dir` holds the game's data (its first picture is there).
bool holdsData(const std::string& dir);

// Finds the data folder. `option` is the folder given with --data ("" when none was given);
// `programDir` is the folder of the running program with its links resolved.
DataPlace findData(const std::string& option, const std::string& programDir);

// The message for a data folder that was not found, naming every place tried.
std::string noDataMessage(const DataPlace& place);

// The player's own folder for the game's files: $XDG_DATA_HOME/velkaron when XDG_DATA_HOME is
// an absolute path, else $HOME/.local/share/velkaron; empty when neither can be known.
std::string userDataDir();

struct TablePlace {
  std::string file;      // where the table is read and written
  std::string readFrom;  // where it is read at start-up while `file` does not exist yet
  std::string unsaved;   // why no table can be saved at all ("" when one can)
  std::string warning;   // why the player's copy could not be made ("" when all went well)
};

// Where the high-score table lives for a data folder found by findData. In the installed layout
// the player's table is created at the first start as a copy of the installed one; when that
// cannot be done, the installed table is read and the save at the end shows why it fails.
TablePlace placeTable(const DataPlace& place);

// Moves a damaged table out of the way, never over another file: to FILE.damaged-YYYY-MM-DD of
// today, or with -2, -3, ... after it when that is taken. "" with `aside` set, else why not.
std::string setAsideDamaged(const std::string& file, std::string& aside);

}  // namespace velkaron
