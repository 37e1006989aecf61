// The wave squads, the per-stage dispatchers and the enemy behaviours of the six stages.
#pragma once
#include "shell/game.h"

namespace velkaron {

void stage1cara(Game& g);  // stage 1 dispatcher: launches and moves the members of squad i
void stage2cara(Game& g);  // stage 2 dispatcher
void stage3cara(Game& g);  // stage 3 dispatcher
void stage4cara(Game& g);  // stage 4 dispatcher
void stage5cara(Game& g);  // stage 5 dispatcher
void stage6cara(Game& g);  // stage 6 dispatcher
void tsugi(Game& g);      // frees slot n and sets the kind of its next launch
void hamidashi(Game& g);  // b = 1 when slot n is out of view (margin 4 * a)

// The enemy behaviours, one frame of slot n of squad i each: tekiSK is kind K of stage S + 1
// (kinds 0..3 come in waves, kind 5 is launched by the stage's boss); a and b of a chain (kind
// 3 of stages 2 and 4) are its head and its links.
void teki0(Game& g); void teki1(Game& g); void teki2(Game& g); void teki3(Game& g);  // stage 1
void teki5(Game& g);                                                                  // its boss's dart
void teki10(Game& g); void teki11(Game& g); void teki12(Game& g); void teki13(Game& g);  // stage 2
void teki13a(Game& g); void teki13b(Game& g); void teki15(Game& g);  // chain head, link; the boss's shard
void teki20(Game& g); void teki21(Game& g); void teki22(Game& g); void teki23(Game& g);  // stage 3
void teki25(Game& g);                                                                    // its boss's stalker
void teki30(Game& g); void teki31(Game& g); void teki32(Game& g); void teki33(Game& g);  // stage 4
void teki33a(Game& g); void teki33b(Game& g); void teki35(Game& g);  // chain head, link; the boss's projectile
void teki40(Game& g); void teki41(Game& g); void teki42(Game& g); void teki43(Game& g);  // stage 5
void teki45(Game& g);                                                                    // its boss's projectile
void teki50(Game& g); void teki51(Game& g); void teki52(Game& g); void teki53(Game& g);  // stage 6
void teki55(Game& g);                                                                    // its boss's projectile

}  // namespace velkaron
