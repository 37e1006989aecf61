// The sound module: one sound interface for the game window and one buffer per effect, made
// anew from the effect's WAV file at every play.
#include <vector>

#include "platform/paths.h"
#include "platform/readfile.h"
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
  std::vector<uint8_t> bytes;
  std::string why;
  if (readWholeFile(host, kMaxEffectBytes, bytes, why) != ReadStatus::Ok) {
    semsg(g, path + ": " + why);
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
