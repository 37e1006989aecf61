// The fonts of the SDL backend, shared by the window's strip, the message panel and the text of
// the info window's pages: one Japanese Gothic font file, opened at each size asked for.
#pragma once
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>

#include "platform/report.h"

namespace velkaron {

class SdlFonts {
 public:
  SdlFonts();  // after TTF_Init
  ~SdlFonts() { closeAll(); }
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;
  // A font of the given size in points (bold and italic as asked), or null when none is installed.
  TTF_Font* font(double points, bool boldItalic);
  // Where the fonts' notes go (the standard error until the host gives its own).
  void setReport(const HostReport& report) { report_ = report; }
  // Closes every size opened (a new scale of the window: the old sizes are not shown any more).
  void closeAll();

 private:
  HostReport report_ = HostReport::standardError();
  std::string fontPath_;
  bool fontWarned_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace velkaron
