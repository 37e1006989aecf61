// Title and options, continue and game over, the ending scroll, the high-score table.
#pragma once
#include "shell/game.h"

namespace velkaron {

void titles(Game& g);
void title(Game& g);
void opt(Game& g);
void continue_(Game& g);  // one frame of the continue screen ("continue" is a keyword)
void gameend(Game& g);
void kiroku(Game& g);
void kakijun(Game& g);
void kakikomi(Game& g);
void junhyou(Game& g);

// Reads "score.txt" into the ranking; on a missing file, fewer than ten complete entries or a
// value that is not a number, shows the error and ends the program.
void readScoreFile(Game& g);

}  // namespace velkaron
