#include "enemies/enemies.h"

namespace velkaron {

void stage2cara(Game& g) { (void)g; }  // PENDING
void teki10(Game& g) { (void)g; }  // PENDING
void teki11(Game& g) { (void)g; }  // PENDING
void teki12(Game& g) { (void)g; }  // PENDING
void teki13(Game& g) { (void)g; }  // PENDING
void teki13a(Game& g) { (void)g; }  // PENDING
void teki13b(Game& g) { (void)g; }  // PENDING
void teki15(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
