// New game, stage loading, the play frame and the player's ship.
#pragma once
#include "shell/game.h"

namespace velkaron {

void gamestart(Game& g);
void stagesakusei(Game& g);
void nextstage(Game& g);
void main(Game& g);  // one frame of play (mode 1)
void pdown(Game& g);
void jikidown(Game& g);
void jikibaku(Game& g);

}  // namespace velkaron
