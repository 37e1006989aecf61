// Pictures decoded ahead of time, off the frame loop. Starting the first game reads the seven
// sheets of stage 1 (9.5 MB of pixels in fresh memory): done in the frame that starts it, that
// frame took about 100 ms. They are decoded on a thread of their own while the title shows, and
// the frame that starts the game takes them as they are. What each frame shows is the same:
// the pictures are the same pixels, taken at the same moment.
#pragma once
#include <string>
#include <vector>

#include "platform/surface.h"

namespace velkaron {

struct Game;

// Starts decoding the pictures at these paths of the game ("stage1\teki.bmp") on a thread of its
// own; nothing when pictures were prepared before in this run.
void preparePictures(Game& g, const std::vector<std::string>& paths);

// dst takes the picture at `path` if it was prepared and decoded without fault, waiting for the
// thread if it is not done yet; false otherwise (the caller loads it, and reports any fault).
bool takePreparedPicture(Game& g, const std::string& path, Surface& dst);

// Once per run, while the title shows, the common sheets are in and no game has loaded its stage
// sheets yet: prepares the sheets of stage 1 (only when g.prepareAhead is set: the window sets
// it, tests do not).
void prepareAhead(Game& g);

}  // namespace velkaron
