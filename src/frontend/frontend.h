// Title and options, continue and game over, the ending scroll, the high-score table.
#pragma once
#include "frontend/scoretable.h"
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
// Takes in what other games wrote to the table since this one last read or wrote it (its own
// changes kept); true when the ranking changed. Not during a name entry: its row would move.
bool rereadScoreFile(Game& g);
// The record's ranking as a table, and a table into the record's ranking.
ScoreTable rankingOf(const Game& g);
void setRanking(Game& g, const ScoreTable& t);

}  // namespace velkaron
