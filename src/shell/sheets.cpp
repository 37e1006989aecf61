// The common sheets decoded after the first frame. The title draws from none of them, so the
// window shows its first frame without waiting for some 15 MB of pixels: start-up checks every
// sheet's header (a file that cannot be used ends the program before the window shows, as
// always) and a thread of their own (shell/preload.h) decodes the pixels once the first frame is
// shown. A frame whose steps may draw from a sheet waits for that thread first, so every frame
// shows what it would have shown with the sheets decoded at start-up. A sheet whose pixels then
// fail to decode shows the message of start-up and ends the program, at the first frame after
// the thread found it.
#include "render/render.h"
#include "shell/preload.h"
#include "shell/shell.h"
#include "shell/states.h"

namespace velkaron {

struct LaterSheets {
  std::vector<std::pair<Surface*, std::string>> sheets;  // where each goes, and its game path
  PictureThread thread;
  LaterSheets(const Game& g, const std::vector<std::pair<Surface*, std::string>>& s)
      : sheets(s), thread(g, paths(s)) {}
  static std::vector<std::string> paths(const std::vector<std::pair<Surface*, std::string>>& s) {
    std::vector<std::string> out;
    for (const auto& sheet : s) out.push_back(sheet.second);
    return out;
  }
};

void decodeSheetsLater(Game& g, const std::vector<std::pair<Surface*, std::string>>& sheets) {
  g.laterSheets = std::make_shared<LaterSheets>(g, sheets);
}

// Every sheet into its surface, in order, or the program ends with the message of the first
// that failed.
void awaitSheets(Game& g) {
  const std::shared_ptr<LaterSheets> later = std::move(g.laterSheets);
  std::string why;
  for (const auto& [surface, path] : later->sheets) {
    if (!later->thread.take(path, *surface, why)) fatalError(g, pictureMessage(g, path, why));
    holdLoadedPicture(g, *surface);
  }
  prepareSprites(g);
}

void sheetsAfterFrame(Game& g) {
  PictureThread& thread = g.laterSheets->thread;
  thread.start();  // right after the first frame shown
  if (thread.done()) awaitSheets(g);
}

bool mayDrawSheets(const Game& g) {
  // The title's menu page draws its picture and the two logos only, until a key chooses (Space
  // starts a game, opens the options or ends) or its 300th frame turns to the ranking page,
  // which draws from the letter sheet.
  const bool menuPage = g.mode == Mode::Title && g.menusel == 0 && g.fire == 0 && g.menuwait + 1 < 300;
  return !menuPage;
}

}  // namespace velkaron
