// Painting and the play frame allocate nothing: a count of the heap allocations made while
// they run, with every kind of object on the screen.
#include <gtest/gtest.h>

#include "support/play_world.h"
#include "render/render.h"
#include "support/alloc_count.h"

using namespace velkaron;

namespace {
// A busy screen: ground objects, enemies, explosions, balls, missiles, shots, the boss and its
// puffs, the bar, a banner and the shake.
void busy(Game& g) {
  for (int n = 0; n < 15; ++n) {
    g.tekistate[n] = n % 4;
    g.tekisheet[n] = n < 5 ? 0 : 1;
    g.tekix[n] = 40 * n - 300, g.tekiy[n] = 20 * n - 150, g.tekiz[n] = 45 + 8 * n, g.tekiframe[n] = n % 3;
  }
  for (int k = 0; k < 9; ++k) g.misstate[k] = Mis::Flying, g.misx[k] = 30 * k, g.misy[k] = -20 * k, g.misz[k] = 50 + 12 * k;
  for (int k = 0; k < 3; ++k) g.tamastate[k] = Tama::Flying, g.tamax[k] = 50 * k, g.tamay[k] = 10, g.tamaz[k] = 60 + 40 * k;
  g.bossmode = BossMode::Destroyed, g.bossx = 300, g.bossy = 200, g.bossz = 20, g.bossframe = 0;
  for (int k = 0; k < 11; ++k) g.kemustate[k] = k % 2, g.kemux[k] = 50 * k, g.kemuy[k] = 100, g.kemuframe[k] = k % 6;
  g.barrier = 300;
  g.bannermode = Banner::Stage, g.bannerblink = 2;
}
}  // namespace

TEST(RenderAlloc, PaintAllocatesNothing) {
  playtest::PlayGame p;
  Game& g = p.g();
  busy(g);
  for (int k = 0; k < 3; ++k) paint(g);  // warm up
  alloccount::start();
  for (int k = 0; k < 200; ++k) {
    g.shake = 5;
    g.jikistate = k % 3;
    g.bakuframe = k % 7;
    paint(g);
  }
  EXPECT_EQ(alloccount::stop(), 0);
}

TEST(RenderAlloc, QuietPlayFramesAllocateNothing) {
  playtest::PlayGame p;
  Game& g = p.g();
  playtest::quiet(g);
  g.keyx = 1, g.keyy = -1, g.damage = 30;
  for (int k = 0; k < 3; ++k) main(g);
  alloccount::start();
  for (int k = 0; k < 300; ++k) {
    if (k % 40 == 0) g.keyx = -g.keyx;
    main(g);
  }
  EXPECT_EQ(alloccount::stop(), 0);
}
