#include "enemies/enemies.h"

namespace velkaron {

void stage1cara(Game& g) { (void)g; }  // PENDING
void teki0(Game& g) { (void)g; }  // PENDING
void teki1(Game& g) { (void)g; }  // PENDING
void teki2(Game& g) { (void)g; }  // PENDING
void teki3(Game& g) { (void)g; }  // PENDING
void teki5(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
