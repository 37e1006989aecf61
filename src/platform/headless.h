// The headless backend: no window and no devices. A virtual clock that advances only when the
// game waits, input from a queue, and a log of everything the game asked of the outside world;
// one device of its own for each (platform/headless/), all sharing the world a test looks at.
#pragma once
#include "platform/headless/headless_boxes.h"
#include "platform/headless/headless_browser.h"
#include "platform/headless/headless_effects.h"
#include "platform/headless/headless_info.h"
#include "platform/headless/headless_log.h"
#include "platform/headless/headless_music.h"
#include "platform/headless/headless_text.h"
#include "platform/headless/headless_timer.h"
#include "platform/headless/headless_window.h"
#include "platform/headless/headless_world.h"
#include "platform/mediacheck.h"
#include "platform/platform.h"
#include "platform/surface.h"

namespace velkaron {

class HeadlessPlatform : public Platform, public HeadlessWorld {
 public:
  HeadlessPlatform() { wire(); }
  // A copy takes the other's world; its devices stay its own.
  HeadlessPlatform(const HeadlessPlatform& o) : Platform(), HeadlessWorld(o) { wire(); }
  HeadlessPlatform& operator=(const HeadlessPlatform& o) {
    HeadlessWorld::operator=(o);
    return *this;
  }

 private:
  void wire() {
    timer = &timer_;
    window = &window_;
    info = &info_;
    boxes = &boxes_;
    effects = &effects_;
    music = &music_;
    text = &text_;
    browser = &browser_;
    eventLog = &log_;
  }
  HeadlessTimer timer_{*this};
  HeadlessWindow window_{*this};
  HeadlessInfo info_;
  HeadlessBoxes boxes_{*this};
  HeadlessEffects effects_{*this};
  HeadlessMusic music_{*this};
  HeadlessText text_;
  HeadlessBrowser browser_{*this};
  HeadlessLog log_{*this};
};

}  // namespace velkaron
