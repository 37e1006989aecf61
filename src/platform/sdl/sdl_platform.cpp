#include "platform/sdl/sdl_platform.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/readfile.h"

namespace velkaron {

const char* SdlPlatform::noDisplayReason() {
  // Without a display SDL falls back to a driver that draws nowhere; the game would run unseen.
  // Those drivers are fine when asked for by name (tests use the dummy one).
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return "cannot open a window: no video driver";
  const std::string name = driver;
  if (name != "offscreen" && name != "dummy") return "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && name == asked) return "";
  // Say which: nothing named, or a display named where none answers (a closed session's DISPLAY).
  std::string named;
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(var); value && value[0])
      named += (named.empty() ? "" : " or ") + std::string(var) + "=" + value;
  static std::string reason;
  reason = "no display to open the window on (" +
           (named.empty() ? std::string("DISPLAY and WAYLAND_DISPLAY are not set") : "no display answers at " + named) +
           "); start the game from a desktop session";
  return reason.c_str();
}

SdlPlatform::SdlPlatform(const HostReport& report) : report_(report) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0)
    report_.fail(std::string("VELKARON: cannot open a window, no display: ") + SDL_GetError());
  else if (const char* why = noDisplayReason(); *why) {
    const std::string line = std::string("VELKARON: ") + why;
    SDL_Quit();
    report_.fail(line);
  }
  // Game controllers are welcome but not needed: without them the keyboard plays.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    report_.print(std::string("VELKARON: no game controllers: ") + SDL_GetError());
  if (TTF_Init() != 0) report_.print(std::string("VELKARON: no text rendering: ") + TTF_GetError());
  // The devices of the game window, put together, each reporting to the host.
  fonts_ = std::make_unique<SdlFonts>();
  fonts_->setReport(report_);
  window_ = std::make_unique<SdlGameWindow>(*fonts_);
  window_->setReport(report_);
  info_ = std::make_unique<SdlInfoWindow>(*window_);
  window_->attachInfo(info_.get());
  effects_ = std::make_unique<SdlEffects>(mixer_);
  text_ = std::make_unique<SdlText>(*fonts_);
  timer = &timer_;
  window = window_.get();
  info = info_.get();
  effects = effects_.get();
  text = text_.get();
  useBoxes(std::make_unique<SdlBoxes>(*window_));
  auto sdlMusic = std::make_unique<SdlMusic>(mixer_);
  sdlMusic->setReport(report_);
  useMusic(std::move(sdlMusic));
  useBrowser(std::make_unique<SdlBrowser>());
  // The window's volume keys set the effects' and the music's levels.
  window_->setSoundLevels([this](int musicLevel, int effectsLevel) {
    if (music) music->setVolume(musicLevel);
    if (effects) effects->setVolume(effectsLevel);
  });
}

SdlPlatform::~SdlPlatform() {
  // In this order: the sound before its device closes, the windows' textures before their
  // renderers, the fonts before the font library.
  music_.reset();
  effects_.reset();  // the effects' buffers and the decoded sounds they share
  mixer_.close();
  boxes_.reset();
  info_.reset();
  window_.reset();
  text_.reset();
  fonts_.reset();
  TTF_Quit();
  SDL_Quit();
}

void SdlPlatform::useSample(const std::string& wavPath) {
  window_->setSample([this, wavPath] {
    if (sampleBuffer_) effects_->freeBuffer(sampleBuffer_);  // a new one cuts the last
    sampleBuffer_ = 0;
    std::vector<uint8_t> wav;
    std::string why;
    if (readWholeFile(wavPath, kMaxEffectBytes, wav, why) != ReadStatus::Ok) return;
    sampleBuffer_ = effects_->create(wav.data(), wav.size(), why);
    if (sampleBuffer_) effects_->play(sampleBuffer_);
  });
}

void SdlPlatform::useMusic(std::unique_ptr<MusicDevice> m) {
  music_ = std::move(m);
  music = music_.get();
  if (window_) window_->tellSoundLevels();  // at the player's volume
}

void SdlPlatform::useBoxes(std::unique_ptr<MessageBoxes> b) {
  boxes_ = std::move(b);
  boxes = boxes_.get();
}

void SdlPlatform::useBrowser(std::unique_ptr<Browser> b) {
  browser_ = std::move(b);
  browser = browser_.get();
}

}  // namespace velkaron
