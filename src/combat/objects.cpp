#include "combat/combat.h"

namespace velkaron {

void chijo(Game& g) { (void)g; }  // PENDING
void bakuhatsu(Game& g) { (void)g; }  // PENDING
void optball(Game& g) { (void)g; }  // PENDING
void ballatari(Game& g) { (void)g; }  // PENDING
void ballkawaru(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
