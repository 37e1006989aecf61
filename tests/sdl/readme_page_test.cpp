// The read-me page of the info window as the real platform prints it, with the game's font.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "info/info.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/valuefile.h"

using namespace velkaron;

// The window prints each of the 30 items of "Readme.txt" on a line of its own, in 12 points, from
// the left edge of a page as wide as the window; what does not fit is cut off.
TEST(ReadmePage, EveryItemFitsOnOneLineOfThePage) {
  if (!std::getenv("DISPLAY")) ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  SdlPlatform platform;
  ValueReader in;
  ASSERT_TRUE(ValueReader::fromFile(std::string(VELKARON_GAME_DIR) + "/Readme.txt", in));
  std::string item;
  int items = 0;
  while (items < 30 && in.next(item)) {
    ++items;
    int w = 0, h = 0;
    platform.text->size(item, 12, w, h);
    EXPECT_LE(w, kInfoWidth) << "item " << items << ": " << item;
  }
  EXPECT_EQ(items, 30);
}
