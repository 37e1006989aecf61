// What the headless devices share and a test looks at or changes: the settings, the virtual
// clock, the input queue, the event log and what the sound devices hold.
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/devices/gamewindow.h"

namespace velkaron {

struct HeadlessWorld {
  // Settings a test may change before start-up.
  bool soundDevice = true;   // false: no sound device: no effects and no music
  bool browserWorks = true;  // false: opening an address fails
  bool sheetsLater = false;  // true: the common sheets are decoded after the first frame, as in the window
  // true: a message shows as a panel over the window, as the window shows it where no system
  // box can, up from the next frame until Space dismisses it (the frames of the game wait).
  bool panels = false;
  uint32_t clock = 0;        // the virtual tick counter

  std::vector<std::string> events;  // the event log
  std::deque<std::string> panelsUp;  // the messages shown as panels, the first one up
  std::deque<InputEvent> queue;     // events to deliver at the next event processing

  // The open track and whether it sounds. A test ends the track by setting musicPlaying = false:
  // the next mplaying starts it again.
  bool musicOpened = false, musicPlaying = false;

  // Live effect buffers (handles), to see that a new play frees the old one.
  std::vector<int> liveBuffers;
  // Decoded sounds not yet freed, and how many WAV files were decoded.
  std::vector<int> liveSounds;
  int decodes = 0;
  int nextBuffer = 1, nextSound = 1;  // the next handles given
};

}  // namespace velkaron
