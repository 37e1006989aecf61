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
  g.platform->music->close();
  g.platform->log("music open " + g.midifile[g.b]);
  g.platform->music->open(gamePath(g, g.midifile[g.b]), error);  // result ignored
  g.platform->log("music play");
  g.platform->music->play(error);  // result ignored
  g.platform->log("music play");
  if (g.platform->music->play(error) != 0 && g.bgmok == 0) {
    g.platform->boxes->show("VELKARON", "この環境ではBGMがなりません。 (Music cannot play here.)");
    g.platform->boxes->show("VELKARON", "原因はわかりません。 (The cause is not known.)");
    g.bgmok = 1;
  }
}

void mmstart(Game& g) {
  if (g.stage == 7) g.b = 13;
}

void smusic(Game& g) {
  if (g.bgmok != 0) return;
  g.platform->log("music stop");
  g.platform->music->stop();
}

void mplaying(Game& g) {
  if (g.bgmok != 0) return;
  if (g.platform->music->isPlaying()) return;
  g.platform->log("music restart");
  g.platform->music->rewind();
  std::string error;
  g.platform->music->play(error);
}

}  // namespace velkaron
