#include "web/page_platform.h"

namespace velkaron {

PagePlatform::PagePlatform(const HostReport& report) : SdlPlatform(report) {
  // The game draws on the CPU: SDL's software renderer shows it faster than WebGL does.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  pageWindow_ = std::make_unique<PageGameWindow>(gameWindow(), pageInfo_);
  window = pageWindow_.get();
  info = &pageInfo_;
  useBoxes(std::make_unique<PageBoxes>(gameWindow(), *pageWindow_));
  useBrowser(std::make_unique<PageBrowser>());
}

}  // namespace velkaron
