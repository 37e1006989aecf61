#include "render/render.h"

namespace velkaron {

void paint(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
