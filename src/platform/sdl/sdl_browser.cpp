#include "platform/sdl/sdl_browser.h"

#include <SDL.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdlib>

namespace velkaron {

namespace {

#ifndef _WIN32
bool onPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string all = path;
  size_t start = 0;
  while (start <= all.size()) {
    const size_t end = all.find(':', start);
    std::string dir = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (dir.empty()) dir = ".";
    const std::string full = dir + "/" + program;
    if (::access(full.c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}
#endif

}  // namespace

bool SdlBrowser::open(const std::string& url, std::string& error) {
#ifndef _WIN32
  // SDL starts xdg-open without a shell and cannot tell whether it worked; look for it first.
  // (On Windows SDL asks the shell, which opens the player's browser.)
  if (!onPath("xdg-open")) {
    error = "xdg-open was not found: install xdg-utils and a web browser";
    return false;
  }
#endif
  if (SDL_OpenURL(url.c_str()) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

}  // namespace velkaron
