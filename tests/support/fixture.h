// Test fixtures: a small data folder with every picture start-up needs, and a game on the
// headless backend.
#pragma once
#include <string>

#include "platform/headless.h"
#include "platform/surface.h"
#include "shell/game.h"

namespace velkaron::fixture {

// A fresh, empty temporary folder, removed when the test process ends (or before, by the
// caller's RemoveAtEnd).
std::string makeTempDir(const std::string& tag);
// Removes a folder and everything in it; a folder already gone is no fault.
void removeFolder(const std::string& dir);
// Removes a test's data folder when the test ends (a data folder takes about 60 MB).
struct RemoveAtEnd {
  std::string dir;
  explicit RemoveAtEnd(std::string d) : dir(std::move(d)) {}
  ~RemoveAtEnd() { removeFolder(dir); }
  RemoveAtEnd(const RemoveAtEnd&) = delete;
  RemoveAtEnd& operator=(const RemoveAtEnd&) = delete;
};
// Sets an environment variable (unsets it for null) for the length of a scope.
struct ScopedEnv {
  std::string name, old;
  bool had;
  ScopedEnv(const char* n, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
};
void writeText(const std::string& path, const std::string& text);
// A file's whole text ("" when it cannot be read).
std::string readText(const std::string& path);
void writePicture(const std::string& dir, const std::string& gamePath, int w, int h, uint32_t fill);

// A data folder with the common sheets in their real sizes, stage folders 1..6 and "boss" with
// small pictures and stage files, and a valid "score.txt". Scores 10000, 9000, ..., 1000.
std::string makeDataDir(const std::string& tag);

// The game's data folder made by the build (build/game), for tests that need the real media.
std::string realDataDir();

// A game on the headless backend over `dataDir`, started up to the title screen.
struct HeadlessGame {
  HeadlessPlatform platform;
  Game g;
  explicit HeadlessGame(const std::string& dataDir, bool startUp = true);
  // Runs `count` passes of the frame loop; false if the program ended.
  bool frames(int count);
  bool logged(const std::string& line) const;
  int countLogged(const std::string& line) const;
};

}  // namespace velkaron::fixture
