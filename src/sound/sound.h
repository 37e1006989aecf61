// The sound module (effects) and the music control.
#pragma once
#include <string>

#include "shell/game.h"

namespace velkaron {

// Effects.
void seinit(Game& g);
int seload(Game& g, const std::string& path, int flags);
void semsg(Game& g, const std::string& text);
void seend(Game& g);
// The load-and-play step of effect k: free the old buffer, make a new one from the file, play it.
void playEffect(Game& g, int k);

// Music.
void mstart(Game& g);  // plays track b
void mmstart(Game& g);
void smusic(Game& g);
void mplaying(Game& g);

}  // namespace velkaron
