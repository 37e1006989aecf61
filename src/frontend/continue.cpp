#include "frontend/frontend.h"

namespace velkaron {

void continue_(Game& g) { (void)g; }  // PENDING
void gameend(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
