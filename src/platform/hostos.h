// The few things the program asks of the operating system by name, in one place for Linux and
// Windows. Paths are UTF-8 on both.
#pragma once
#include <cstdint>
#include <string>

namespace velkaron {

// The folder of the running program, its links resolved ("." when it cannot be known).
std::string programFolder();

// Puts the file `from` in the place of `to`, replacing it in one step (rename on Linux; on
// Windows a move that replaces, written through). False with the reason when it fails.
bool replaceFile(const std::string& from, const std::string& to, std::string& why);

// Windows: an exclusive lock on the file at `path` (made when missing) that another program
// asking for it waits for, until unlockFile; -1 when none can be had, and on other systems.
intptr_t lockFile(const std::string& path);
void unlockFile(intptr_t lock);

// Windows: the program's arguments as UTF-8, read from its wide command line (main's own
// arguments there are in the ANSI code page; a windowed program started through SDL's main
// has them as UTF-8 already). Nothing elsewhere: they are the bytes as given.
void utf8Arguments(int& argc, char**& argv);

// Windows: a windowed program started from a console prints its messages (--help, --version,
// errors) there, unless its output already goes somewhere else. Nothing elsewhere.
void attachParentConsole();

// The player's folder for the game's settings and high scores on Windows,
// %APPDATA%\velkaron ("" when APPDATA is not set, and on other systems).
std::string windowsAppDataFolder();

}  // namespace velkaron
