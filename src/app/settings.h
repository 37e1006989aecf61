// The window settings that last from one start to the next: the window's scale, fullscreen and
// smooth scaling, the volumes of the music and the effects, and the player's keys, in a small
// text file in the user's configuration folder. The game's own options (music, frame skip) are
// not kept here: they last until the program ends.
#pragma once
#include <string>

#include "platform/windowsettings.h"

namespace velkaron {

// $XDG_CONFIG_HOME/velkaron/settings.ini, else ~/.config/velkaron/settings.ini; "" when neither
// folder is known.
std::string settingsPath();

// The file's text: "key=value" lines, "#" comments, and a "[keys]" section of "name = key, key"
// lines. The volumes are written when they are not 100 and the section when it has entries, so
// a player who never changed them gets the file of old.
std::string formatSettings(const WindowSettings& s);
// Reads the text into `s`; false with the first problem (`s` is then left as it was).
bool parseSettings(const std::string& text, WindowSettings& s, std::string& problem);

// What reading the file found.
enum class SettingsFile { Missing, Read, Damaged };
// Reads the file at `path` into `s`. A damaged or unreadable file leaves `s` as it was and
// gives a one-line `warning`.
SettingsFile readSettings(const std::string& path, WindowSettings& s, std::string& warning);
// Writes the file (its folder made when missing) through a temporary file and a rename; false
// with the reason. Given `base`, the settings as this game read them, the file is read again
// as it is now and only what this game changed from `base` is written over it (mergeSettings):
// another running game's changes to the rest stay.
bool writeSettings(const std::string& path, const WindowSettings& s, std::string& error,
                   const WindowSettings* base = nullptr);

// Each setting as `ours` has it where it differs from `base`, else as `now` has it (the keys
// are one setting).
WindowSettings mergeSettings(const WindowSettings& base, const WindowSettings& ours, const WindowSettings& now);

}  // namespace velkaron
