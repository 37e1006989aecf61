// The info window: read-me, other works and the home-page link.
#pragma once
#include "shell/game.h"

namespace velkaron {

// Shows the info window without making it modal (loads it first when it is not loaded).
void showInfoWindow(Game& g);
// Delivers an event of the info window (button click, mouse press, close).
void infoEvent(Game& g, const InputEvent& ev);

}  // namespace velkaron
