#include "platform/headless/headless_boxes.h"

namespace velkaron {

void HeadlessBoxes::show(const std::string& caption, const std::string& text) {
  w_.events.push_back("msgbox " + caption + "|" + text);
  if (w_.panels) w_.panelsUp.push_back(caption + "|" + text);
}

void HeadlessBoxes::panelFrame() {
  while (!w_.panelsUp.empty() && !w_.queue.empty()) {
    const InputEvent ev = w_.queue.front();
    w_.queue.pop_front();
    if (ev.kind == InputEvent::Kind::KeyDown && ev.key == kSpace) {
      w_.panelsUp.pop_front();
      w_.events.push_back("panel dismissed");
      break;  // the next panel, if any, from the next frame on
    } else if (ev.kind == InputEvent::Kind::KeyUp) {
      keptForGame_.push_back(ev);
    } else if (ev.kind == InputEvent::Kind::CloseGame) {
      w_.panelsUp.clear();  // dismissed, and the game closes after it
      keptForGame_.push_back(ev);
    }
  }
  if (!w_.panelsUp.empty()) return;
  w_.queue.insert(w_.queue.begin(), keptForGame_.begin(), keptForGame_.end());
  keptForGame_.clear();
}

}  // namespace velkaron
