// Composition of a play frame and the four sprite painters.
#pragma once
#include "shell/game.h"

namespace velkaron {

void paint(Game& g);
void chijopaint(Game& g);
void kuchupaint(Game& g);
void bakuhatsupaint(Game& g);
void ballpaint(Game& g);

}  // namespace velkaron
