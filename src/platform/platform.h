// What the game asks of the world outside the process, one device for each thing: the clock and
// the wait, the game window and its input, the info window, message boxes, the effect and music
// devices, text, the web browser and the event log (platform/devices/). Each host puts its set
// together where its program starts: the SDL backend (a real window, platform/sdl/) for the
// game, the headless one (platform/headless/) for tests and the simulator.
#pragma once
#include <string>

#include "platform/devices/boxes.h"
#include "platform/devices/browser.h"
#include "platform/devices/effects.h"
#include "platform/devices/eventlog.h"
#include "platform/devices/gamewindow.h"
#include "platform/devices/infowindow.h"
#include "platform/devices/music.h"
#include "platform/devices/text.h"
#include "platform/devices/timer.h"

namespace velkaron {

// The devices of one host; the host owns them. Every one is set, but the event log, which a
// host may leave out.
struct Platform {
  Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform() = default;

  Timer* timer = nullptr;
  GameWindow* window = nullptr;
  InfoScreen* info = nullptr;
  MessageBoxes* boxes = nullptr;
  EffectDevice* effects = nullptr;
  MusicDevice* music = nullptr;
  TextDevice* text = nullptr;
  Browser* browser = nullptr;
  EventLog* eventLog = nullptr;

  // A note for the event log: "write score.txt", "exit", ...
  void log(const std::string& line) {
    if (eventLog) eventLog->note(line);
  }
  // The pause: the effects stop and the music holds where it is; false resumes the music.
  void pauseSound(bool paused) {
    effects->pause(paused);
    music->pause(paused);
  }
  // A frame shown: the music's pump, then the game window.
  void present(const WindowView& v) {
    music->frame();
    window->present(v);
  }
};

}  // namespace velkaron
