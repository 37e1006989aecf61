// Hit tests and scoring; ground objects, explosions and item balls.
#pragma once
#include "shell/game.h"

namespace velkaron {

void atari(Game& g);  // slot n as a flying enemy: missile hits, kill and score, ramming the ship
void chijoatari(Game& g);  // slot n as a ground object: missile hits, kill and score, ramming
void scorehyoji(Game& g);  // shows the score in Label1
void chijo(Game& g);  // one frame of ground object n: comes nearer with the ground, hit test, end
void bakuhatsu(Game& g);  // one frame of the explosion in slot n; after six, tsugi frees the slot
void optball(Game& g);  // one frame of item ball n: moves, is shot at, collected or lost
void ballatari(Game& g);  // missile hits on item ball n; every third hit changes its gift
void ballkawaru(Game& g);  // item ball n's next gift: plain, weapon, plain, barrier, plain, bonus
}  // namespace velkaron
