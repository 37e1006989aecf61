#include "play/play.h"

namespace velkaron {

void pdown(Game& g) { (void)g; }  // PENDING
void jikidown(Game& g) { (void)g; }  // PENDING
void jikibaku(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
