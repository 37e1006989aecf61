#include "bosses/bosses.h"

namespace velkaron {

void sboss(Game& g) { (void)g; }  // PENDING
void allclear(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
