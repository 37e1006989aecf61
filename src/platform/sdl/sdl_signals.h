// Termination requests from outside (SIGTERM, SIGINT, SIGHUP) end the game as closing its
// window does: the handler only raises a flag, which the event loop turns into the close. A
// system message box runs in a process SDL forks; while one is up, a request ends that process
// at once, so the box returns and the close follows. The box's process also ends with the game's.
#pragma once

namespace velkaron {

// Installs the handlers (once per process, before SDL starts; SDL's own are switched off).
void installQuitSignals();
// True once a termination request arrived (or requestQuit was called).
bool quitRequested();
void requestQuit();

// Brackets a system message box: processes forked between the two are the box's.
void beginSystemBox();
void endSystemBox();

}  // namespace velkaron
