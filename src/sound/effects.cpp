// The sound module: one sound interface for the game window and one buffer per effect, made
// anew from the effect's WAV file at every play.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/paths.h"
#include "sound/sound.h"

namespace velkaron {

void seinit(Game& g) {
  std::string error;
  g.dsobj = g.platform->effectInit(error);
  if (g.dsobj == 0) semsg(g, "Direct Soundインターフェースが作成できません。");
}

int seload(Game& g, const std::string& path, int flags) {
  (void)flags;  // always 1: a plain buffer that plays once
  if (g.dsobj == 0) return 0;
  const std::string host = gamePath(g, path);
  if (!fileExists(host)) return 0;  // a missing effect is silent
  std::ifstream in(host, std::ios::binary);
  if (!in) {
    semsg(g, path + ": " + std::strerror(errno));
    return 0;
  }
  std::vector<uint8_t> bytes;
  bool failed = false;
  try {  // a folder of that name opens but fails the first read, with an exception
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    failed = true;
  }
  if (failed || in.bad()) {
    semsg(g, path + ": cannot be read");
    return 0;
  }
  std::string error;
  const int buffer = g.platform->effectCreate(bytes.data(), bytes.size(), error);
  if (buffer == 0) semsg(g, path + ": " + error);
  return buffer;
}

void semsg(Game& g, const std::string& text) { g.platform->messageBox("VbDSnd.Dll", text); }

void seend(Game& g) {
  if (g.dsobj != 0) g.platform->effectTerminate();
}

void playEffect(Game& g, int k) {
  g.platform->effectFree(g.sebuf[k]);
  g.sebuf[k] = seload(g, g.sefile[k], 1);
  if (g.sebuf[k] != 0) g.platform->log("sound " + g.sefile[k]);
  g.platform->effectPlay(g.sebuf[k]);
}

}  // namespace velkaron
