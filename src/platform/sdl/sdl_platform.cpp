#include "platform/sdl/sdl_platform.h"

#include <sys/stat.h>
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
#include "platform/sdl/sdl_signals.h"
#include "shell/game.h"
#include "shell/shell.h"

namespace velkaron {

namespace {

constexpr int kWidth = 600, kHeight = 510;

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
    if (::stat(p.c_str(), &st) == 0) return p;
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
    case SDLK_SPACE: return 32;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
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
  return "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); start the game "
         "from a desktop session";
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
  if (TTF_Init() != 0) std::fprintf(stderr, "VELKARON: no text rendering: %s\n", TTF_GetError());
  fontPath_ = findFont();
}

SdlPlatform::~SdlPlatform() {
  for (auto& [k, f] : fonts_) if (f) TTF_CloseFont(f);
  for (auto& t : labels_) if (t.tex) SDL_DestroyTexture(t.tex);
  if (command1_.tex) SDL_DestroyTexture(command1_.tex);
  if (panelOk_.tex) SDL_DestroyTexture(panelOk_.tex);
  if (pauseMark_) SDL_DestroyTexture(pauseMark_);
  closeInfoWindow();
  musicShutdown();
  for (auto& [k, c] : chunks_) Mix_FreeChunk(c);
  if (audioOpen_) Mix_CloseAudio();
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

void SdlPlatform::showWindow(Game& g) { openWindow(g.controls.caption.empty() ? "VELKARON" : g.controls.caption); }

void SdlPlatform::openWindow(const std::string& caption) {
  if (window_) return;
  window_ = SDL_CreateWindow(caption.c_str(),
                             SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight, SDL_WINDOW_SHOWN);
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
  field_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 600, 450);
  life_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 200, 30);
}

bool SdlPlatform::pollEvent(InputEvent& ev) {
  if (quitRequested()) {  // a termination request closes the game window
    ev = InputEvent{};
    ev.kind = InputEvent::Kind::CloseGame;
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
      case SDL_WINDOWEVENT:
        if (infoId != 0 && e.window.windowID == infoId && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          infoExposed_ = true;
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
        if (e.key.keysym.sym == SDLK_p || e.key.keysym.sym == SDLK_PAUSE) {
          // The pause key of the game window: a press toggles, the release and repeats do nothing.
          if (e.type == SDL_KEYUP || e.key.repeat || e.key.windowID != gameId) break;
          ev.kind = InputEvent::Kind::Pause;
          return true;
        }
        ev.kind = e.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        ev.key = keyCode(e.key.keysym.sym);
        ev.window = e.key.windowID == gameId ? 1 : 2;
        return true;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.windowID == gameId) {
          // The info button of the strip.
          if (command1Visible_ && e.button.x >= 350 && e.button.x < 450 && e.button.y >= 450 && e.button.y < 500) {
            ev.kind = InputEvent::Kind::Button;
            ev.window = 1;
            ev.button = "Command1";
            return true;
          }
          break;
        }
        if (infoId == 0 || e.button.windowID != infoId) break;
        // A press in the info window: the game tells a button from the page.
        ev.kind = InputEvent::Kind::MouseDown;
        ev.window = 2;
        ev.x = e.button.x;
        ev.y = e.button.y;
        return true;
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
  if (c.text == text && (c.tex || text.empty())) return;
  if (c.tex) SDL_DestroyTexture(c.tex);
  c.tex = textTexture(r, text, points, boldItalic, sdlColor(0));
  c.text = text;
  if (c.tex) SDL_QueryTexture(c.tex, nullptr, nullptr, &c.w, &c.h);
}

void SdlPlatform::drawLabel(SDL_Renderer* r, CachedText& c, const std::string& text, int x, int y, int w, int h,
                            bool framed, bool right) {
  if (framed) {
    // A sunken frame: dark on the top and left, light on the bottom and right.
    SDL_Color dark = sdlColor(8), light = sdlColor(15);
    SDL_SetRenderDrawColor(r, dark.r, dark.g, dark.b, 255);
    SDL_RenderDrawLine(r, x, y, x + w - 1, y);
    SDL_RenderDrawLine(r, x, y, x, y + h - 1);
    SDL_SetRenderDrawColor(r, light.r, light.g, light.b, 255);
    SDL_RenderDrawLine(r, x, y + h - 1, x + w - 1, y + h - 1);
    SDL_RenderDrawLine(r, x + w - 1, y, x + w - 1, y + h - 1);
  }
  updateText(r, c, text, 15.75, true);
  if (!c.tex) return;
  const int tx = right ? x + w - 4 - c.w : x + 2;
  SDL_Rect dst{tx, y + (h - c.h) / 2, c.w, c.h};
  SDL_Rect clip{x, y, w, h};
  SDL_RenderSetClipRect(r, &clip);
  SDL_RenderCopy(r, c.tex, nullptr, &dst);
  SDL_RenderSetClipRect(r, nullptr);
}

void SdlPlatform::drawButton(SDL_Renderer* r, CachedText& c, const std::string& text, int x, int y, int w, int h,
                             double points) {
  SDL_Color face = sdlColor(7), light = sdlColor(15), dark = sdlColor(8), black = sdlColor(0);
  SDL_Rect box{x, y, w, h};
  SDL_SetRenderDrawColor(r, face.r, face.g, face.b, 255);
  SDL_RenderFillRect(r, &box);
  SDL_SetRenderDrawColor(r, light.r, light.g, light.b, 255);
  SDL_RenderDrawLine(r, x, y, x + w - 2, y);
  SDL_RenderDrawLine(r, x, y, x, y + h - 2);
  SDL_SetRenderDrawColor(r, black.r, black.g, black.b, 255);
  SDL_RenderDrawLine(r, x, y + h - 1, x + w - 1, y + h - 1);
  SDL_RenderDrawLine(r, x + w - 1, y, x + w - 1, y + h - 1);
  SDL_SetRenderDrawColor(r, dark.r, dark.g, dark.b, 255);
  SDL_RenderDrawLine(r, x + 1, y + h - 2, x + w - 2, y + h - 2);
  SDL_RenderDrawLine(r, x + w - 2, y + 1, x + w - 2, y + h - 2);
  updateText(r, c, text, points, false);
  if (!c.tex) return;
  SDL_Rect dst{x + (w - c.w) / 2, y + (h - c.h) / 2, c.w, c.h};
  SDL_RenderCopy(r, c.tex, nullptr, &dst);
}

void SdlPlatform::present(const Game& g) {
  pumpMusic();
  if (!renderer_) return;
  const char* now = SDL_GetWindowTitle(window_);
  if (!g.controls.caption.empty() && g.controls.caption != now) SDL_SetWindowTitle(window_, g.controls.caption.c_str());
  command1Visible_ = g.controls.command1Visible;

  if (!g.Picture1.empty()) SDL_UpdateTexture(field_, nullptr, g.Picture1.row(0), g.Picture1.width() * 4);
  if (!g.Picture21.empty()) SDL_UpdateTexture(life_, nullptr, g.Picture21.row(0), g.Picture21.width() * 4);

  // Label1 score, Label2 "SCORE", Label3 "LIFE", Label4 best or final score, Label5 its caption.
  for (int k = 1; k <= 5; ++k) shownLabels_[k] = g.controls.label[k];
  pausedShown_ = g.paused;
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
  const SDL_Color back = sdlColor(7);
  SDL_SetRenderDrawColor(renderer_, back.r, back.g, back.b, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect fieldRect{0, 0, 600, 450};
  SDL_RenderCopy(renderer_, field_, nullptr, &fieldRect);
  SDL_Rect lifeRect{0, 480, 200, 30};
  SDL_RenderCopy(renderer_, life_, nullptr, &lifeRect);
  const auto& label = shownLabels_;
  drawLabel(renderer_, labels_[3], label[3], 0, 450, 150, 30, false, false);
  drawLabel(renderer_, labels_[5], label[5], 200, 450, 150, 30, false, false);
  drawLabel(renderer_, labels_[4], label[4], 200, 480, 150, 30, true, true);
  drawLabel(renderer_, labels_[2], label[2], 450, 450, 150, 30, false, false);
  drawLabel(renderer_, labels_[1], label[1], 450, 480, 150, 30, true, true);
  static const std::string kCommand1 = "お読みください";
  if (command1Visible_) drawButton(renderer_, command1_, kCommand1, 350, 450, 100, 50, 9);
  // Overlays come last, over the frame.
  drawOverlays();
}

void SdlPlatform::drawOverlays() {
  if (pausedShown_) drawPauseMark();
}

void SdlPlatform::drawPauseMark() {
  // A steady mark in the middle of the play field: white letters on a dark band.
  if (!pauseMark_) {
    pauseMark_ = textTexture(renderer_, "PAUSE", 27, true, SDL_Color{255, 255, 255, 255});
    if (pauseMark_) SDL_QueryTexture(pauseMark_, nullptr, nullptr, &pauseW_, &pauseH_);
  }
  const int bandH = std::max(pauseH_, 36) + 16;
  SDL_Rect band{0, 225 - bandH / 2, 600, bandH};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 176);
  SDL_RenderFillRect(renderer_, &band);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (!pauseMark_) {  // no font: a plain white frame still says the game holds
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_Rect frame{240, band.y + 8, 120, bandH - 16};
    SDL_RenderDrawRect(renderer_, &frame);
    return;
  }
  SDL_Rect dst{300 - pauseW_ / 2, 225 - pauseH_ / 2, pauseW_, pauseH_};
  SDL_RenderCopy(renderer_, pauseMark_, nullptr, &dst);
}

void SdlPlatform::pauseSound(bool paused) {
  soundPaused_ = paused;
  if (!audioOpen_) return;
  if (paused) {
    Mix_HaltChannel(-1);
    Mix_PauseMusic();
  } else {
    Mix_ResumeMusic();
  }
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
