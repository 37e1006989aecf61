/*
 * Run setup shared by the game and the simulator. Only an installed data folder redirects the
 * game's score fields, and only a data mismatch gets the replay file's name in front.
 */
#include "app/runsetup.h"

namespace velkaron {

std::string useTablePlace(Game& g, const DataPlace& place) {
  const TablePlace table = placeTable(place);
  if (place.installed) {
    g.scoreFile = table.file;
    g.scoreDefault = table.readFrom;
    g.scoreUnsaved = table.unsaved;
  }
  return table.warning;
}

bool openReplay(const std::string& file, const std::string& dataDir, replay::Recording& rec, std::string& error) {
  if (!replay::readFile(file, rec, error)) return false;
  error = replay::Player(rec).checkData(dataDir);
  if (error.empty()) return true;
  error = file + ": " + error;
  return false;
}

}  // namespace velkaron
