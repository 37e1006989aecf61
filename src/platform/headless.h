// The headless backend: no window and no devices. A virtual clock that advances only when the
// game waits, input from a queue, and a log of everything the game asked of the outside world.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/mediacheck.h"
#include "platform/platform.h"
#include "platform/headless/headless_music.h"
#include "platform/surface.h"

namespace velkaron {

// What the headless devices share and a test looks at or changes: the settings, the virtual
// clock, the input queue, the event log and what the devices hold.
struct HeadlessWorld {
  // Settings a test may change before start-up.
  bool soundDevice = true;   // false: no sound device: no effects and no music
  bool browserWorks = true;  // false: opening an address fails
  bool sheetsLater = false;  // true: the common sheets are decoded after the first frame, as in the window
  uint32_t clock = 0;        // the virtual tick counter

  std::vector<std::string> events;  // the event log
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

class HeadlessPlatform : public Platform, public HeadlessWorld {
 public:
  HeadlessPlatform() { music = &music_; }
  // A copy takes the other's world; its devices stay its own.
  HeadlessPlatform(const HeadlessPlatform& o) : Platform(), HeadlessWorld(o) { music = &music_; }
  HeadlessPlatform& operator=(const HeadlessPlatform& o) {
    HeadlessWorld::operator=(o);
    return *this;
  }

  uint32_t ticks() override { return clock; }
  void sleep(uint32_t ms) override { clock += ms > 0 ? ms : 1; }
  void showWindow(const WindowView& v) override;
  bool pollEvent(InputEvent& ev) override;
  void present(const WindowView& v) override { (void)v; }
  void messageBox(const std::string& caption, const std::string& text) override;

  int effectInit(std::string& error) override;
  int effectCreate(const uint8_t* wav, size_t size, std::string& error) override;
  void effectPlay(int buffer) override;
  void effectFree(int buffer) override;
  void effectTerminate() override {}
  int soundDecode(const uint8_t* wav, size_t size, std::string& error) override;
  int effectFromSound(int sound, std::string& error) override;
  void soundFree(int sound) override;

  bool openUrl(const std::string& url, std::string& error) override;
  void drawText(Surface& dst, int x, int y, const std::string& utf8, double points, int color) override;
  void log(const std::string& line) override { events.push_back(line); }
  bool decodeSheetsLater() const override { return sheetsLater; }

 private:
  HeadlessMusic music_{*this};
};

// The client area of the game window as the player sees it (play field and status strip),
// without the label texts.
Surface composeWindow(const WindowView& v);

}  // namespace velkaron
