#include "frontend/frontend.h"

namespace velkaron {

void kakijun(Game& g) { (void)g; }  // PENDING
void kakikomi(Game& g) { (void)g; }  // PENDING
void junhyou(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
