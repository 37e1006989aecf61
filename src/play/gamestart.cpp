// A new game, the loading of a stage and the pause before the next one.
#include <cmath>
#include <string>

#include "platform/valuefile.h"
#include "play/play.h"
#include "render/render.h"
#include "shell/shell.h"

namespace velkaron {

void gamestart(Game& g) {
  g.score = 0;
  g.shake = 0;
  g.pdowncnt = 0;
  g.life = 99;
  g.damage = 0;
  g.jikistate = Jiki::Flying;
  g.jikix = 0;
  g.jikiy = 0;
  g.haikeix = 60;
  g.shotlv = 0;
  g.mode = Mode::Play;
  g.misstate.fill(0);
  g.firewait = 0;
  g.linestate.fill(0);
  g.linewait = 0;
  g.squadtime.fill(0);
  g.squadgo.fill(0);
  g.squadkill.fill(0);
  g.bossmode = BossMode::None;
  g.sbossmode = Sboss::Fighting;
  // The squad slots are emptied; ground objects and item balls fly on into the new game.
  for (int32_t n = g.slotend[0]; n <= g.slotend[2] - 1; ++n) {
    g.tekikind[n] = 0;
    g.tekistate[n] = Teki::Free;
  }
  for (int32_t n = 0; n <= g.slotend[2] - 1; ++n) g.tekiout[n] = 0;
  g.tamastate.fill(0);
  g.kemustate.fill(0);
  g.stage = 0;
  g.scoreshown = 0;
  g.skipcnt = 0;
  fillBox(g.Picture21, 0, 0, 99, 30, 2);  // a full life bar of 99
  g.controls.command1Visible = false;
}

void setScenery(Game& g, bool ceiling) {
  if (ceiling) {
    g.haikeiy = 150;
    g.groundtop = 0;
    g.groundlevel = -200;
    g.groundside = -1;
  } else {
    g.haikeiy = 0;
    g.groundtop = 300;
    g.groundlevel = 200;
    g.groundside = 1;
  }
}

// The 13 values of "stageN\stage.txt": ceiling flag, ground-object height, boss offset, ground
// colour, stripe colour, ground-object hit points and score, six enemy scores.
static void readStageFile(Game& g, const std::string& folder) {
  const std::string path = folder + "\\stage.txt";
  ValueReader in;
  if (!ValueReader::fromFile(gamePath(g, path), in))
    fatalError(g, "ステージファイル \"" + path + "\" を読み込めません。 (Cannot read the stage file " + path +
                      fileNote(g, path) + ")");
  constexpr int kCount = 13;
  double v[kCount];
  for (int k = 0; k < kCount; ++k) {
    if (in.nextNumber(v[k])) continue;
    if (in.bad())
      fatalError(g, "ステージファイル \"" + path + "\" の " + std::to_string(k + 1) +
                        " 番目の値が数値ではありません。 (Value " + std::to_string(k + 1) + " of the stage file " +
                        path + " is not a number" + fileNote(g, path) + ")");
    fatalError(g, "ステージファイル \"" + path + "\" の値が足りません。 (The stage file " + path + " holds " +
                      std::to_string(k) + " values; it needs 13" + fileNote(g, path) + ")");
  }
  g.b = v[0];
  g.chijoy = v[1];
  g.bossh = v[2];
  g.groundcolor = v[3];
  g.stripecolor = v[4];
  g.chijohp = v[5];
  g.chijoscore = v[6];
  for (int k = 0; k <= 5; ++k) g.tekiscore[k] = v[7 + k];
}

void stagesakusei(Game& g) {
  g.stage += 1;
  g.bannermode = Banner::Stage;
  g.bannertime = 50;
  g.bannerblink = 0;
  g.stagetime = 0;
  setCaption(g, "STAGE" + std::to_string(static_cast<int32_t>(g.stage)));
  if (g.stage == 7) setCaption(g, "LAST BOSS");

  if (g.stage <= 6) {
    const std::string folder = "stage" + std::to_string(static_cast<int32_t>(g.stage));
    loadPicture(g, g.Picture3, folder + "\\haikei.bmp");
    loadPicture(g, g.Picture11, folder + "\\chijo.bmp");
    loadPicture(g, g.Picture12, folder + "\\chijoM.bmp");
    loadPicture(g, g.Picture13, folder + "\\teki.bmp");
    loadPicture(g, g.Picture14, folder + "\\tekiM.bmp");
    loadPicture(g, g.Picture17, folder + "\\boss.bmp");
    loadPicture(g, g.Picture18, folder + "\\bossM.bmp");
    g.chijow = g.Picture11.width() / 10.0;
    g.chijoh = g.Picture11.height();
    readStageFile(g, folder);
    setScenery(g, g.b != 0);
    prepareSprites(g);
    return;
  }

  // Stage 7, the last boss: its own background and body sheet; the ground objects keep the
  // sheet and values of stage 6.
  loadPicture(g, g.Picture3, "boss\\haikei.bmp");
  loadPicture(g, g.Picture13, "boss\\teki.bmp");
  loadPicture(g, g.Picture14, "boss\\tekiM.bmp");
  for (int k = 0; k <= 31; ++k) {
    g.sbossx[k] = 0;
    g.sbossy[k] = 0;
    g.sbossz[k] = 50;
    g.sbossst[k] = 0;
  }
  // The squad slots become the serpent: head, six bodies, tail.
  const int32_t head = g.slotend[0], tail = g.slotend[2] - 1;
  for (int32_t n = head; n <= tail; ++n) {
    g.tekistate[n] = Teki::Active;
    g.tekisheet[n] = 1;
    g.tekihp[n] = 4;
    g.tekiframe[n] = n == head ? 0 : n == tail ? 3 : 2;
    g.tekiboss[n] = n == head ? 0 : 1;
  }
  g.sbossback = 0;
  g.sbosscntx = std::floor(g.rnd() * 20) + 10;
  g.sbossdx = std::floor(g.rnd() * 2) * 2 - 1;
  g.sbosscnty = std::floor(g.rnd() * 20) + 10;
  g.sbossdy = std::floor(g.rnd() * 2) * 2 - 1;
  g.sbosshit = 0;
  g.sbossmode = Sboss::Fighting;
  setScenery(g, false);
  g.groundcolor = 13;
  g.stripecolor = 14;
  prepareSprites(g);
}

void nextstage(Game& g) {
  g.bossz += 1;
  if (g.bossz != 50) return;
  g.squadtime[1] = 0;
  g.squadgo[1] = 0;
  g.squadtime[2] = 0;
  g.squadgo[2] = 0;
  g.bossmode = BossMode::None;
  for (int32_t n = g.slotend[0]; n <= g.slotend[2] - 1; ++n) {
    g.tekikind[n] = 0;
    g.tekiout[n] = 0;
  }
  stagesakusei(g);
}

}  // namespace velkaron
