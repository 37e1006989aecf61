// The wave squads, the per-stage dispatchers and the enemy behaviours of the six stages.
#pragma once
#include "shell/game.h"

namespace velkaron {

void stage1cara(Game& g);
void stage2cara(Game& g);
void stage3cara(Game& g);
void stage4cara(Game& g);
void stage5cara(Game& g);
void stage6cara(Game& g);
void tsugi(Game& g);
void hamidashi(Game& g);

void teki0(Game& g); void teki1(Game& g); void teki2(Game& g); void teki3(Game& g); void teki5(Game& g);
void teki10(Game& g); void teki11(Game& g); void teki12(Game& g); void teki13(Game& g);
void teki13a(Game& g); void teki13b(Game& g); void teki15(Game& g);
void teki20(Game& g); void teki21(Game& g); void teki22(Game& g); void teki23(Game& g); void teki25(Game& g);
void teki30(Game& g); void teki31(Game& g); void teki32(Game& g); void teki33(Game& g);
void teki33a(Game& g); void teki33b(Game& g); void teki35(Game& g);
void teki40(Game& g); void teki41(Game& g); void teki42(Game& g); void teki43(Game& g); void teki45(Game& g);
void teki50(Game& g); void teki51(Game& g); void teki52(Game& g); void teki53(Game& g); void teki55(Game& g);

}  // namespace velkaron
