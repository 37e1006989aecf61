// The info window in the page: a canvas over the game (velkaronInfo in velkaron-page.js).
#include <emscripten.h>

#include <deque>

#include "web/page_platform.h"

namespace velkaron {

namespace {

// Shows the canvas with the client's pixels (0x00RRGGBB, rows of `width`) and the caption.
EM_JS(void, pageShowInfo, (const char* caption, const uint32_t* pixels, int width, int height), {
  velkaronInfo.show(UTF8ToString(caption), HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height), width, height);
});
EM_JS(void, pageHideInfo, (), { velkaronInfo.hide(); });

// The presses the page delivered since the game last took its events.
std::deque<InputEvent>& pending() {
  static std::deque<InputEvent> events;
  return events;
}

}  // namespace

void PageInfo::present(const InfoView& v) {
  if (!v.shown) {
    if (shown_) pageHideInfo();
    shown_ = false;
    drawn_ = -1;
    return;
  }
  if (shown_ && v.version == drawn_) return;
  const Surface s = v.compose ? v.compose() : Surface(kInfoWidth, kInfoHeight, paletteColor(7));
  pageShowInfo(std::string(v.caption).c_str(), s.row(0), s.width(), s.height());
  shown_ = true;
  drawn_ = v.version;
}

bool PageInfo::nextEvent(InputEvent& ev) {
  while (!pending().empty()) {
    ev = pending().front();
    pending().pop_front();
    if (shown_) return true;
  }
  return false;
}

void PageInfo::press(int x, int y) {
  InputEvent ev;
  ev.kind = InputEvent::Kind::MouseDown;
  ev.window = 2;
  ev.x = x;
  ev.y = y;
  pending().push_back(ev);
}

void PageInfo::closePressed() {
  InputEvent ev;
  ev.kind = InputEvent::Kind::CloseInfo;
  ev.window = 2;
  pending().push_back(ev);
}

}  // namespace velkaron

// Called by the page (velkaron-page.js).
extern "C" {
EMSCRIPTEN_KEEPALIVE void velkaron_info_press(int x, int y) { velkaron::PageInfo::press(x, y); }
EMSCRIPTEN_KEEPALIVE void velkaron_info_close() { velkaron::PageInfo::closePressed(); }
}
