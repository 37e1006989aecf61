#include "scene.h"

#include "play/play.h"

namespace velkaron::bench {

void Occupancy::count(const Game& g) {
  for (int n = 0; n < 15; ++n) {
    if (g.tekistate[n] != Teki::Free) slots += 1;
    if (n >= 5 && n <= 12 && g.tekistate[n] != Teki::Free) squads += 1;
  }
  for (int k = 0; k < 9; ++k) missiles += g.misstate[k] == Mis::Flying;
  for (int k = 0; k < 3; ++k) shots += g.tamastate[k] == Tama::Flying;
  ++frames;
}

void Occupancy::average() {
  if (frames == 0) return;
  slots /= frames, squads /= frames, missiles /= frames, shots /= frames;
  frames = 1;
}

BusyScene::BusyScene(const std::string& dataDir, int stage, bool sound) : sim_(dataDir) {
  sim_.platform().soundDevice = sound;
  sim_.start();
  Game& g = sim_.game();
  g.random.seed(1000 + stage);
  gamestart(g);
  // Stage 7 keeps stage 6's ground objects, so stage 6 is loaded on the way.
  g.stage = stage == 7 ? 5 : stage - 1;
  stagesakusei(g);
  if (stage == 7) stagesakusei(g);
  g.skip = 2000000000;  // paint never comes round: update() is the frame without its paint
  g.fire = 1;
  g.barrier = 1000000;
  for (int k = 0; k < 300; ++k) update();  // the banner ends, the waves come
  if (stage <= 6) {
    g.bannermode = Banner::BossWarning;  // the boss warning's last frame: the boss enters and fights
    g.bannertime = 1;
  }
  for (int k = 0; k < 400; ++k) update();  // the boss rises, the squads fill
}

void BusyScene::keepBusy() {
  Game& g = sim_.game();
  const long f = frame_++;
  g.fire = 1;
  g.keyx = (f / 50) % 2 ? 1 : -1;
  g.keyy = (f / 30) % 2 ? 1 : -1;
  if (g.barrier < 1000) g.barrier = 1000000;
  if (g.stagetime > 4000) g.stagetime = 1000;  // the waves never dry up for the boss
  if (g.bossmode == BossMode::Fighting && g.bosshp < 1000) g.bosshp = 1000000;
  if (g.stage == 7 && g.sbosshit > 100) g.sbosshit = 0;
  auto& events = sim_.platform().events;
  if (events.size() > 4096) events.clear();
}

void BusyScene::update() {
  keepBusy();
  main(sim_.game());
}

bool BusyScene::advanceToFull(int slots, int shots, long limit) {
  Game& g = sim_.game();
  for (long k = 0; k < limit; ++k) {
    update();
    Occupancy o;
    o.count(g);
    const bool boss = g.stage == 7 || (g.bossmode == BossMode::Fighting && g.bossz < 150);
    if (o.slots >= slots && o.shots >= shots && boss) return true;
  }
  return false;
}

}  // namespace velkaron::bench
