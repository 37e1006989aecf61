// The SDL backend's devices put together: the game window with its status strip, the info
// window, message boxes, fonts and text, the effects and the music over one sound device, the
// web browser and SDL's clock. Each device is a class of its own (platform/sdl/sdl_*.h); a
// program or a test may give another in place of the boxes, the browser or the music.
#pragma once
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/report.h"
#include "platform/sdl/sdl_boxes.h"
#include "platform/sdl/sdl_browser.h"
#include "platform/sdl/sdl_effects.h"
#include "platform/sdl/sdl_fonts.h"
#include "platform/sdl/sdl_info.h"
#include "platform/sdl/sdl_mixer.h"
#include "platform/sdl/sdl_music.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sdl/sdl_timer.h"
#include "platform/sdl/sdl_window.h"

namespace velkaron {

class SdlPlatform : public Platform {
 public:
  // Starts SDL's video and puts the devices together, each reporting to `report` (platform/
  // report.h); without a display to open a window on, that is a failure reported there.
  explicit SdlPlatform(const HostReport& report = HostReport::standardError());
  ~SdlPlatform() override;
  // After SDL's video has started: "" when there is a display, else why there is none.
  static const char* noDisplayReason();

  SdlGameWindow& gameWindow() { return *window_; }
  SdlInfoWindow& infoWindow() { return *info_; }
  SdlEffects& sdlEffects() { return *effects_; }
  SdlFonts& fonts() { return *fonts_; }
  // The sound device the effects and the music play through.
  SdlMixer& mixer() { return mixer_; }

  // The effect the settings screen plays at the effects' new level: the WAV file at `wavPath`
  // (a game's own effect), read when it plays; none without one.
  void useSample(const std::string& wavPath);

  const HostReport& report() const { return report_; }
  // Devices in place of the SDL backend's own.
  void useMusic(std::unique_ptr<MusicDevice> m);
  void useBoxes(std::unique_ptr<MessageBoxes> b);
  void useBrowser(std::unique_ptr<Browser> b);

 private:
  HostReport report_;
  std::unique_ptr<SdlFonts> fonts_;
  SdlMixer mixer_;
  SdlTimer timer_;
  std::unique_ptr<SdlGameWindow> window_;
  std::unique_ptr<SdlInfoWindow> info_;
  std::unique_ptr<MessageBoxes> boxes_;
  std::unique_ptr<SdlEffects> effects_;
  std::unique_ptr<MusicDevice> music_;
  std::unique_ptr<SdlText> text_;
  std::unique_ptr<Browser> browser_;
  int sampleBuffer_ = 0;  // the settings screen's effect, while it may still sound
};

}  // namespace velkaron
