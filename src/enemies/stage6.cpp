#include "enemies/enemies.h"

namespace velkaron {

void stage6cara(Game& g) { (void)g; }  // PENDING
void teki50(Game& g) { (void)g; }  // PENDING
void teki51(Game& g) { (void)g; }  // PENDING
void teki52(Game& g) { (void)g; }  // PENDING
void teki53(Game& g) { (void)g; }  // PENDING
void teki55(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
