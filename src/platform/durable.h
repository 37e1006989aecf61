// Writing a file so that it is never lost: the high-score table, the settings, the first copy
// of the player's table.
#pragma once
#include <functional>
#include <string>

namespace velkaron {

// Writes `text` as the whole file at hostPath, replacing what was there:
// - where the folder allows, through a temporary file in the same folder, flushed and synced,
//   then renamed over the file, and the folder synced (an interruption at any point leaves the
//   old file or the new one); the new file keeps the old one's group and permissions;
// - where the folder does not allow a new file but the file may be written (or the file belongs
//   to another user, whose ownership a rename would take away), the file is rewritten in place
//   and synced;
// - a file that may not be written is left as it is, with its owner and permissions.
// A link is followed to the file it names. Returns an empty string on success, else the reason.
std::string writeDurably(const std::string& hostPath, const std::string& text);

// Writes `text` as a new file at hostPath, never over one that is there (or appears meanwhile):
// a temporary file beside it, synced, then linked in its place, and the folder synced. An
// existing file is left as it is and counts as success. Returns an empty string on success,
// else the reason.
std::string writeNewDurably(const std::string& hostPath, const std::string& text);

// Rewrites the file at hostPath from what it holds now, with no other program that updates it
// the same way coming between the reading and the writing: under an exclusive lock that waits
// for the other's, `make` is handed the file's present text (null when there is none or it
// cannot be read) and its answer is written as writeDurably writes. The lock is on the file
// itself (on its folder while there is no file), and a file replaced while we waited is taken
// anew; on Windows, where a locked file cannot be replaced, on a companion FILE.lock beside it.
// Where no lock can be had the update goes on without one. Returns as writeDurably does.
std::string updateDurably(const std::string& hostPath, const std::function<std::string(const std::string* now)>& make);

// For tests: called with the name of each step of a write as it is passed ("temp written",
// "renamed", "in-place written", ...), so a test can end the process there.
using WriteStepHook = void (*)(const char* step);
void setWriteStepHook(WriteStepHook hook);

}  // namespace velkaron
