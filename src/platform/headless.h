// The headless backend: no window and no devices. A virtual clock that advances only when the
// game waits, input from a queue, and a log of everything the game asked of the outside world.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/surface.h"

namespace velkaron {

class HeadlessPlatform : public Platform {
 public:
  // Settings a test may change before start-up.
  bool soundDevice = true;   // false: no sound device: no effects and no music
  bool browserWorks = true;  // false: opening an address fails
  bool sheetsLater = false;  // true: the common sheets are decoded after the first frame, as in the window
  uint32_t clock = 0;        // the virtual tick counter

  std::vector<std::string> events;  // the event log
  std::deque<InputEvent> queue;     // events to deliver at the next event processing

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

  int musicOpen(const std::string& hostPath, std::string& error) override;
  int musicPlay(std::string& error) override;
  void musicStop() override { musicPlaying = false; }
  bool musicIsPlaying() override { return musicPlaying; }
  void musicRewind() override {}
  void musicClose() override { musicOpened = false; musicPlaying = false; }
  // The open track and whether it sounds. A test ends the track by setting musicPlaying = false:
  // the next mplaying starts it again.
  bool musicOpened = false, musicPlaying = false;

  bool openUrl(const std::string& url, std::string& error) override;
  void drawText(Surface& dst, int x, int y, const std::string& utf8, double points, int color) override;
  void log(const std::string& line) override { events.push_back(line); }
  bool decodeSheetsLater() const override { return sheetsLater; }

  // Live effect buffers (handles), to see that a new play frees the old one.
  std::vector<int> liveBuffers;
  // Decoded sounds not yet freed, and how many WAV files were decoded.
  std::vector<int> liveSounds;
  int decodes = 0;

 private:
  int nextBuffer_ = 1;
  int nextSound_ = 1;
};

// Checks that bytes are a WAV file SDL can decode; false with the reason.
bool checkWav(const uint8_t* data, size_t size, std::string& error);
// Checks that a file is a standard MIDI file whose every track chunk holds well-formed events
// up to its end-of-track; false with the reason.
bool checkMidiFile(const std::string& hostPath, std::string& error);

// The client area of the game window as the player sees it (play field and status strip),
// without the label texts.
Surface composeWindow(const WindowView& v);

}  // namespace velkaron
