// Steps shared by the hit tests of enemies, ground objects and item balls.
#pragma once
#include "shell/game.h"

namespace velkaron {

// Missile k touches slot n: the missile flies, the slot lies between depths 50 and 150 and within
// 4 of the missile's depth, and within halfW, halfH of it sideways. The slot's state is not looked
// at.
bool missileTouches(const Game& g, int k, double halfW, double halfH);

// Flips the hit toggle of missile k; true when the contact counts (the toggle is now 1).
bool countsAsHit(Game& g, int k);

// A counted hit of missile k on slot n: contact within halfW, halfH, and the toggle flips to 1.
bool countedHit(Game& g, int k, double halfW, double halfH);

// Knocks missile k aside, away from the centre of slot n at 20 a frame on each axis on which it
// is off centre; a straight missile meeting the centre dead on is used up.
void glanceOff(Game& g, int k);

// Slot n blows up where it is: the explosion starts at its frame 0.
void explodeSlot(Game& g);

}  // namespace velkaron
