/*
 * Decodes a fixed list of pictures on one worker thread, each into its own surface, and hands each
 * over once to the frame loop. start() launches the thread, or decodes inline when none can be
 * made; take() joins it before reading pictures_, so the list is read only after its writer is
 * finished. prepareAhead builds one such thread for stage 1's seven sheets while the title shows,
 * and takePreparedPicture lets a load use it or fall back to its own read.
 */
#include "shell/preload.h"

#include <system_error>
#include <utility>

#include "platform/bmp.h"
#include "shell/game.h"
#include "shell/shell.h"
#include "shell/states.h"

namespace velkaron {

PictureThread::PictureThread(const Game& g, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) pictures_.push_back({path, gamePath(g, path), Surface(), false, {}});
}

PictureThread::~PictureThread() {
  if (thread_.joinable()) thread_.join();
}

void PictureThread::decode() {
  try {
    for (Picture& p : pictures_) {
      // A MediaError affects only its own picture: it keeps an empty surface and the reason, and
      // decoding goes on with the next one.
      try {
        loadBmp(p.host, p.pixels, p.path);
        p.decoded = true;
      } catch (const MediaError& e) {
        p.pixels = Surface();
        p.error = e.what();
      }
    }
  } catch (...) {
    // Any other exception stops the loop and is kept here, so that take() rethrows it on the frame
    // loop's thread.
    failure_ = std::current_exception();
  }
  done_ = true;
}

void PictureThread::start() {
  if (started_) return;
  started_ = true;
  try {
    thread_ = std::thread([this] { decode(); });
  } catch (const std::system_error&) {
    decode();  // no thread to be had: here and now
  }
}

bool PictureThread::take(const std::string& path, Surface& dst, std::string& why) {
  why.clear();
  start();
  // The join is what makes the thread's writes to pictures_ safe to read here.
  if (thread_.joinable()) thread_.join();
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  for (auto it = pictures_.begin(); it != pictures_.end(); ++it) {
    if (it->path != path) continue;
    const bool decoded = it->decoded;
    if (decoded) std::swap(dst, it->pixels);
    else why = it->error;
    // Erasing the entry makes a second take of the same path return false with `why` empty.
    pictures_.erase(it);
    return decoded;
  }
  return false;
}

bool takePreparedPicture(Game& g, const std::string& path, Surface& dst) {
  std::string why;  // a fault is reported by the caller's own load
  return g.preparedPictures && g.preparedPictures->take(path, dst, why);
}

void prepareAhead(Game& g) {
  // After the common sheets are in (shell/sheets.cpp): one thread of pictures at a time.
  if (!g.prepareAhead || g.preparedPictures || g.laterSheets || g.mode != Mode::Title || !g.Picture13.empty())
    return;
  g.preparedPictures = std::make_shared<PictureThread>(
      g, std::vector<std::string>{"stage1\\haikei.bmp", "stage1\\chijo.bmp", "stage1\\chijoM.bmp", "stage1\\teki.bmp",
                                  "stage1\\tekiM.bmp", "stage1\\boss.bmp", "stage1\\bossM.bmp"});
  g.preparedPictures->start();
}

}  // namespace velkaron
