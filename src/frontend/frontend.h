// Title and options, continue and game over, the ending scroll, the high-score table.
#pragma once
#include "shell/game.h"

namespace velkaron {

void titles(Game& g);  // prepares the title screen (mode 0), caption "VELKARON"
void title(Game& g);  // one frame of the title: menu, ranking page every six seconds
void opt(Game& g);  // one frame of the options screen: music, frame skip, back
void continue_(Game& g);  // one frame of the continue screen ("continue" is a keyword)
void gameend(Game& g);  // one frame of the ending text scroll (mode 4)
void kiroku(Game& g);  // saves the ranking to "score.txt"
void kakijun(Game& g);  // prepares the name entry for the final score, when it ranks
void kakikomi(Game& g);  // one frame of the name entry (mode 3)
void junhyou(Game& g);  // draws the ranking page

// Reads "score.txt" into the ranking; on a missing file, fewer than ten complete entries or a
// value that is not a number, shows the error and ends the program.
void readScoreFile(Game& g);

}  // namespace velkaron
