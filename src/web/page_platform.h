// The devices of the game in a web page (src/web/page.cpp). SDL's game window, effects, music,
// text and clock work in the page as they are and are borrowed; the page has devices of its own
// for what SDL cannot do there:
// - the info window is a canvas of the page's own over the game (SDL binds its one window to the
//   page's one canvas), its presses and its close button reaching the game as the desktop's
//   second window's do (page_info.cpp);
// - the web browser opens a new tab (page_browser.cpp);
// - a message shows in the panel over the game: a page has no system box (page_boxes.cpp);
// - the game window is SDL's, but a hidden page pauses play as a lost focus does, the touch
//   controls hold the game's keys beside the keyboard and the pads, the info window's events
//   come after SDL's, and the pictures are decoded inline (page_window.cpp);
// - the picture on the screen is the page's: the play field goes to the browser at the game's
//   size each frame, to be scaled by it, and the rest (strip, marks, panel) is drawn by SDL's
//   window at the screen's own pixels where it changed (page_screen.cpp).
// PagePlatform puts them together.
#pragma once
#include <SDL.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_boxes.h"
#include "platform/sdl/sdl_platform.h"

namespace velkaron {

class PageInfo : public InfoScreen {
 public:
  void present(const InfoView& v) override;
  // The next press on the info window's canvas or on its close button, as the desktop's info
  // window delivers them; false when there is none. Presses that came while it was closing are
  // dropped.
  bool nextEvent(InputEvent& ev);
  // From the page (velkaron-page.js): a press on the client at (x, y), or the close button.
  static void press(int x, int y);
  static void closePressed();

 private:
  int drawn_ = -1;  // the InfoView version shown
  bool shown_ = false;
};

class PageBrowser : public Browser {
 public:
  bool open(const std::string& url, std::string& error) override;
};

class PageGameWindow;

class PageBoxes : public SdlBoxes {
 public:
  PageBoxes(SdlGameWindow& window, PageGameWindow& page) : SdlBoxes(window), page_(page) {
    current = this;
  }
  ~PageBoxes() override {
    if (current == this) current = nullptr;
  }
  void panelFrame() override;
  // A press at (x, y) of the page's layer (its pixels): true when it was on a panel's OK, which
  // then dismisses the panel as Enter does.
  bool pressAt(int x, int y);
  static PageBoxes* current;

 protected:
  int showSystemBox(const std::string& caption, const std::string& text) override;
  void panelShown(const SDL_Rect& ok) override;

 private:
  PageGameWindow& page_;
  SDL_Rect ok_{0, 0, 0, 0};  // the OK of the panel shown, in the layer's pixels
};

class PageGameWindow : public GameWindow {
 public:
  PageGameWindow(SdlGameWindow& sdl, PageInfo& info);
  ~PageGameWindow() override;
  PageGameWindow(const PageGameWindow&) = delete;
  PageGameWindow& operator=(const PageGameWindow&) = delete;
  void show(const WindowView& v) override;
  bool pollEvent(InputEvent& ev) override;
  void present(const WindowView& v) override;
  // No thread in the page: the common sheets are decoded inline, but right after the first
  // frame is shown (shell/sheets.cpp), so the title shows without waiting for them.
  bool decodeSheetsLater() const override { return true; }
  // From the page's touch controls (velkaron-controls.js): `control` (0 the move pad, 1 the fire
  // button) takes or lets go of the game's key `key`; key 0 is the pause button's press. Others
  // are ignored.
  static void touch(int control, int key, bool down);
  // Hands the part of the layer drawn again since the last time to the page.
  void showLayer();
  // The layer at the size the page gave, once the window can draw.
  void makeLayer();
  // The window of the page, for its calls (one page, one window).
  static PageGameWindow* current;

  // From the page (velkaron-page.js):
  // the client's size on the screen, in the screen's pixels, whenever the page lays it out;
  static void place(int w, int h);
  // a press at (x, y) of the client (on the settings screen, the info button);
  void press(int x, int y);
  // the page entered or left fullscreen;
  void fullscreenChanged(bool on) { sdl_.fullscreenTaken(on); }
  // the page's settings button.
  void openSettings() { sdl_.openSettings(); }

 private:
  static int watch(void* self, SDL_Event* e);
  SdlGameWindow& sdl_;
  PageInfo& info_;
  bool hidden_ = false;  // the page was hidden since the last events were taken
  SDL_Texture* layer_ = nullptr;
  int layerW_ = 0, layerH_ = 0;
  int smoothTold_ = -1;   // the scaling the page was last told (0 sharp, 1 smooth)
  bool fieldHanded_ = false;  // the page holds a field handed over
  std::vector<uint32_t> field_;  // the field for the browser: bytes R, G, B, A
  std::vector<uint32_t> layerPixels_;
  std::deque<InputEvent> presses_;
};

class PagePlatform : public SdlPlatform {
 public:
  explicit PagePlatform(const HostReport& report = HostReport::standardError());

 private:
  PageInfo pageInfo_;
  std::unique_ptr<PageGameWindow> pageWindow_;
};

}  // namespace velkaron
