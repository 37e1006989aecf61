// The stage bosses' life cycle and behaviours, the last boss and the start of the ending.
#pragma once
#include "shell/game.h"

namespace velkaron {

void bosskakunin(Game& g);
void bosstojo(Game& g);
void bossatari(Game& g);
void bossbakuhatsu(Game& g);
void boss1(Game& g);
void boss2(Game& g);
void boss3(Game& g);
void boss4(Game& g);
void boss5(Game& g);
void boss6(Game& g);
void sboss(Game& g);
// The 180 letter codes of "boss\ending.txt" drawn into the text sheet (Picture11) and its mask
// (Picture12) from the letter sheets (Picture24, Picture25).
void drawEndingText(Game& g);
void allclear(Game& g);

}  // namespace velkaron
