#include "enemies/enemies.h"

namespace velkaron {

void tsugi(Game& g) { (void)g; }  // PENDING
void hamidashi(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
