/*
 * Shows nothing but logs "window shown"; pollEvent hands out the world's queued input, front
 * first.
 */
#include "platform/headless/headless_window.h"

namespace velkaron {

void HeadlessWindow::show(const WindowView& v) {
  (void)v;
  w_.events.push_back("window shown");
}

bool HeadlessWindow::pollEvent(InputEvent& ev) {
  if (w_.queue.empty()) return false;
  ev = w_.queue.front();
  w_.queue.pop_front();
  return true;
}

}  // namespace velkaron
