// Motion rules and launch steps shared by the enemy behaviours of every stage and by the bosses'
// launches. Every helper works on slot n (and, where it says so, squad i) of the record.
#pragma once
#include "shell/game.h"

namespace velkaron {

// A column of the object slot table (tekix, tekiw1, ...).
using SlotColumn = Arr<double, 15>;

// Swing of slot n: `value` runs back and forth between -limit and +limit by `step` a frame, a
// triangle wave of period 4 * limit / step frames; `flag` tells the direction. Up-first: while the
// flag is 0 the value rises and the flag becomes 1 in the frame in which it reaches +limit; while
// the flag is 1 it falls and the flag becomes 0 at -limit. Down-first is the mirror. One step per
// frame: the frame in which the first branch flips the flag is marked in the scratch `a` so that
// the second branch waits for the next frame.
void swingUpFirst(Game& g, SlotColumn& flag, SlotColumn& value, double step, double limit);
void swingDownFirst(Game& g, SlotColumn& flag, SlotColumn& value, double step, double limit);

// +v when slot n lies more than 60 left of the ship, -v when more than 60 right of it, else 0.
double aim(const Game& g, double v);
// The same with the heights (tekiy against jikiy).
double aimY(const Game& g, double v);

// Steers slot n by `step` towards the ship's x (y) while it is more than `reach` away.
void chaseX(Game& g, double step, double reach);
void chaseY(Game& g, double step, double reach);

// Sets the velocities of slot n so that after `frames` steps it is where the ship is now.
void dive(Game& g, SlotColumn& vx, SlotColumn& vy, double frames);

// The common part of every wave launch of slot n of squad i: the slot becomes active, uses the
// squad's permit, counts as launched in this wave, and takes its start place, sprite row of the
// enemy sheet, hit points and no-fire flag. Draw any random start values before the call, in
// their order.
void launchMember(Game& g, double x, double y, double z, double row, double hp, double noFire);

// One behaviour or launch procedure of a stage.
using SlotProcedure = void (*)(Game&);

// The dispatcher of a stage for slot n of squad i: first the behaviour of the slot's kind (kinds
// 0, 1, 2, 3, 5 in this order, while the slot is active), then, with a permit, the launch of a
// free slot not yet launched in this wave (kinds 0..3).
void dispatchSlot(Game& g, const SlotProcedure (&behave)[5], const SlotProcedure (&launch)[4]);

// The close of every behaviour: free the slot through tsugi when its flight is over, then the
// hit test (also in the frame in which the slot has just been freed).
void endFlight(Game& g, bool over);

// Loops of stages 2 and 6 (kind 0): the x velocity (tekiw2, flag tekiw1) and the y velocity
// (tekiw4, flag tekiw3) swing up-first by `step` up to 20, a quarter period apart as launched;
// the enemy comes 1 nearer a frame and ends past the ship's plane.
void loopFlight(Game& g, double step);

// Chains of stages 2 and 4 (kind 3). The squad's first slot is the head, the others links.
// Launch of slot n as head or link.
void launchChainMember(Game& g);
// The head: creeps nearer by 0.1 a frame, turns when past 142, ends below 50 on its way back.
void chainHead(Game& g);
// A link: circles in x and depth while its head's slot is active, then flies on straight and ends
// outside depth 50..150 or out of view. `tilted` adds the vertical step of stage 4's chain (up
// while moving right on side 1, down on side 0).
void chainLink(Game& g, bool tilted);

}  // namespace velkaron
