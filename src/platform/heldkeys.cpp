/*
 * Merges key holds from several controls: each of the five game keys has a slot with the list of
 * controls holding it, and the key is down while that list is not empty.
 */
#include "platform/heldkeys.h"

#include <algorithm>

namespace velkaron {

namespace {

const int kKeys[5] = {32, 37, 38, 39, 40};  // the game's keys by their slots

}  // namespace

int HeldKeys::slot(int key) {
  switch (key) {
    case 32: return 0;
    case 37: return 1;
    case 38: return 2;
    case 39: return 3;
    case 40: return 4;
    default: return -1;
  }
}

bool HeldKeys::set(int64_t control, int key, bool down) {
  const int s = slot(key);
  if (s < 0) return false;
  auto& h = holders_[s];
  const auto it = std::find(h.begin(), h.end(), control);
  const bool wasHeld = !h.empty();
  if (down && it == h.end()) h.push_back(control);
  if (!down && it != h.end()) h.erase(it);
  // True only when the list turned empty or non-empty: with the keyboard and a pad holding 37, the
  // pad letting go returns false. A repeated press adds nothing.
  return wasHeld != !h.empty();
}

bool HeldKeys::held(int key) const {
  const int s = slot(key);
  return s >= 0 && !holders_[s].empty();
}

void HeldKeys::releasePad(int32_t padId, std::vector<int>& released) {
  for (int s = 0; s < 5; ++s) {
    auto& h = holders_[s];
    const bool wasHeld = !h.empty();
    // padControl gives the pad's controls as padId*256 + n, so they fall in the half-open range up
    // to the next id's first control; the first test keeps kKeyboard out of it.
    h.erase(std::remove_if(h.begin(), h.end(), [&](int64_t c) { return c != kKeyboard && c >= padControl(padId, 0) && c < padControl(padId + 1, 0); }),
            h.end());
    // Reported only when this pad held the key last.
    if (wasHeld && h.empty()) released.push_back(kKeys[s]);
  }
}

void HeldKeys::releaseAll(std::vector<int>& released) {
  for (int s = 0; s < 5; ++s) {
    if (!holders_[s].empty()) released.push_back(kKeys[s]);
    holders_[s].clear();
  }
}

}  // namespace velkaron
