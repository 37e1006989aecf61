#include "combat/combat.h"

namespace velkaron {

void atari(Game& g) { (void)g; }  // PENDING
void chijoatari(Game& g) { (void)g; }  // PENDING
void scorehyoji(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
