#include "platform/headless.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>

#include "shell/game.h"

namespace velkaron {

void HeadlessPlatform::showWindow(Game& g) {
  (void)g;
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

bool checkWav(const uint8_t* data, size_t size, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
    error = std::string("not a usable WAV sound (") + SDL_GetError() + ")";
    return false;
  }
  SDL_FreeWAV(buf);
  return true;
}

bool checkMidiFile(const std::string& hostPath, std::string& error) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) {
    error = "Couldn't open '" + hostPath + "'";
    return false;
  }
  char head[14] = {};
  in.read(head, sizeof head);
  if (in.gcount() != 14 || std::string(head, 4) != "MThd") {
    error = "not a MIDI file: " + hostPath;
    return false;
  }
  return true;
}

int HeadlessPlatform::effectInit(std::string& error) {
  if (!soundDevice) {
    error = "no sound device";
    return 0;
  }
  return 1;
}

int HeadlessPlatform::effectCreate(const uint8_t* wav, size_t size, std::string& error) {
  if (!checkWav(wav, size, error)) return 0;
  liveBuffers.push_back(nextBuffer_);
  return nextBuffer_++;
}

void HeadlessPlatform::effectPlay(int buffer) { (void)buffer; }

void HeadlessPlatform::effectFree(int buffer) {
  liveBuffers.erase(std::remove(liveBuffers.begin(), liveBuffers.end(), buffer), liveBuffers.end());
}

int HeadlessPlatform::musicOpen(const std::string& hostPath, std::string& error) {
  musicOpened = checkMidiFile(hostPath, error);
  return musicOpened ? 0 : 1;
}

int HeadlessPlatform::musicPlay(std::string& error) {
  if (!musicOpened) {
    error = "no track is open";
    return 1;
  }
  musicPlaying = true;
  return 0;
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

Surface composeWindow(const Game& g) {
  Surface out(600, 510, paletteColor(7));
  bitblt(out, 0, 0, 600, 450, g.Picture1, 0, 0, Rop::Copy);
  bitblt(out, 0, 480, 200, 30, g.Picture21, 0, 0, Rop::Copy);
  return out;
}

}  // namespace velkaron
