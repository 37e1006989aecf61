// The web browser of the page: the address opens in a new tab. Browsers allow that right after a
// key press or a click, which is when the game asks; a tab the browser blocked is said so, and
// the game's message names the address.
#include <emscripten.h>

#include "web/page_platform.h"

namespace velkaron {

namespace {

// 1 when the tab opened (the new page gets no hold on this one), 0 when it was blocked.
EM_JS(int, pageOpenTab, (const char* url), {
  var tab = window.open(UTF8ToString(url), '_blank');
  if (!tab) return 0;
  tab.opener = null;
  return 1;
});

}  // namespace

bool PageBrowser::open(const std::string& url, std::string& error) {
  if (pageOpenTab(url.c_str())) return true;
  error = "the browser blocked the new tab";
  return false;
}

}  // namespace velkaron
