// The data files the next frame of the game may open, worked out from the record before the
// frame runs. A host whose files arrive while the game already runs (a web page that fetches
// the stages' sheets and the music after the title) holds its next frame until every one of
// them is in: no frame runs meanwhile, so nothing of the game changes and a recording counts
// no frame for the wait; the frame runs as it would have run without the wait.
//
// The list may name more than the frame opens (the title's START may still be refused by the
// menu's key latch), never less. It is empty in almost every frame.
#pragma once
#include <string>
#include <vector>

namespace velkaron {

struct Game;

// The game paths ("stage2\\teki.bmp", "midi\\music2.mid") the next frame may read: the sheets and
// values of a stage about to start, the picture of the ending, and a track about to play.
std::vector<std::string> filesAhead(const Game& g);

// Whether every file of filesAhead is in the data folder, a track with its rendering when its
// list names one (platform/renderings.h); `missing` names the first that is not.
bool filesArrived(const Game& g, std::string& missing);

}  // namespace velkaron
