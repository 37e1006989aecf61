#include "enemies/enemies.h"

namespace velkaron {

void stage4cara(Game& g) { (void)g; }  // PENDING
void teki30(Game& g) { (void)g; }  // PENDING
void teki31(Game& g) { (void)g; }  // PENDING
void teki32(Game& g) { (void)g; }  // PENDING
void teki33(Game& g) { (void)g; }  // PENDING
void teki33a(Game& g) { (void)g; }  // PENDING
void teki33b(Game& g) { (void)g; }  // PENDING
void teki35(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
