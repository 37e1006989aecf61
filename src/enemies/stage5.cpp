#include "enemies/enemies.h"

namespace velkaron {

void stage5cara(Game& g) { (void)g; }  // PENDING
void teki40(Game& g) { (void)g; }  // PENDING
void teki41(Game& g) { (void)g; }  // PENDING
void teki42(Game& g) { (void)g; }  // PENDING
void teki43(Game& g) { (void)g; }  // PENDING
void teki45(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
