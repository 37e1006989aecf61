// The sound module (effects) and the music control.
#pragma once
#include <string>

#include "shell/game.h"

namespace velkaron {

// The ten effects: entry k of the effect table `sefile` and its buffer `sebuf(k)`.
namespace Effect {
enum : int {
  Crash1 = 0,   // an enemy destroyed
  Crash2 = 1,   // a ground object destroyed, the serpent bursting, a boss explosion puff
  Crash3 = 2,   // a missile glancing off
  Missile = 3,  // a volley launched
  Don = 4,      // the ship hit
  Get = 5,      // an item ball collected
  Pdown = 6,    // a weapon level lost
  Warning = 7,  // the boss warning
  Crash4 = 8,   // a hit on a stage boss that leaves it alive; a glance off the serpent
  Crash5 = 9,   // the ship exploding
};
}
// The effect table's files, by effect.
extern const char* const kEffectFiles[10];

// Effects.
void seinit(Game& g);  // creates the sound interface; a box when there is none
int seload(Game& g, const std::string& path, int flags);  // a buffer from an effect's WAV file, 0 when none
void semsg(Game& g, const std::string& text);  // the sound module's message box
void seend(Game& g);  // frees every buffer and the sound interface
// The load-and-play step of effect k: free the old buffer, make a new one from the file, play it.
void playEffect(Game& g, int k);

// Music.
void mstart(Game& g);  // plays track b
void mmstart(Game& g);  // in the last boss's stage, track 13 instead of the one in b
void smusic(Game& g);  // stops the music
void mplaying(Game& g);  // starts the current track again when it has ended
}  // namespace velkaron
