// Hit tests and scoring; ground objects, explosions and item balls.
#pragma once
#include "shell/game.h"

namespace velkaron {

void atari(Game& g);
void chijoatari(Game& g);
void scorehyoji(Game& g);
void chijo(Game& g);
void bakuhatsu(Game& g);
void optball(Game& g);
void ballatari(Game& g);
void ballkawaru(Game& g);

}  // namespace velkaron
