#include "render/render.h"

namespace velkaron {

void chijopaint(Game& g) { (void)g; }  // PENDING
void kuchupaint(Game& g) { (void)g; }  // PENDING
void bakuhatsupaint(Game& g) { (void)g; }  // PENDING
void ballpaint(Game& g) { (void)g; }  // PENDING

}  // namespace velkaron
