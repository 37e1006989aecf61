// The fonts of the SDL backend, shared by the window's strip, the message panel and the text of
// the info window's pages: one Japanese Gothic font file, opened at each size asked for.
#pragma once
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

namespace velkaron {

class SdlFonts {
 public:
  SdlFonts();  // after TTF_Init
  ~SdlFonts() { closeAll(); }
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;
  // A font of the given size in points (bold and italic as asked), or null when none is installed.
  TTF_Font* font(double points, bool boldItalic);
  // Closes every size opened (a new scale of the window: the old sizes are not shown any more).
  void closeAll();

 private:
  std::string fontPath_;
  bool fontWarned_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace velkaron
