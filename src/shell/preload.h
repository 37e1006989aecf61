// Pictures decoded off the frame loop, on a thread of their own, each into a surface of its own,
// and taken by the frame that needs them: the same pixels, taken at the same moment, so what
// each frame shows is the same.
//
// Two users: the common sheets, whose pixels come right after the first frame (shell/sheets.cpp),
// and the sheets of stage 1, decoded while the title shows. Starting the first game reads those
// seven sheets (9.5 MB of pixels in fresh memory): done in the frame that starts it, that frame
// took about 100 ms.
#pragma once
#include <atomic>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "platform/surface.h"

namespace velkaron {

struct Game;

class PictureThread {
 public:
  // The pictures at these paths of the game ("stage1\teki.bmp"); nothing is decoded yet.
  PictureThread(const Game& g, const std::vector<std::string>& paths);
  ~PictureThread();  // waits for the thread
  PictureThread(const PictureThread&) = delete;
  PictureThread& operator=(const PictureThread&) = delete;

  // Starts the thread (without a thread to be had, decodes here and now).
  void start();
  // The thread has decoded every picture.
  bool done() const { return done_; }
  // Hands over the picture at `path`, once: waits for the thread (decoding here if it was never
  // started). True with dst holding its pixels; false when it failed, `why` the loader's reason,
  // or when it is not on the list or was taken before, `why` empty. Whatever else went wrong
  // in the thread (out of memory) is thrown here.
  bool take(const std::string& path, Surface& dst, std::string& why);

 private:
  struct Picture {
    std::string path, host;  // the game's own path and the file's
    Surface pixels;
    bool decoded = false;
    std::string error;  // the loader's reason when it failed
  };
  void decode();
  std::vector<Picture> pictures_;  // the thread writes them; the frame loop reads them once it is joined
  std::thread thread_;
  bool started_ = false;
  std::atomic<bool> done_{false};
  std::exception_ptr failure_;  // anything but a picture that cannot be used
};

// dst takes the picture at `path` if it was prepared and decoded without fault, waiting for the
// thread if it is not done yet; false otherwise (the caller loads it, and reports any fault).
bool takePreparedPicture(Game& g, const std::string& path, Surface& dst);

// Once per run, while the title shows, the common sheets are in and no game has loaded its stage
// sheets yet: prepares the sheets of stage 1 (only when g.prepareAhead is set: the window sets
// it, tests do not).
void prepareAhead(Game& g);

}  // namespace velkaron
