/*
 * Finds one font file when constructed and opens it lazily at each size and style asked for. The
 * VELKARON_FONT variable comes first, then a fixed list of candidates checked for existence. Each
 * open is cached under its size in hundredths of a point and its style, until closeAll closes them
 * all. A size that failed to open is cached as null, so it is not retried, and each failure notice
 * is printed at most once.
 */
#include "platform/sdl/sdl_fonts.h"

#include "platform/posixio.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/hostos.h"

namespace velkaron {

namespace {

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
  // The first existing path wins, so the candidates are in order of preference; none found leaves
  // fontPath_ empty, and font() then always returns null.
  for (const std::string& p : candidates) {
    struct stat st {};
    if (hostStat(p, &st) == 0) return p;
  }
  return {};
}

}  // namespace

SdlFonts::SdlFonts() : fontPath_(findFont()) {}

TTF_Font* SdlFonts::font(double points, bool boldItalic) {
  if (fontPath_.empty()) {
    if (!fontWarned_) {
      report_.print("VELKARON: no Japanese Gothic font found; install fonts-ipafont-gothic "
                    "(or set VELKARON_FONT to a .ttf file). Texts are left out.");
      fontWarned_ = true;
    }
    return nullptr;
  }
  // The cache key keeps two decimals while the opened size is rounded to whole points: 10.5 gives
  // key 1050 but opens at 11, and 10.4 opens at 10 under a different key.
  const int key = static_cast<int>(std::lround(points * 100));
  auto it = fonts_.find({key, boldItalic});
  if (it != fonts_.end()) return it->second;
  // Sizes are in points at 96 dots per inch, as on the desktop the layout was made for.
  TTF_Font* f = TTF_OpenFontDPI(fontPath_.c_str(), static_cast<int>(std::lround(points)), 96, 96);
  if (f && boldItalic) TTF_SetFontStyle(f, TTF_STYLE_BOLD | TTF_STYLE_ITALIC);
  if (!f && !fontWarned_) {
    report_.print("VELKARON: cannot open the font " + fontPath_ + ": " + TTF_GetError());
    fontWarned_ = true;
  }
  // A null from a failed open is stored too, so the next call with this size returns it from the
  // cache.
  fonts_[{key, boldItalic}] = f;
  return f;
}

void SdlFonts::closeAll() {
  for (auto& [k, f] : fonts_) if (f) TTF_CloseFont(f);
  fonts_.clear();
}

}  // namespace velkaron
