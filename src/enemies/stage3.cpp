#include "enemies/enemies.h"

namespace velkaron {

void stage3cara(Game& g) { (void)g; }  // PENDING
void teki20(Game& g) { (void)g; }  // PENDING
void teki21(Game& g) { (void)g; }  // PENDING
void teki22(Game& g) { (void)g; }  // PENDING
void teki23(Game& g) { (void)g; }  // PENDING
void teki25(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
