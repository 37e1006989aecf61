// VELKARON: the game in its window. Run it from the folder that holds its data folders, or from
// anywhere: it changes to its own folder first.
#include <unistd.h>

#include <string>

#include "platform/sdl/sdl_platform.h"
#include "shell/shell.h"

int main(int, char**) {
  char buf[4096];
  const ssize_t len = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string dataDir = ".";
  if (len > 0) {
    std::string self(buf, static_cast<size_t>(len));
    dataDir = self.substr(0, self.rfind('/'));
  }
  velkaron::SdlPlatform platform;
  velkaron::Game game;
  game.platform = &platform;
  game.dataDir = dataDir;
  return velkaron::runGame(game);
}
