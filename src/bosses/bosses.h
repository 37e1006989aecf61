// The stage bosses' life cycle and behaviours, the last boss and the start of the ending.
#pragma once
#include "shell/game.h"

namespace velkaron {

void bosskakunin(Game& g);    // after the boss time: the warning starts once every squad slot is empty
void bosstojo(Game& g);       // the stage boss's entrance values, by stage
void bossatari(Game& g);      // missile n at the far end against the fighting boss; the kill
void bossbakuhatsu(Game& g);  // the destroyed boss's explosion puffs, then the count to the next stage
void boss1(Game& g);          // one frame of the stage 1 boss
void boss2(Game& g);          // one frame of the stage 2 boss
void boss3(Game& g);          // one frame of the stage 3 boss
void boss4(Game& g);          // one frame of the stage 4 boss
void boss5(Game& g);          // one frame of the stage 5 boss
void boss6(Game& g);          // one frame of the stage 6 boss
void sboss(Game& g);          // one frame of the last boss, the serpent: head, trail of bodies, its end
// The rest of the serpent's frame that its defeat halted (g.held.body): from that body on.
void sbossAfterHold(Game& g);
// The 180 letter codes of "boss\ending.txt" drawn into the text sheet (Picture11) and its mask
// (Picture12) from the letter sheets (Picture24, Picture25).
void drawEndingText(Game& g);
void allclear(Game& g);       // the defeat bonus, and the two-second hold after the serpent is beaten begins

}  // namespace velkaron
