// The common sheets decoded after the first frame. The title draws from none of them, so the
// window shows its first frame without waiting for some 15 MB of pixels: start-up checks every
// sheet's header (a file that cannot be used ends the program before the window shows, as
// always) and a thread of their own decodes the pixels once the first frame is shown. A frame
// whose steps may draw from a sheet waits for that thread first, so every frame shows what it
// would have shown with the sheets decoded at start-up. A sheet whose pixels then fail to decode
// shows the message of start-up and ends the program, at the first frame after the thread found it.
#include <atomic>
#include <exception>
#include <system_error>
#include <thread>

#include "platform/bmp.h"
#include "shell/shell.h"

namespace velkaron {

struct LaterSheets {
  struct Sheet {
    Surface* surface;
    std::string path, host;  // the game's own path and the file's
  };
  std::vector<Sheet> sheets;
  std::thread thread;
  bool started = false;
  std::atomic<bool> done{false};
  std::string failure;       // the message for the first sheet that failed, "" when none did
  std::exception_ptr error;  // anything else that went wrong in the thread

  // Decodes every sheet in order, up to the first that fails.
  void decode() {
    try {
      for (const Sheet& s : sheets) {
        try {
          loadBmp(s.host, *s.surface, s.path);
        } catch (const MediaError& e) {
          failure = pictureMessage(s.path, e.what());
          break;
        }
      }
    } catch (...) {
      error = std::current_exception();
    }
    done = true;
  }

  ~LaterSheets() {
    if (thread.joinable()) thread.join();
  }
};

void decodeSheetsLater(Game& g, const std::vector<std::pair<Surface*, std::string>>& sheets) {
  auto later = std::make_shared<LaterSheets>();
  for (const auto& [surface, path] : sheets) later->sheets.push_back({surface, path, gamePath(g, path)});
  g.laterSheets = later;
}

namespace {

// The thread is done: its sheets are in, or the program ends with the message of the one that
// failed.
void takeIn(Game& g) {
  std::shared_ptr<LaterSheets> later = std::move(g.laterSheets);
  if (later->thread.joinable()) later->thread.join();
  if (later->error) std::rethrow_exception(later->error);
  if (!later->failure.empty()) fatalError(g, later->failure);
}

}  // namespace

void sheetsAfterFrame(Game& g) {
  LaterSheets& later = *g.laterSheets;
  if (!later.started) {
    later.started = true;
    try {
      later.thread = std::thread([&later] { later.decode(); });
    } catch (const std::system_error&) {
      later.decode();  // no thread to be had: here and now
    }
  }
  if (later.done) takeIn(g);
}

void awaitSheets(Game& g) {
  LaterSheets& later = *g.laterSheets;
  if (!later.started) {
    later.started = true;
    later.decode();
  }
  takeIn(g);
}

bool mayDrawSheets(const Game& g) {
  // The title's menu page draws its picture and the two logos only, until a key chooses (Space
  // starts a game, opens the options or ends) or its 300th frame turns to the ranking page,
  // which draws from the letter sheet.
  const bool menuPage = g.mode == Mode::Title && g.menusel == 0 && g.fire == 0 && g.menuwait + 1 < 300;
  return !menuPage;
}

}  // namespace velkaron
