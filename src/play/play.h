// New game, stage loading, the play frame and the player's ship.
#pragma once
#include "shell/game.h"

namespace velkaron {

void gamestart(Game& g);  // resets the record for a new game (mode 1)
void stagesakusei(Game& g);  // begins the next stage: banner, caption, pictures, stage file, scenery
void nextstage(Game& g);  // the 50 frames after a cleared stage boss, then stagesakusei
void main(Game& g);  // one frame of play (mode 1)
// The rest of a frame of play that the all-clear hold halted (g.held), from the last boss on.
void mainAfterHold(Game& g);
void pdown(Game& g);  // a hit on the ship: the wobble, a weapon level every third hit
void jikidown(Game& g);  // one frame of the ship's fall once its life is gone
void jikibaku(Game& g);  // one frame of the ship's explosion; at its end the continue count

// The game's score enters the ranking (entry 10) and the strip shows it as "YOUR SCORE", once
// per game: at the first crash or at the all-clear.
void enterFinalScore(Game& g);

// The scenery of a stage: ground below (background at y 0, ground band from y 300) or above.
void setScenery(Game& g, bool ceiling);

// The steps of one play frame, in the order `main` runs them.
void runBanners(Game& g);        // stage banner and boss warning
void countBarrier(Game& g);      // the invincibility countdown
void drainDamage(Game& g);       // one point of pending damage off the life and its bar
void moveStripes(Game& g);       // the three ground stripes
void moveShip(Game& g);          // movement and bank from the keys
void moveMissiles(Game& g);      // the missiles, and a volley when the fire interval opens
void countFireInterval(Game& g);
void runGroundObjects(Game& g);  // ground slots 0..4 and their launches
void runSquads(Game& g);         // the wave cycle and the slots of squads 1 and 2
void runEnemyShots(Game& g);     // enemy shots: move, hit the ship, fire anew
void runItemBalls(Game& g);      // item slots 13..14 and a dropped ball
void runStageBoss(Game& g);      // next stage, boss explosion or boss behaviour by bossmode
// The steps after the last boss's: enemy shots, item balls, the stage boss, the picture, the music.
void afterTheLastBoss(Game& g);

}  // namespace velkaron
