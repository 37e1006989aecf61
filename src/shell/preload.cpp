#include "shell/preload.h"

#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/bmp.h"
#include "shell/game.h"
#include "shell/states.h"

namespace velkaron {

struct PreparedPictures {
  struct Picture {
    std::string path, hostPath;
    Surface pixels;
    bool decoded = false;
  };
  std::vector<Picture> pictures;  // the thread writes them; the frame loop reads them once it is joined
  std::thread worker;

  ~PreparedPictures() {
    if (worker.joinable()) worker.join();
  }
};

void preparePictures(Game& g, const std::vector<std::string>& paths) {
  if (g.preparedPictures) return;
  auto prepared = std::make_shared<PreparedPictures>();
  for (const std::string& path : paths) prepared->pictures.push_back({path, gamePath(g, path), Surface(), false});
  PreparedPictures* p = prepared.get();
  try {
    p->worker = std::thread([p] {
      for (PreparedPictures::Picture& picture : p->pictures) {
        try {
          loadBmp(picture.hostPath, picture.pixels, picture.path);
          picture.decoded = true;
        } catch (const std::exception&) {
          picture.pixels = Surface();  // the frame that needs it loads it and says what is wrong
        }
      }
    });
  } catch (const std::system_error&) {
    prepared->pictures.clear();  // no thread: every picture is loaded when it is needed
  }
  g.preparedPictures = std::move(prepared);
}

bool takePreparedPicture(Game& g, const std::string& path, Surface& dst) {
  PreparedPictures* p = g.preparedPictures.get();
  if (!p || p->pictures.empty()) return false;
  if (p->worker.joinable()) p->worker.join();
  for (auto it = p->pictures.begin(); it != p->pictures.end(); ++it) {
    if (it->path != path) continue;
    const bool decoded = it->decoded;
    if (decoded) std::swap(dst, it->pixels);
    p->pictures.erase(it);
    return decoded;
  }
  return false;
}

void prepareAhead(Game& g) {
  // After the common sheets are in (shell/sheets.cpp): one thread of pictures at a time.
  if (!g.prepareAhead || g.preparedPictures || g.laterSheets || g.mode != Mode::Title || !g.Picture13.empty())
    return;
  preparePictures(g, {"stage1\\haikei.bmp", "stage1\\chijo.bmp", "stage1\\chijoM.bmp", "stage1\\teki.bmp",
                      "stage1\\tekiM.bmp", "stage1\\boss.bmp", "stage1\\bossM.bmp"});
}

}  // namespace velkaron
