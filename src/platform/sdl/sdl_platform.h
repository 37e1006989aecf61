// The SDL backend: the game window with its status strip, fonts, effects, music, message boxes
// and the web browser.
#pragma once
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "platform/heldkeys.h"
#include "platform/sdl/sdl_mixer.h"
#include "platform/viewport.h"

namespace velkaron {

class SdlPlatform : public Platform {
 public:
  // Starts SDL's video; without a display to open a window on, says so and ends the program
  // with status 1.
  SdlPlatform();
  ~SdlPlatform() override;
  // After SDL's video has started: "" when there is a display, else why there is none.
  static const char* noDisplayReason();

  // How the window is to be shown, before showWindow: the settings with the command line over
  // them. `scaleGiven`: the scale was asked for on the command line and is kept even when the
  // window does not fit the screen; otherwise it is lowered to fit, and 0 means the desktop's
  // own scale (2 on a display of 192 dots per inch).
  void configureWindow(const WindowSettings& s, bool scaleGiven);
  // The window as the player left it, and which of its settings the player changed while
  // playing (F11 or Alt+Enter, F10, resizing the window): only those are kept for the next start.
  const WindowSettings& windowSettings() const { return window_settings_; }
  struct Changed {
    bool scale = false, fullscreen = false, smooth = false;
  };
  const Changed& windowChanged() const { return changed_; }
  void setFullscreen(bool on);
  void setSmooth(bool on);
  SDL_Window* window() const { return window_; }
  // Where the client area lies in the game window's pixels, as last shown.
  const Viewport& viewport() const { return vp_; }
  // Window pixels per window point: 1, or 2 and more on a high-DPI display counted in points.
  static double pixelsPerPoint(SDL_Window* w, SDL_Renderer* r);

  uint32_t ticks() override { return SDL_GetTicks(); }
  void sleep(uint32_t ms) override { SDL_Delay(ms); }
  bool decodeSheetsLater() const override { return true; }
  void showWindow(const WindowView& v) override;
  bool pollEvent(InputEvent& ev) override;
  void present(const WindowView& v) override;
  // Prints the message on stderr, then shows it in the system's box; where there is none, in a
  // panel over the game window (opened for it if need be). Skipped once the game is ending.
  void messageBox(const std::string& caption, const std::string& text) override;
  void pauseSound(bool paused) override;

  int effectInit(std::string& error) override;
  int effectCreate(const uint8_t* wav, size_t size, std::string& error) override;
  void effectPlay(int buffer) override;
  void effectFree(int buffer) override;
  void effectTerminate() override;
  int soundDecode(const uint8_t* wav, size_t size, std::string& error) override;
  int effectFromSound(int sound, std::string& error) override;
  void soundFree(int sound) override;

  bool openUrl(const std::string& url, std::string& error) override;
  void drawText(Surface& dst, int x, int y, const std::string& utf8, double points, int color) override;
  void textSize(const std::string& utf8, double points, int& w, int& h) override;
  int textHeight(double points) override;
  void presentInfo(const InfoView& v) override;
  // Saves the client area of the info window as last shown (600 x 520) as a BMP; false when it
  // is not open.
  bool saveInfoScreenshot(const std::string& path);
  // The SDL id of the info window, 0 while it is closed.
  Uint32 infoWindowId() const { return info_ ? SDL_GetWindowID(info_) : 0; }

  // A font of the given size in points (bold and italic as asked), or null when none is installed.
  TTF_Font* font(double points, bool boldItalic);

  // The chunk of an effect buffer (null when there is none): which channel plays it.
  Mix_Chunk* effectChunk(int buffer) const;
  // The sound device the effects and the music play through.
  SdlMixer& mixer() { return mixer_; }
  // The music device (SdlMusic unless another is given).
  void useMusic(std::unique_ptr<MusicDevice> m);

 protected:
  // The system's message box (SDL's); non-zero when it could not be shown. VELKARON_MESSAGEBOX=window
  // skips it, so that every message shows in the game window.
  virtual int showSystemBox(const std::string& caption, const std::string& text);
  // The fallback: a modal panel over the last frame, dismissed by Enter, Space, Escape or a click
  // on its OK (sdl_panel.cpp). panelShown runs after each frame of it is drawn, before it is shown.
  void showMessagePanel(const std::string& caption, const std::string& text);
  void drawMessagePanel(const std::string& caption, const std::string& text, SDL_Rect& ok);
  virtual void panelShown(const SDL_Rect& ok) { (void)ok; }
  // Draws the last frame the game presented (or an empty client area) without showing it.
  void composeFrame();
  // The client but the play field: ground, life bar, labels, info button.
  void drawStrip();
  // The strip drawn into strip_ (a picture of the part `below` of the window under the play
  // field), again only when something in it changed; false when the renderer cannot draw into
  // a texture.
  bool stripPicture(const SDL_Rect& below);
  SDL_Texture* strip_ = nullptr;
  // The part of the client to draw again into strip_ (w 0: none): the boxes that changed (a
  // label, the life bar), or the whole client (the button, the scale, the driver's reset).
  SDL_Rect stripPart_{0, 0, kClientWidth, kClientHeight};
  SDL_Rect stripClip_{0, 0, 0, 0};  // while strip_ is drawn: the window pixels that may change
  void stripChanged(const SDL_Rect& box);
  void stripChanged(Control part);
  void stripAllChanged() { stripChanged(SDL_Rect{0, 0, kClientWidth, kClientHeight}); }
  bool stripFailed_ = false;
  bool drawStripDirectly_ = false;  // tests: the strip drawn every frame, as without strip_
  std::vector<uint32_t> lifeShown_;  // the life bar's pixels in strip_
  void openWindow(const std::string& caption);
  bool framePresented_ = false;

  struct CachedText {
    std::string text;
    double points = 0;
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
  };
  // Renders `text` into `c` only when it or its size changed since the last time.
  void updateText(SDL_Renderer* r, CachedText& c, const std::string& text, double points, bool boldItalic);
  void drawLabel(SDL_Renderer* r, CachedText& c, const std::string& text, int x, int y, int w, int h, bool framed,
                 bool right);
  // A button in window pixels, its edges `line` pixels wide (the window's scale, rounded).
  void drawButton(SDL_Renderer* r, CachedText& c, const std::string& text, int x, int y, int w, int h,
                  double points, int line = 1);
  int lineWidth() const;
  SDL_Texture* textTexture(SDL_Renderer* r, const std::string& text, double points, bool boldItalic, SDL_Color c);

  // What the window layer draws over the presented frame, never into the game's pictures: the
  // PAUSE mark (and any other overlay of ours). The message panel comes after these.
  void drawOverlays();
  bool pausedShown_ = false;  // the game was paused in the last frame presented
  void drawPauseMark();
  SDL_Texture* pauseMark_ = nullptr;
  int pauseW_ = 0, pauseH_ = 0;

  // The client area scaled into the window: rect() maps a rectangle of the 600 x 510 client to
  // window pixels; texts are drawn from the font at the scaled size.
  SDL_Rect rect(int x, int y, int w, int h) const;
  SDL_Point origin_{0, 0};  // the corner of the picture drawn into, in window pixels
  void fillRect(SDL_Color c, int x, int y, int w, int h);
  void applyScaleMode();
  void dropTextsOnNewScale(double scale);
  // Keyboard and game controllers share one state of the game's keys; a pad event may make two
  // key events (a stick swung from left to right), which wait in pending_.
  void padEvent(const SDL_Event& e);
  void padKey(int64_t control, int key, bool down);
  HeldKeys held_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  std::deque<InputEvent> pending_;
  WindowSettings window_settings_;
  bool scaleGiven_ = false;
  Changed changed_;
  Viewport vp_;
  double textScale_ = 1;  // the scale the cached texts and the pause mark were drawn at
  Viewport infoVp_;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* field_ = nullptr;  // play field 600 x 450
  SDL_Texture* life_ = nullptr;   // life bar 200 x 30
  bool command1Visible_ = false;
  bool mouseOnCommand1_ = false;
  std::string fontPath_;
  bool fontWarned_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  CachedText labels_[6];  // Label1..Label5
  std::string shownLabels_[6];  // their texts in the last frame presented
  CachedText command1_;
  std::string shownCommand1_;  // the info button's caption in the last frame presented
  CachedText panelOk_;  // the message panel's OK

  // The info window (the second window): created when the game shows it, destroyed when it is
  // unloaded; its client area is composed by the game and redrawn when the game changes it.
  void closeInfoWindow();
  SDL_Window* info_ = nullptr;
  SDL_Renderer* infoRenderer_ = nullptr;
  SDL_Texture* infoTexture_ = nullptr;
  Surface infoFrame_;
  int infoDrawn_ = -1;  // the InfoWindow version last drawn
  bool infoExposed_ = false;

  SdlMixer mixer_;
  std::unique_ptr<MusicDevice> music_;
  Mix_Chunk* decodeWav(const uint8_t* wav, size_t size, std::string& error) const;
  std::map<int, Mix_Chunk*> chunks_;
  int nextChunk_ = 1;
  // Decoded sounds: the chunk that owns the samples, how many buffers share them, and whether
  // the game has let the sound go (its samples go with the last buffer).
  struct Sound {
    Mix_Chunk* decoded = nullptr;
    int buffers = 0;
    bool freed = false;
  };
  std::map<int, Sound> sounds_;
  std::map<int, int> bufferSound_;  // buffer -> the sound it shares
  int nextSound_ = 1;
  void releaseSound(std::map<int, Sound>::iterator it);
};

}  // namespace velkaron
