#include "platform/sdl/sdl_platform.h"

#include "platform/posixio.h"
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/bmp.h"
#include "platform/hostos.h"
#include "platform/sdl/sdl_music.h"
#include "platform/sdl/sdl_signals.h"
#include "app/gameoptions.h"
#include "platform/heldkeys.h"

namespace velkaron {

namespace {

constexpr int kWidth = kClientWidth, kHeight = kClientHeight;

SDL_Color sdlColor(int index) {
  const uint32_t c = paletteColor(index);
  return SDL_Color{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255};
}

std::string findFont() {
  if (const char* env = std::getenv("VELKARON_FONT")) return env;
#ifdef _WIN32
  // Windows: the font travels with the program, in the folder fonts beside it.
  const std::string candidates[] = {programFolder() + "\\fonts\\ipagp.ttf"};
#else
  const std::string candidates[] = {
      "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf",
      "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf",
      "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
  };
#endif
  for (const std::string& p : candidates) {
    struct stat st {};
    if (hostStat(p, &st) == 0) return p;
  }
  return {};
}

#ifndef _WIN32
bool onPath(const char* program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string all = path;
  size_t start = 0;
  while (start <= all.size()) {
    const size_t end = all.find(':', start);
    std::string dir = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (dir.empty()) dir = ".";
    const std::string full = dir + "/" + program;
    if (::access(full.c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}
#endif

int keyCode(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_SPACE: return kSpace;
    case SDLK_LEFT: return kLeft;
    case SDLK_UP: return kUp;
    case SDLK_RIGHT: return kRight;
    case SDLK_DOWN: return kDown;
    default: return 0;
  }
}

}  // namespace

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

SdlPlatform::SdlPlatform() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "VELKARON: cannot open a window, no display: %s\n", SDL_GetError());
    std::exit(1);
  }
  if (const char* why = noDisplayReason(); *why) {
    std::fprintf(stderr, "VELKARON: %s\n", why);
    SDL_Quit();
    std::exit(1);
  }
  // Game controllers are welcome but not needed: without them the keyboard plays.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    std::fprintf(stderr, "VELKARON: no game controllers: %s\n", SDL_GetError());
  if (TTF_Init() != 0) std::fprintf(stderr, "VELKARON: no text rendering: %s\n", TTF_GetError());
  fontPath_ = findFont();
  useMusic(std::make_unique<SdlMusic>(mixer_));
}

void SdlPlatform::useMusic(std::unique_ptr<MusicDevice> m) {
  music_ = std::move(m);
  music = music_.get();
}

SdlPlatform::~SdlPlatform() {
  for (auto& [k, f] : fonts_) if (f) TTF_CloseFont(f);
  for (auto& t : labels_) if (t.tex) SDL_DestroyTexture(t.tex);
  if (command1_.tex) SDL_DestroyTexture(command1_.tex);
  if (panelOk_.tex) SDL_DestroyTexture(panelOk_.tex);
  if (pauseMark_) SDL_DestroyTexture(pauseMark_);
  closeInfoWindow();
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
  music_.reset();
  effectTerminate();  // the effects' buffers and the decoded sounds they share
  mixer_.close();
  if (strip_) SDL_DestroyTexture(strip_);
  if (field_) SDL_DestroyTexture(field_);
  if (life_) SDL_DestroyTexture(life_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  TTF_Quit();
  SDL_Quit();
}

TTF_Font* SdlPlatform::font(double points, bool boldItalic) {
  if (fontPath_.empty()) {
    if (!fontWarned_) {
      std::fprintf(stderr, "VELKARON: no Japanese Gothic font found; install fonts-ipafont-gothic "
                           "(or set VELKARON_FONT to a .ttf file). Texts are left out.\n");
      fontWarned_ = true;
    }
    return nullptr;
  }
  const int key = static_cast<int>(std::lround(points * 100));
  auto it = fonts_.find({key, boldItalic});
  if (it != fonts_.end()) return it->second;
  // Sizes are in points at 96 dots per inch, as on the desktop the layout was made for.
  TTF_Font* f = TTF_OpenFontDPI(fontPath_.c_str(), static_cast<int>(std::lround(points)), 96, 96);
  if (f && boldItalic) TTF_SetFontStyle(f, TTF_STYLE_BOLD | TTF_STYLE_ITALIC);
  if (!f && !fontWarned_) {
    std::fprintf(stderr, "VELKARON: cannot open the font %s: %s\n", fontPath_.c_str(), TTF_GetError());
    fontWarned_ = true;
  }
  fonts_[{key, boldItalic}] = f;
  return f;
}

void SdlPlatform::configureWindow(const WindowSettings& s, bool scaleGiven) {
  window_settings_ = s;
  scaleGiven_ = scaleGiven;
}

double SdlPlatform::pixelsPerPoint(SDL_Window* w, SDL_Renderer* r) {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  if (!r || SDL_GetRendererOutputSize(r, &pw, &ph) != 0 || ww <= 0 || pw <= 0) return 1;
  return static_cast<double>(pw) / ww;
}

void SdlPlatform::showWindow(const WindowView& v) { openWindow(v.caption.empty() ? "VELKARON" : std::string(v.caption)); }

void SdlPlatform::openWindow(const std::string& caption) {
  if (window_) return;
  // The window's scale: asked for, kept from the last time, or the desktop's own (a display of
  // 192 dots per inch gets twice the size, so the game looks as large as on one of 96); unless
  // asked for, no larger than the screen.
  int scale = window_settings_.scale;
  const bool chosen = scale > 0;
  float dpi = 0;
  if (!chosen) scale = SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0 ? int(std::lround(dpi / 96)) : 1;
  SDL_Rect usable{};
  if (!scaleGiven_ && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
    scale = std::min(scale, std::min(usable.w / kWidth, usable.h / kHeight));
  scale = std::clamp(scale, 1, kMaxScale);
  window_ = SDL_CreateWindow(caption.c_str(),
                             SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale, kHeight * scale,
                             SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    std::fprintf(stderr, "VELKARON: cannot open the window: %s\n", SDL_GetError());
    std::exit(1);
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    std::fprintf(stderr, "VELKARON: cannot draw in the window: %s\n", SDL_GetError());
    std::exit(1);
  }
  SDL_SetWindowMinimumSize(window_, kWidth / 2, kHeight / 2);
  // A display that counts in points (high DPI on Wayland or macOS) already doubles the pixels:
  // the desktop's scale is then counted in its points.
  const double density = pixelsPerPoint(window_, renderer_);
  if (!chosen && density > 1.01) {
    const int apparent = std::max(1, int(std::lround(scale / density)));
    if (apparent != scale) SDL_SetWindowSize(window_, kWidth * apparent, kHeight * apparent);
    scale = apparent;
  }
  window_settings_.scale = scale;  // what the window got
  const ControlPlace &field = placeOf(Control::Field), &life = placeOf(Control::LifeBar);
  field_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, field.w, field.h);
  life_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, life.w, life.h);
  applyScaleMode();
  if (window_settings_.fullscreen) {
    window_settings_.fullscreen = false;
    setFullscreen(true);
  }
}

void SdlPlatform::padKey(int64_t control, int key, bool down) {
  if (!held_.set(control, key, down)) return;
  InputEvent ev;
  ev.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
  ev.key = key;
  ev.window = 1;
  pending_.push_back(ev);
}

void SdlPlatform::padEvent(const SDL_Event& e) {
  // A pad is the arrow keys (D-pad, left stick beyond its dead zone) and Space (A, B, X, Y);
  // Start is the pause key. Pads come and go while the game runs.
  constexpr int kDeadZone = 8000;  // of 32767: a stick at rest never moves the ship
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
      if (!c) break;
      const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
      if (pads_.count(id)) SDL_GameControllerClose(c);  // already open (announced twice)
      else pads_[id] = c;
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      const auto it = pads_.find(e.cdevice.which);
      if (it == pads_.end()) break;
      SDL_GameControllerClose(it->second);
      pads_.erase(it);
      std::vector<int> released;
      held_.releasePad(e.cdevice.which, released);
      for (int key : released) {
        InputEvent ev;
        ev.kind = InputEvent::Kind::KeyUp;
        ev.key = key;
        pending_.push_back(ev);
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      int key = 0;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_Y: key = kSpace; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: key = kLeft; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: key = kUp; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: key = kRight; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: key = kDown; break;
        case SDL_CONTROLLER_BUTTON_START:
          if (down) {
            InputEvent ev;
            ev.kind = InputEvent::Kind::Pause;
            pending_.push_back(ev);
          }
          return;
        default: return;
      }
      padKey(HeldKeys::padControl(e.cbutton.which, e.cbutton.button), key, down);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const int v = e.caxis.value;
      const int64_t control = HeldKeys::padControl(e.caxis.which, 100 + e.caxis.axis);
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        padKey(control, kLeft, v < -kDeadZone);
        padKey(control, kRight, v > kDeadZone);
      } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        padKey(control, kUp, v < -kDeadZone);
        padKey(control, kDown, v > kDeadZone);
      }
      break;
    }
    default:
      break;
  }
}

void SdlPlatform::setFullscreen(bool on) {
  if (!window_ || on == window_settings_.fullscreen) return;
  // The desktop's resolution, letterboxed; leaving it gives the window back its size.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    std::fprintf(stderr, "VELKARON: cannot switch to %s: %s\n", on ? "fullscreen" : "a window", SDL_GetError());
    return;
  }
  window_settings_.fullscreen = on;
}

void SdlPlatform::setSmooth(bool on) {
  window_settings_.smooth = on;
  applyScaleMode();
}

void SdlPlatform::applyScaleMode() {
  stripAllChanged();  // the life bar is scaled the new way
  const SDL_ScaleMode mode = window_settings_.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
  for (SDL_Texture* t : {field_, life_, infoTexture_})
    if (t) SDL_SetTextureScaleMode(t, mode);
}

SDL_Rect SdlPlatform::rect(int x, int y, int w, int h) const {
  SDL_Rect r;
  vp_.map(x, y, w, h, r.x, r.y, r.w, r.h);
  r.x -= origin_.x;
  r.y -= origin_.y;
  return r;
}

void SdlPlatform::fillRect(SDL_Color c, int x, int y, int w, int h) {
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  const SDL_Rect r = rect(x, y, w, h);
  SDL_RenderFillRect(renderer_, &r);
}

void SdlPlatform::dropTextsOnNewScale(double scale) {
  if (scale == textScale_) return;
  textScale_ = scale;
  // The strip's texts are drawn again from the font at the new size; fonts of sizes no longer
  // shown are closed, so resizing a smooth window does not pile them up.
  for (auto& t : labels_) {
    if (t.tex) SDL_DestroyTexture(t.tex);
    t = CachedText{};
  }
  if (command1_.tex) SDL_DestroyTexture(command1_.tex);
  command1_ = CachedText{};
  if (pauseMark_) SDL_DestroyTexture(pauseMark_);
  pauseMark_ = nullptr;
  for (auto& [k, f] : fonts_) if (f) TTF_CloseFont(f);
  fonts_.clear();
}

bool SdlPlatform::pollEvent(InputEvent& ev) {
  if (quitRequested()) {  // a termination request closes the game window
    ev = InputEvent{};
    ev.kind = InputEvent::Kind::CloseGame;
    return true;
  }
  if (!pending_.empty()) {  // more than one key from one pad event
    ev = pending_.front();
    pending_.pop_front();
    return true;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ev = InputEvent{};
    const Uint32 gameId = window_ ? SDL_GetWindowID(window_) : 0;
    const Uint32 infoId = infoWindowId();
    switch (e.type) {
      case SDL_QUIT:
        ev.kind = InputEvent::Kind::CloseGame;
        return true;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        stripAllChanged();  // the driver lost what was drawn into textures
        break;
      case SDL_WINDOWEVENT:
        if (infoId != 0 && e.window.windowID == infoId &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
          infoExposed_ = true;
          break;
        }
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && e.window.windowID == gameId &&
            !(SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN)) {
          // The player resized the window: the whole multiple it holds is the scale kept.
          const int scale = std::clamp(std::min(e.window.data1 / kWidth, e.window.data2 / kHeight), 1, kMaxScale);
          if (scale != window_settings_.scale) {
            window_settings_.scale = scale;
            changed_.scale = true;
          }
          break;
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && e.window.windowID == gameId) {
          ev.kind = InputEvent::Kind::FocusLost;
          return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          ev.kind = e.window.windowID == gameId ? InputEvent::Kind::CloseGame : InputEvent::Kind::CloseInfo;
          ev.window = e.window.windowID == gameId ? 1 : 2;
          return true;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.type == SDL_KEYDOWN && e.key.windowID == gameId &&
            (e.key.keysym.sym == SDLK_F11 || e.key.keysym.sym == SDLK_F10 ||
             ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT)))) {
          // The window's own keys: F11 or Alt+Enter fullscreen, F10 smooth scaling.
          if (e.key.repeat) break;
          if (e.key.keysym.sym == SDLK_F10) {
            setSmooth(!window_settings_.smooth);
            changed_.smooth = true;
          } else {
            setFullscreen(!window_settings_.fullscreen);
            changed_.fullscreen = true;
          }
          break;
        }
        if (e.key.keysym.sym == SDLK_p || e.key.keysym.sym == SDLK_PAUSE) {
          // The pause key of the game window: a press toggles, the release and repeats do nothing.
          if (e.type == SDL_KEYUP || e.key.repeat || e.key.windowID != gameId) break;
          ev.kind = InputEvent::Kind::Pause;
          return true;
        }
        ev.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        ev.key = keyCode(e.key.keysym.sym);
        ev.window = e.key.windowID == gameId ? 1 : 2;
        // The game's keys in the game window are shared with the pads: a press or release the
        // pads make no difference to is not heard (the keyboard's repeats still are).
        if (ev.window == 1 && ev.key != 0 && !e.key.repeat && !held_.set(HeldKeys::kKeyboard, ev.key, e.type == SDL_KEYDOWN))
          break;
        return true;
      case SDL_CONTROLLERDEVICEADDED:
      case SDL_CONTROLLERDEVICEREMOVED:
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
      case SDL_CONTROLLERAXISMOTION:
        padEvent(e);
        if (!pending_.empty()) {
          ev = pending_.front();
          pending_.pop_front();
          return true;
        }
        break;
      case SDL_MOUSEBUTTONDOWN: {
        // Presses are taken back to the unscaled client, where the game places its controls.
        int cx = 0, cy = 0;
        if (e.button.windowID == gameId) {
          if (!pressToClient(vp_, pixelsPerPoint(window_, renderer_), e.button.x, e.button.y, cx, cy)) break;
          // The info button of the strip.
          const ControlPlace& b = placeOf(Control::Command1);
          if (command1Visible_ && cx >= b.x && cx < b.x + b.w && cy >= b.y && cy < b.y + b.h) {
            ev.kind = InputEvent::Kind::Button;
            ev.window = 1;
            ev.button = "Command1";
            return true;
          }
          break;
        }
        if (infoId == 0 || e.button.windowID != infoId) break;
        if (!pressToClient(infoVp_, pixelsPerPoint(info_, infoRenderer_), e.button.x, e.button.y, cx, cy)) break;
        // A press in the info window: the game tells a button from the page.
        ev.kind = InputEvent::Kind::MouseDown;
        ev.window = 2;
        ev.x = cx;
        ev.y = cy;
        return true;
      }
      default:
        break;
    }
  }
  return false;
}

SDL_Texture* SdlPlatform::textTexture(SDL_Renderer* r, const std::string& text, double points, bool boldItalic,
                                      SDL_Color c) {
  TTF_Font* f = font(points, boldItalic);
  if (!f || text.empty()) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), c);
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  return t;
}

void SdlPlatform::updateText(SDL_Renderer* r, CachedText& c, const std::string& text, double points,
                             bool boldItalic) {
  if (c.text == text && c.points == points && (c.tex || text.empty())) return;
  if (c.tex) SDL_DestroyTexture(c.tex);
  c.tex = textTexture(r, text, points, boldItalic, sdlColor(0));
  c.text = text;
  c.points = points;
  if (c.tex) SDL_QueryTexture(c.tex, nullptr, nullptr, &c.w, &c.h);
}

void SdlPlatform::drawLabel(SDL_Renderer* r, CachedText& c, const std::string& text, int x, int y, int w, int h,
                            bool framed, bool right) {
  // In client coordinates; lines one client pixel thick at every scale.
  if (framed) {
    // A sunken frame: dark on the top and left, light on the bottom and right.
    const SDL_Color dark = sdlColor(8), light = sdlColor(15);
    fillRect(dark, x, y, w, 1);
    fillRect(dark, x, y, 1, h);
    fillRect(light, x, y + h - 1, w, 1);
    fillRect(light, x + w - 1, y, 1, h);
  }
  updateText(r, c, text, 15.75 * vp_.scale, true);
  if (!c.tex) return;
  const SDL_Rect box = rect(x, y, w, h);
  const int tx = right ? box.x + box.w - int(std::lround(4 * vp_.scale)) - c.w : box.x + int(std::lround(2 * vp_.scale));
  SDL_Rect dst{tx, box.y + (box.h - c.h) / 2, c.w, c.h};
  // The text stays in its box, and in the part of the strip being drawn again.
  SDL_Rect clip = box;
  const bool part = stripClip_.w > 0;
  if (part && !SDL_IntersectRect(&box, &stripClip_, &clip)) return;
  SDL_RenderSetClipRect(r, &clip);
  SDL_RenderCopy(r, c.tex, nullptr, &dst);
  SDL_RenderSetClipRect(r, part ? &stripClip_ : nullptr);
}

int SdlPlatform::lineWidth() const { return std::max(1, static_cast<int>(std::lround(vp_.scale))); }

void SdlPlatform::drawButton(SDL_Renderer* r, CachedText& c, const std::string& text, int x, int y, int w, int h,
                             double points, int line) {
  // In window pixels, with edges `line` pixels wide: a raised face.
  const SDL_Color face = sdlColor(7), light = sdlColor(15), dark = sdlColor(8), black = sdlColor(0);
  auto box = [&](SDL_Color col, int bx, int by, int bw, int bh) {
    SDL_SetRenderDrawColor(r, col.r, col.g, col.b, 255);
    const SDL_Rect b{bx, by, bw, bh};
    SDL_RenderFillRect(r, &b);
  };
  const int t = line;
  box(face, x, y, w, h);
  box(light, x, y, w - t, t);
  box(light, x, y, t, h - t);
  box(black, x, y + h - t, w, t);
  box(black, x + w - t, y, t, h);
  box(dark, x + t, y + h - 2 * t, w - 2 * t, t);
  box(dark, x + w - 2 * t, y + t, t, h - 2 * t);
  updateText(r, c, text, points, false);
  if (!c.tex) return;
  SDL_Rect dst{x + (w - c.w) / 2, y + (h - c.h) / 2, c.w, c.h};
  SDL_RenderCopy(r, c.tex, nullptr, &dst);
}

void SdlPlatform::present(const WindowView& v) {
  music->frame();
  if (!renderer_) return;
  const char* now = SDL_GetWindowTitle(window_);
  if (!v.caption.empty() && v.caption != now) SDL_SetWindowTitle(window_, std::string(v.caption).c_str());
  // The strip is drawn again only when something in it changed.
  if (v.command1Visible != command1Visible_) stripAllChanged();
  command1Visible_ = v.command1Visible;
  if (v.command1Text != shownCommand1_) {
    shownCommand1_.assign(v.command1Text);
    stripAllChanged();
  }

  if (v.field && !v.field->empty()) SDL_UpdateTexture(field_, nullptr, v.field->row(0), v.field->width() * 4);
  if (v.lifeBar && !v.lifeBar->empty()) {
    const size_t n = size_t(v.lifeBar->width()) * v.lifeBar->height();
    const uint32_t* px = v.lifeBar->row(0);
    if (lifeShown_.size() != n || !std::equal(px, px + n, lifeShown_.begin())) {
      lifeShown_.assign(px, px + n);
      SDL_UpdateTexture(life_, nullptr, px, v.lifeBar->width() * 4);
      stripChanged(Control::LifeBar);
    }
  }

  for (int k = 1; k <= 5; ++k)
    if (v.label[k] != shownLabels_[k]) {
      shownLabels_[k].assign(v.label[k]);
      stripChanged(labelControl(k));
    }
  pausedShown_ = v.paused;
  framePresented_ = true;
  composeFrame();
  SDL_RenderPresent(renderer_);
}

void SdlPlatform::composeFrame() {
  if (!framePresented_) {  // nothing shown yet: the empty client area
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    return;
  }
  // The client, scaled to fit the window with black borders around it; everything below is
  // placed in the client's own coordinates through rect().
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const Viewport before = vp_;
  vp_ = fitClient(outW, outH, kWidth, kHeight, window_settings_.smooth);
  if (!(vp_ == before)) stripAllChanged();
  dropTextsOnNewScale(vp_.scale);
  // The strip under the play field (ground, life bar, labels, button) changes seldom: it is
  // drawn into a picture of its own when it changes, and every frame copies that picture and
  // the play field, as many passes over the window as a bare frame needs. Without such a
  // picture (a renderer that cannot draw into textures) the strip is drawn every frame.
  static_assert(placeOf(Control::Field).x == 0 && placeOf(Control::Field).y == 0 &&
                    placeOf(Control::Field).w == kWidth,
                "the strip is the client below the play field");
  const ControlPlace& f = placeOf(Control::Field);
  const SDL_Rect field = rect(f.x, f.y, f.w, f.h);
  const SDL_Rect client = rect(0, 0, kWidth, kHeight);
  const SDL_Rect below{client.x, field.y + field.h, client.w, client.y + client.h - (field.y + field.h)};
  const bool cached = !drawStripDirectly_ && below.w > 0 && below.h > 0 && stripPicture(below);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (cached) SDL_RenderCopy(renderer_, strip_, nullptr, &below);
  else drawStrip();
  SDL_RenderCopy(renderer_, field_, nullptr, &field);
  // Overlays come last, over the scaled frame.
  drawOverlays();
}

void SdlPlatform::stripChanged(const SDL_Rect& box) {
  if (stripPart_.w == 0) stripPart_ = box;
  else SDL_UnionRect(&stripPart_, &box, &stripPart_);
}

void SdlPlatform::stripChanged(Control part) {
  const ControlPlace& p = placeOf(part);
  stripChanged(SDL_Rect{p.x, p.y, p.w, p.h});
}

bool SdlPlatform::stripPicture(const SDL_Rect& below) {
  if (stripFailed_) return false;
  int w = 0, h = 0;
  if (strip_ && (SDL_QueryTexture(strip_, nullptr, nullptr, &w, &h) != 0 || w != below.w || h != below.h)) {
    SDL_DestroyTexture(strip_);
    strip_ = nullptr;
  }
  if (!strip_) {
    strip_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, below.w, below.h);
    if (!strip_) {
      stripFailed_ = true;
      return false;
    }
    SDL_SetTextureBlendMode(strip_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(strip_, SDL_ScaleModeNearest);  // copied pixel for pixel
    stripAllChanged();
  }
  if (stripPart_.w == 0) return true;
  if (SDL_SetRenderTarget(renderer_, strip_) != 0) {
    SDL_DestroyTexture(strip_);
    strip_ = nullptr;
    stripFailed_ = true;
    return false;
  }
  // Drawn where it lies in the window, moved by the strip's corner into its own picture.
  origin_ = SDL_Point{below.x, below.y};
  // The whole strip is drawn as always, but only the pixels of the part that changed (the score,
  // mostly), and one client pixel round it for rounding at any scale, are written.
  stripClip_ = rect(stripPart_.x - 1, stripPart_.y - 1, stripPart_.w + 2, stripPart_.h + 2);
  SDL_RenderSetClipRect(renderer_, &stripClip_);
  drawStrip();
  stripClip_ = SDL_Rect{0, 0, 0, 0};
  SDL_RenderSetClipRect(renderer_, nullptr);
  origin_ = SDL_Point{0, 0};
  SDL_SetRenderTarget(renderer_, nullptr);
  stripPart_ = SDL_Rect{0, 0, 0, 0};
  return true;
}

void SdlPlatform::drawStrip() {
  // The button-face ground under the whole client, then every part but the play field.
  fillRect(sdlColor(7), 0, 0, kWidth, kHeight);
  for (const ControlPlace& p : kWindowLayout) {
    const SDL_Rect r = rect(p.x, p.y, p.w, p.h);
    switch (p.control) {
      case Control::Field:
        break;
      case Control::LifeBar:
        SDL_RenderCopy(renderer_, life_, nullptr, &r);
        break;
      case Control::Command1:
        if (command1Visible_)
          drawButton(renderer_, command1_, shownCommand1_, r.x, r.y, r.w, r.h, 9 * vp_.scale, lineWidth());
        break;
      default: {
        const int k = labelNumber(p.control);
        drawLabel(renderer_, labels_[k], shownLabels_[k], p.x, p.y, p.w, p.h, p.framed, p.right);
        break;
      }
    }
  }
}

void SdlPlatform::drawOverlays() {
  if (pausedShown_) drawPauseMark();
}

void SdlPlatform::drawPauseMark() {
  // A steady mark in the middle of the play field: white letters on a dark band, drawn from the
  // font at the window's scale.
  if (!pauseMark_) {
    pauseMark_ = textTexture(renderer_, "PAUSE", 27 * vp_.scale, true, SDL_Color{255, 255, 255, 255});
    if (pauseMark_) SDL_QueryTexture(pauseMark_, nullptr, nullptr, &pauseW_, &pauseH_);
  }
  const SDL_Rect band = rect(0, 225 - 30, 600, 60);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 176);
  SDL_RenderFillRect(renderer_, &band);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (!pauseMark_) {  // no font: a plain white frame still says the game holds
    const SDL_Color white{255, 255, 255, 255};
    fillRect(white, 240, 205, 120, 2);
    fillRect(white, 240, 243, 120, 2);
    return;
  }
  SDL_Rect dst{band.x + (band.w - pauseW_) / 2, band.y + (band.h - pauseH_) / 2, pauseW_, pauseH_};
  SDL_RenderCopy(renderer_, pauseMark_, nullptr, &dst);
}

void SdlPlatform::pauseSound(bool paused) {
  if (paused && mixer_.isOpen()) Mix_HaltChannel(-1);
  music->pause(paused);
}

void SdlPlatform::messageBox(const std::string& caption, const std::string& text) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
  if (quitRequested()) return;
  if (showSystemBox(caption, text) == 0) return;
  if (quitRequested()) return;  // the box was ended by a termination request
  std::fprintf(stderr, "VELKARON: no message box (%s); the message is shown in the game window\n", SDL_GetError());
  showMessagePanel(caption, text);
}

int SdlPlatform::showSystemBox(const std::string& caption, const std::string& text) {
  if (const char* where = std::getenv("VELKARON_MESSAGEBOX"); where && std::string(where) == "window") {
    SDL_SetError("VELKARON_MESSAGEBOX=window");
    return -1;
  }
  beginSystemBox();
  const int shown = SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_WARNING, caption.c_str(), text.c_str(), window_);
  endSystemBox();
  return shown;
}

bool SdlPlatform::openUrl(const std::string& url, std::string& error) {
#ifndef _WIN32
  // SDL starts xdg-open without a shell and cannot tell whether it worked; look for it first.
  // (On Windows SDL asks the shell, which opens the player's browser.)
  if (!onPath("xdg-open")) {
    error = "xdg-open was not found: install xdg-utils and a web browser";
    return false;
  }
#endif
  if (SDL_OpenURL(url.c_str()) != 0) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

void SdlPlatform::drawText(Surface& dst, int x, int y, const std::string& utf8, double points, int color) {
  TTF_Font* f = font(points, false);
  if (!f || utf8.empty()) return;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), sdlColor(color));
  if (!s) return;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!c) return;
  SDL_LockSurface(c);
  // Blend the antialiased text over the surface.
  for (int row = 0; row < c->h; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= dst.height()) continue;
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(c->pixels) + row * c->pitch);
    for (int col = 0; col < c->w; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= dst.width()) continue;
      const uint32_t p = src[col];
      const uint32_t alpha = p >> 24;
      if (alpha == 0) continue;
      const uint32_t under = dst.pixel(tx, ty);
      uint32_t out = 0;
      for (int sh = 0; sh <= 16; sh += 8) {
        const uint32_t fg = (p >> sh) & 0xFF, bg = (under >> sh) & 0xFF;
        out |= ((fg * alpha + bg * (255 - alpha)) / 255) << sh;
      }
      dst.setPixel(tx, ty, out);
    }
  }
  SDL_UnlockSurface(c);
  SDL_FreeSurface(c);
}

}  // namespace velkaron
