// State of the info window (the second window): its page surface, caption and controls.
#pragma once
#include <array>
#include <string>

#include "platform/surface.h"
#include "shell/numbers.h"

namespace velkaron {

struct InfoWindow {
  bool loaded = false;   // loaded on its first showing; EXIT unloads it
  bool shown = false;    // the window is on the screen
  std::string caption;   // the page shown is told by the caption
  bool pageVisible = false;     // Picture1, the page surface
  Surface page;                 // Picture1: 600 x 500, white
  std::array<bool, 6> buttonVisible{};  // Command1..Command5 (index 1..5)
  std::array<Surface, 3> works;         // Picture2(0..2): pictures of the listed works
  Int32 k;                      // loop index over the works and read-me items
  std::string rmline;           // the read-me item just read
  std::array<std::string, 3> dlurl;  // download address of each listed work
  int version = 0;              // counts every change the window shows, so a backend redraws only then
};

}  // namespace velkaron
