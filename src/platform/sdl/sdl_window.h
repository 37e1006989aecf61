// The SDL backend's game window: it opens, scales the client (the play field and the status
// strip, sdl_strip.cpp) into the window and presents it with the overlays over it, and takes the
// events of the keyboard, the mouse and the game controllers (sdl_events.cpp) for the player's
// controls (platform/controls.h) and the game.
#pragma once
#include <SDL.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/devices/gamewindow.h"
#include "platform/heldkeys.h"
#include "platform/report.h"
#include "platform/settingsscreen.h"
#include "platform/sdl/sdl_crisp.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_keymap.h"
#include "platform/sdl/sdl_overlays.h"
#include "platform/viewport.h"
#include "platform/windowsettings.h"

namespace velkaron {

class SdlInfoWindow;

class SdlGameWindow : public GameWindow {
 public:
  explicit SdlGameWindow(SdlFonts& fonts) : overlays_(fonts) { controls_.setKeys(KeyMap::defaults()); }
  ~SdlGameWindow() override;
  SdlGameWindow(const SdlGameWindow&) = delete;
  SdlGameWindow& operator=(const SdlGameWindow&) = delete;

  // Where the window's failures and notes go (the standard error until the host gives its own);
  // the info window and the boxes over this window report there too.
  void setReport(const HostReport& report) { report_ = report; }
  const HostReport& report() const { return report_; }

  // The player's controls: the settings the window is shown with, the keys, the volumes, and
  // what the player changed while playing (platform/controls.h).
  PlayerControls& controls() { return controls_; }
  const PlayerControls& controls() const { return controls_; }
  // Shorthands of the controls'.
  void configure(const WindowSettings& s, bool scaleGiven, int maxScale) { controls_.configure(s, scaleGiven, maxScale); }
  const WindowSettings& settings() const { return controls_.settings(); }
  using Changed = PlayerControls::Changed;
  const Changed& changed() const { return controls_.changed(); }
  void setKeys(const KeyMap& keys) { controls_.setKeys(keys); }
  void setSoundLevels(std::function<void(int music, int effects)> tell) { controls_.setSoundLevels(std::move(tell)); }
  void tellSoundLevels() { controls_.tellSoundLevels(); }
  void setFullscreen(bool on);
  void setSmooth(bool on);
  // The picture the window manager and the task bar show for the game window (a BMP with
  // alpha); the system's own when it cannot be read. Given before the window opens.
  void setIcon(const std::string& bmpPath) { iconPath_ = bmpPath; }
  // A source of the game's keys beside the keyboard and the pads (a page's touch controls):
  // `control` (HeldKeys::touchControl) takes or lets go of `key`; true when the game is to hear
  // it, false when another control (a key, a pad) still holds it or already did.
  bool holdKey(int64_t control, int key, bool down) { return held_.set(control, key, down); }
  // The info window, whose events come through this window's queue.
  void attachInfo(SdlInfoWindow* info) { info_ = info; }

  // The settings screen over the held game (platform/settingsscreen.h): Esc or a pad's Back
  // opens it, and the game is paused while it is open. What the player changes there is applied
  // at once and handed to `keep` with the window's settings (the keys as [keys] entries); an
  // effects level is heard by `sample`.
  void setKeep(std::function<void(const WindowSettings&)> keep) { keep_ = std::move(keep); }
  void setSample(std::function<void()> sample) { sample_ = std::move(sample); }
  void openSettings();
  bool settingsOpen() const { return screen_ && screen_->isOpen(); }

  void show(const WindowView& v) override;
  bool pollEvent(InputEvent& ev) override;
  void present(const WindowView& v) override;
  bool decodeSheetsLater() const override { return true; }

  SDL_Window* sdlWindow() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  // Where the client area lies in the game window's pixels, as last shown.
  const Viewport& viewport() const { return vp_; }
  // Window pixels per window point: 1, or 2 and more on a high-DPI display counted in points.
  static double pixelsPerPoint(SDL_Window* w, SDL_Renderer* r);
  // Opens the window (once) with the caption.
  void open(const std::string& caption);
  // Draws the last frame the game presented (or an empty client area) without showing it.
  void composeFrame();
  // Shows what was composed (composeFrame and what was drawn over it).
  void showComposed() {
    if (!layer_) SDL_RenderPresent(renderer_);  // a layer is shown by its host
  }
  // A point of the window (in window points, as the window system gives them) in the pixels of
  // the renderer's output.
  SDL_Point outputPoint(int x, int y) const;
  // What the window draws over its frame, for the screens drawn over it too (platform/sdl/
  // sdl_overlays.h).
  SdlOverlays& overlays() { return overlays_; }
  using CachedText = SdlOverlays::CachedText;

  // A host that shows the play field itself (a web page hands the field's pixels to the browser,
  // which scales them on the screen): the window draws everything else (the strip, the marks,
  // the message panel) into `layer`, a picture of the client as large as it shows on the screen
  // with the play field left clear, again only where something changed, and shows nothing
  // itself. After each frame composed, layerChanged() is the part of the layer drawn again
  // (w 0: none). Null goes back to drawing all in the window.
  void drawAroundFieldInto(SDL_Texture* layer);
  const SDL_Rect& layerChanged() const { return layerChanged_; }
  // The whole layer is drawn again at the next frame composed.
  void layerAllChanged() { layerAll_ = true; }
  // A press at (cx, cy) of the client, wherever the host took it: the settings screen's while it
  // is open, else the info button's; true with `ev` set when it is for the game.
  bool pressClient(int cx, int cy, InputEvent& ev);
  // Where fullscreen is not the window's own (a web page takes the whole page to the screen):
  // switching it is asked of `take`, and fullscreenTaken tells the window what came of it.
  void takeFullscreenBy(std::function<void(bool on)> take) { takeFullscreen_ = std::move(take); }
  void fullscreenTaken(bool on) { controls_.shownFullscreen(on); }

  // Tests and the bench: the strip drawn every frame, as without its kept picture; whether the
  // kept picture exists.
  bool drawStripDirectly = false;
  bool stripKept() const { return strip_ != nullptr; }

 private:
  // The events of pollEvent by kind; true with `ev` set when one is for the game.
  bool windowEvent(const SDL_Event& e, InputEvent& ev);
  bool keyEvent(const SDL_Event& e, InputEvent& ev);
  bool mouseEvent(const SDL_Event& e, InputEvent& ev);
  // Keyboard and game controllers share one state of the game's keys; a pad event may make two
  // key events (a stick swung from left to right), which wait in pending_.
  void padEvent(const SDL_Event& e);
  void padKey(int64_t control, int key, bool down);
  void windowKey(KeyAction action);
  PlayerControls controls_;
  HostReport report_ = HostReport::standardError();

  // The settings screen's side of the events: true when the screen took the event (the game
  // then hears only what pending_ holds: its keys let go and the pause as it opens and closes).
  bool settingsKey(const SDL_Event& e);
  bool settingsButton(int button);
  bool settingsPress(int x, int y);
  void settingsDone(const SettingsScreen::Done& d);
  void drawSettings();
  void dropSettingsTexts();
  std::unique_ptr<SettingsScreen> screen_;
  std::function<void(const WindowSettings&)> keep_;
  std::function<void()> sample_;
  CachedText screenTitle_, screenLine_, screenArrows_[2];
  std::vector<CachedText> screenLabels_, screenValues_;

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
  std::vector<uint32_t> lifeShown_;  // the life bar's pixels in strip_
  bool framePresented_ = false;
  // The play field's picture is the one last shown (paused or held); not when the field was
  // never drawn or the driver lost it.
  bool fieldUploaded_ = false;
  // The scaling of the pictures, nearest or smooth as the settings say, given to them again.
  void applyScaleMode();
  SDL_Texture* layer_ = nullptr;  // drawAroundFieldInto's
  SDL_Rect layerChanged_{0, 0, 0, 0};
  bool layerAll_ = true;
  std::string layerMarks_;  // the marks in the layer as last drawn, told apart by text
  std::function<void(bool)> takeFullscreen_;
  // In layer mode: the frame composed again where it changed (composeFrame's part for it).
  void composeLayer(const SDL_Rect& below);

  void drawLabel(SDL_Renderer* r, CachedText& c, const std::string& text, int x, int y, int w, int h, bool framed,
                 bool right);
  int lineWidth() const;

  // What the window layer draws over the presented frame, never into the game's pictures: the
  // settings screen, else the PAUSE mark and the level mark for a moment after a volume key. The
  // message panel comes after these.
  void drawOverlays();
  SdlOverlays overlays_;
  bool pausedShown_ = false;  // the game was paused in the last frame presented

  // The client area scaled into the window: rect() maps a rectangle of the 600 x 510 client to
  // window pixels; texts are drawn from the font at the scaled size.
  SDL_Rect rect(int x, int y, int w, int h) const;
  SDL_Point origin_{0, 0};  // the corner of the picture drawn into, in window pixels
  void fillRect(SDL_Color c, int x, int y, int w, int h);
  void dropTextsOnNewScale(double scale);
  std::string iconPath_;
  SdlInfoWindow* info_ = nullptr;
  HeldKeys held_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  std::deque<InputEvent> pending_;
  Viewport vp_;
  double textScale_ = 1;  // the scale the cached texts and the pause mark were drawn at

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* field_ = nullptr;  // play field 600 x 450
  CrispCopy fieldCopy_;           // the play field between whole multiples
  SDL_Texture* life_ = nullptr;   // life bar 200 x 30
  CrispCopy lifeCopy_;            // the life bar between whole multiples
  bool command1Visible_ = false;
  CachedText labels_[6];  // Label1..Label5
  std::string shownLabels_[6];  // their texts in the last frame presented
  CachedText command1_;
  std::string shownCommand1_;  // the info button's caption in the last frame presented
};

}  // namespace velkaron
