#include "frontend/frontend.h"

namespace velkaron {

void titles(Game& g) { (void)g; }  // PENDING
void title(Game& g) { (void)g; }  // PENDING
void opt(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
