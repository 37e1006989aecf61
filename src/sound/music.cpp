// The music control: one open track at a time, restarted whenever it has ended, so every track
// loops; `bgmok` = 1 switches every music command off. Each command sent to the music device is
// noted in the event log ("music open midi\music1.mid", "music play", ...); the status query of
// every frame is not.
#include "platform/paths.h"
#include "sound/sound.h"

namespace velkaron {

void mstart(Game& g) {
  if (g.bgmok != 0) return;
  std::string error;
  g.platform->log("music close");
  g.platform->musicClose();
  g.platform->log("music open " + g.midifile[g.b]);
  g.platform->musicOpen(gamePath(g, g.midifile[g.b]), error);  // result ignored
  g.platform->log("music play");
  g.platform->musicPlay(error);  // result ignored
  g.platform->log("music play");
  if (g.platform->musicPlay(error) != 0 && g.bgmok == 0) {
    g.platform->messageBox("VELKARON", "この環境ではBGMがなりません。");
    g.platform->messageBox("VELKARON", "原因はわかりません。");
    g.bgmok = 1;
  }
}

void mmstart(Game& g) {
  if (g.stage == 7) g.b = 13;
}

void smusic(Game& g) {
  if (g.bgmok != 0) return;
  g.platform->log("music stop");
  g.platform->musicStop();
}

void mplaying(Game& g) {
  if (g.bgmok != 0) return;
  if (g.platform->musicIsPlaying()) return;
  g.platform->log("music restart");
  g.platform->musicRewind();
  std::string error;
  g.platform->musicPlay(error);
}

}  // namespace velkaron
