// What the game asks of the world outside the process: the window and its controls, input,
// the tick counter, message boxes, the effect and music devices, the web browser and the end
// of the program. Two backends: SDL (a real window) and headless (tests and the simulator).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/devices/music.h"
#include "platform/view.h"

namespace velkaron {

// Key codes the window delivers for the game's keys: Space and the four arrows; 0 any other key.
enum Key { kSpace = 32, kLeft = 37, kUp = 38, kRight = 39, kDown = 40 };

// An event the window system delivers between two frames.
struct InputEvent {
  // Pause: the player's pause key (P, Pause, a pad's Start) toggles the pause. FocusLost: the game
  // window lost the keyboard focus to another program.
  enum class Kind { None, KeyDown, KeyUp, Button, MouseDown, CloseGame, CloseInfo, Pause, FocusLost };
  Kind kind = Kind::None;
  int key = 0;       // KeyDown/KeyUp: a Key, 0 for other keys
  int x = 0, y = 0;  // MouseDown: page position in the info window
  int window = 1;    // 1 the game window, 2 the info window
  const char* button = "";  // Button: the control's name ("Command1" ... "Command5")
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Clock: milliseconds since some start, unsigned and wrapping; a wait that sleeps.
  virtual uint32_t ticks() = 0;
  virtual void sleep(uint32_t ms) = 0;

  // The game window, shown from the views the shell builds (platform/view.h).
  virtual void showWindow(const WindowView& v) = 0;  // makes the window visible (start-up)
  virtual bool pollEvent(InputEvent& ev) = 0;
  virtual void present(const WindowView& v) = 0;  // shows the play field, the status strip and the caption
  virtual void presentInfo(const InfoView& v) { (void)v; }  // the info window: opens, shows or closes it

  // The pause: music holds where it is and the effects stop; false resumes the music.
  virtual void pauseSound(bool paused) { (void)paused; }

  // A modal message box; returns when it is dismissed.
  virtual void messageBox(const std::string& caption, const std::string& text) = 0;

  // Effect device: 0 means none / failure, with the reason in `error`.
  virtual int effectInit(std::string& error) = 0;
  virtual int effectCreate(const uint8_t* wav, size_t size, std::string& error) = 0;
  virtual void effectPlay(int buffer) = 0;
  virtual void effectFree(int buffer) = 0;
  virtual void effectTerminate() = 0;
  // Decoded sounds kept for reuse: a sound is decoded once from WAV bytes, and buffers are made
  // from it without reading or decoding again. A sound lives until it is freed and the last
  // buffer made from it is freed.
  virtual int soundDecode(const uint8_t* wav, size_t size, std::string& error) = 0;
  virtual int effectFromSound(int sound, std::string& error) = 0;
  virtual void soundFree(int sound) = 0;

  // The music device, set by the backend.
  MusicDevice* music = nullptr;

  // Web browser: false when no browser can be started, with the reason.
  virtual bool openUrl(const std::string& url, std::string& error) = 0;

  // Text on a surface (info window pages); pixels in palette colour `color`.
  virtual void drawText(class Surface& dst, int x, int y, const std::string& utf8, double points, int color) = 0;
  // The size in pixels of a text, and the height of one printed line, in the given size. Without
  // fonts: an estimate of 96 dots per inch, half an em for every character.
  virtual void textSize(const std::string& utf8, double points, int& w, int& h) {
    int chars = 0;
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    h = textHeight(points);
    w = chars * h / 2;
  }
  virtual int textHeight(double points) { return static_cast<int>(points * 4 / 3 + 0.5); }

  // A note for the event log (headless backend only): "write score.txt", "exit", ...
  virtual void log(const std::string& line) { (void)line; }
  // Whether start-up may leave the pixels of the common sheets to a thread of their own that
  // decodes them once the first frame is shown (shell/sheets.cpp): the window does. Tests and the
  // simulator decode them at start-up, in order, so that a run goes the same way every time.
  virtual bool decodeSheetsLater() const { return false; }
};

}  // namespace velkaron
