/*
 * Gives HeadlessPlatform its calls on the shared world state. The window and message boxes only
 * add lines to the event log, input comes from the front of the queue, and sound calls check the
 * WAV bytes and hand out counting handles, keeping the live ones in lists. Opening an address is
 * logged or refused according to browserWorks.
 */
#include "platform/headless.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/readfile.h"

namespace velkaron {

void HeadlessPlatform::showWindow(const WindowView& v) {
  (void)v;
  log("window shown");
}

bool HeadlessPlatform::pollEvent(InputEvent& ev) {
  if (queue.empty()) return false;
  ev = queue.front();
  queue.pop_front();
  return true;
}

void HeadlessPlatform::messageBox(const std::string& caption, const std::string& text) {
  log("msgbox " + caption + "|" + text);
}

// The device handle is 1 on success; 0, with a reason, when soundDevice is false.
int HeadlessPlatform::effectInit(std::string& error) {
  if (!soundDevice) {
    error = "no sound device";
    return 0;
  }
  return 1;
}

int HeadlessPlatform::effectCreate(const uint8_t* wav, size_t size, std::string& error) {
  if (!checkWav(wav, size, error)) return 0;
  liveBuffers.push_back(nextBuffer);
  // Handles only grow from nextBuffer, so a freed handle is never given again and 0 stays free to
  // mean failure.
  return nextBuffer++;
}

int HeadlessPlatform::soundDecode(const uint8_t* wav, size_t size, std::string& error) {
  // Counted before the check, so rejected WAV bytes count as a decode too.
  ++decodes;
  if (!checkWav(wav, size, error)) return 0;
  liveSounds.push_back(nextSound);
  return nextSound++;
}

int HeadlessPlatform::effectFromSound(int sound, std::string& error) {
  // A buffer is made only from a sound still in liveSounds; a freed or unknown sound gives 0.
  if (std::find(liveSounds.begin(), liveSounds.end(), sound) == liveSounds.end()) {
    error = "no such sound";
    return 0;
  }
  liveBuffers.push_back(nextBuffer);
  return nextBuffer++;
}

void HeadlessPlatform::soundFree(int sound) {
  // Removes every copy of the handle; an unknown handle changes nothing.
  liveSounds.erase(std::remove(liveSounds.begin(), liveSounds.end(), sound), liveSounds.end());
}

void HeadlessPlatform::effectPlay(int buffer) { (void)buffer; }

void HeadlessPlatform::effectFree(int buffer) {
  liveBuffers.erase(std::remove(liveBuffers.begin(), liveBuffers.end(), buffer), liveBuffers.end());
}

bool HeadlessPlatform::openUrl(const std::string& url, std::string& error) {
  if (!browserWorks) {
    error = "no web browser";
    log("browse-failed " + url);
    return false;
  }
  log("browse " + url);
  return true;
}

void HeadlessPlatform::drawText(Surface& dst, int x, int y, const std::string& utf8, double points, int color) {
  // No fonts here: pages keep their boxes and pictures, text is left out.
  (void)dst; (void)x; (void)y; (void)utf8; (void)points; (void)color;
}

Surface composeWindow(const WindowView& v) {
  Surface out(kClientWidth, kClientHeight, paletteColor(7));
  for (const ControlPlace& p : kWindowLayout) {
    // Only Field and LifeBar have pictures; a null picture leaves its place in palette colour 7.
    const Surface* picture = p.control == Control::Field ? v.field : p.control == Control::LifeBar ? v.lifeBar : nullptr;
    if (picture) bitblt(out, p.x, p.y, p.w, p.h, *picture, 0, 0, Rop::Copy);
  }
  return out;
}

}  // namespace velkaron
