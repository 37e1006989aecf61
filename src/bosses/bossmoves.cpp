#include "bosses/bosses.h"

namespace velkaron {

void boss1(Game& g) { (void)g; }  // PENDING
void boss2(Game& g) { (void)g; }  // PENDING
void boss3(Game& g) { (void)g; }  // PENDING
void boss4(Game& g) { (void)g; }  // PENDING
void boss5(Game& g) { (void)g; }  // PENDING
void boss6(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
