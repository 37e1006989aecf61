// The composition of a play frame: background, ground, stripes, boss, the depth-sorted slots,
// ship, bar, banners, and the shaken copy to the visible play field.
#include <gtest/gtest.h>

#include <set>

#include "support/autopilot.h"
#include "support/fixture.h"
#include "support/play_world.h"
#include "render/render.h"

using namespace velkaron;
using playtest::PlayGame;

namespace {
constexpr uint32_t kBack = 0x123456;  // a colour outside the palette

uint32_t code(int x, int y) { return static_cast<uint32_t>(x) << 10 | static_cast<uint32_t>(y); }
int codeY(uint32_t c) { return static_cast<int>(c & 1023); }

Surface codedSheet(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.setPixel(x, y, code(x, y));
  return s;
}

// A quiet frame: a plain background of kBack, the ground band and stripes out of the way, no
// ship, no banner, every slot free; sheets whose pixels tell where they were read from, with
// black masks and shadows that change nothing.
Game& emptyFrame(PlayGame& p) {
  Game& g = p.g();
  g.backBufferOnly = true;  // these tests look at the back buffer
  playtest::quiet(g);
  g.bannermode = Banner::None;
  g.Picture3.resize(720, 300, kBack);
  g.haikeiy = 0, g.groundtop = 300, g.groundcolor = 0;
  g.linestate.fill(0);
  g.misstate.fill(0);
  g.tamastate.fill(0);
  g.jikistate = 3;
  g.barrier = 0;
  g.shake = 0;
  g.bossmode = BossMode::None;
  g.Picture13 = codedSheet(1320, 720);
  g.Picture14.resize(1320, 720, 0);
  g.Picture8 = codedSheet(1320, 720);
  g.Picture9.resize(1320, 720, 0);
  g.Picture10.resize(1320, 40, 0xFFFFFFFF);
  return g;
}

void enemy(Game& g, int n, double x, double y, double z, double frame, double state = 1) {
  g.tekistate[n] = state, g.tekisheet[n] = 1;
  g.tekix[n] = x, g.tekiy[n] = y, g.tekiz[n] = z, g.tekiframe[n] = frame;
}
}  // namespace

TEST(RenderPaint, EqualDepthsAreDrawnInSlotOrderAndNearerOnTop) {
  PlayGame p;
  Game& g = emptyFrame(p);
  enemy(g, 5, 0, 0, 100, 0);
  enemy(g, 9, 0, 0, 100, 1);
  paint(g);
  EXPECT_EQ(codeY(g.Picture2.pixel(300, 225)) / 120, 1);  // slot 9, the higher, in front
  g.tekiz[5] = 100.5;  // slot 5 nearer, same depth class
  paint(g);
  EXPECT_EQ(codeY(g.Picture2.pixel(300, 225)) / 120, 0);
  g.tekiz[5] = 100, g.tekiframe[9] = 2.5;  // the frame is rounded half to even
  paint(g);
  EXPECT_EQ(codeY(g.Picture2.pixel(300, 225)) / 120, 2);
}

TEST(RenderPaint, TheSortIsStableAndCoversEveryEntry) {
  PlayGame p;
  Game& g = emptyFrame(p);
  const double z[15] = {140, 120, 100, 80, 60, 140, 100, 60, 40, 160, 100, 20, 60, 0, 140};
  for (int n = 0; n < 15; ++n) g.tekiz[n] = z[n], g.tekiframe[n] = n, g.tekistate[n] = Teki::Free;
  paint(g);
  for (int k = 1; k < 15; ++k) {
    ASSERT_LE(g.drawz[k - 1], g.drawz[k]);
    if (g.drawz[k - 1] == g.drawz[k]) {
      EXPECT_LT(g.drawframe[k - 1], g.drawframe[k]);  // slot order kept
    }
  }
  std::multiset<int> frames;
  for (int k = 0; k < 15; ++k) frames.insert(g.drawframe[k]);
  EXPECT_EQ(frames.size(), 15u);
  EXPECT_EQ(*frames.begin(), 0);
  EXPECT_EQ(*frames.rbegin(), 14);
  EXPECT_EQ(g.tekiz[9], 160);  // the slot table itself is not reordered
}

TEST(RenderPaint, WhichSlotsAreDrawnAtWhichDepths) {
  struct Case {
    double state, z;
    bool drawn;
  };
  const Case cases[] = {
      {1, 50, false},  {1, 50.5, true}, {1, 150, true}, {1, 150.5, true}, {1, 151, false}, {0, 100, false},
      {2, 151.5, true},  // an explosion is drawn at any depth (here class -1, partly)
      {2, 50, true},
  };
  for (const Case& c : cases) {
    PlayGame p;
    Game& g = emptyFrame(p);
    enemy(g, 6, 0, 0, c.z, 0, c.state);
    g.tekiframe[6] = 0;
    paint(g);
    int changed = 0;
    for (int y = 0; y < 450; ++y)
      for (int x = 0; x < 600; ++x) changed += g.Picture2.pixel(x, y) != kBack;
    // Everything outside the ground band is the background unless the slot was drawn.
    int band = 600 * 150;
    EXPECT_EQ(changed > band, c.drawn) << c.state << " at " << c.z << ": " << changed;
  }
}

TEST(RenderPaint, BackgroundGroundBandAndStripes) {
  PlayGame p;
  Game& g = emptyFrame(p);
  g.Picture3 = codedSheet(720, 300);
  g.haikeix = 75;
  g.groundcolor = 6, g.stripecolor = 11;
  g.linestate.fill(0);
  g.linestate[1] = 1, g.linez[1] = 50;
  g.linestate[2] = 1, g.linez[2] = 150;
  paint(g);
  EXPECT_EQ(g.Picture2.pixel(0, 0), code(75, 0));
  EXPECT_EQ(g.Picture2.pixel(599, 299), code(674, 299));
  EXPECT_EQ(g.Picture2.pixel(0, 300), paletteColor(6));
  // z 50 covers y 306.7 .. 316.7, z 150 covers 425 .. 455 (cut at the bottom of the field).
  EXPECT_EQ(g.Picture2.pixel(10, 306), paletteColor(6));
  EXPECT_EQ(g.Picture2.pixel(10, 307), paletteColor(11));
  EXPECT_EQ(g.Picture2.pixel(599, 317), paletteColor(11));
  EXPECT_EQ(g.Picture2.pixel(10, 318), paletteColor(6));
  EXPECT_EQ(g.Picture2.pixel(10, 424), paletteColor(6));
  EXPECT_EQ(g.Picture2.pixel(10, 425), paletteColor(11));
  EXPECT_EQ(g.Picture2.pixel(10, 449), paletteColor(11));

  // The ground above: background at y 150, band from 0, stripes 133.3 .. 143.3 and -5 .. 25.
  setScenery(g, true);
  paint(g);
  EXPECT_EQ(g.Picture2.pixel(0, 150), paletteColor(6));  // the band's box includes its far corner
  EXPECT_EQ(g.Picture2.pixel(0, 151), code(75, 1));
  EXPECT_EQ(g.Picture2.pixel(0, 449), code(75, 299));
  EXPECT_EQ(g.Picture2.pixel(10, 132), paletteColor(6));
  EXPECT_EQ(g.Picture2.pixel(10, 133), paletteColor(11));
  EXPECT_EQ(g.Picture2.pixel(10, 143), paletteColor(11));
  EXPECT_EQ(g.Picture2.pixel(10, 144), paletteColor(6));
  EXPECT_EQ(g.Picture2.pixel(10, 0), paletteColor(11));
  EXPECT_EQ(g.Picture2.pixel(10, 25), paletteColor(11));
  EXPECT_EQ(g.Picture2.pixel(10, 26), paletteColor(6));
}

TEST(RenderPaint, TheBossAndItsPuffsByBossmode) {
  struct Case {
    double bossmode;
    bool boss, puffs;
  };
  const Case cases[] = {{1, false, false}, {2, true, false}, {3, true, true}, {4, false, true}, {5, false, false}};
  for (const Case& c : cases) {
    PlayGame p;
    Game& g = emptyFrame(p);
    g.Picture17 = codedSheet(120, 180);
    g.Picture18.resize(120, 180, 0);
    g.bossmode = c.bossmode;
    g.bossx = 200, g.bossy = 150, g.bossz = 40, g.bossframe = 40;  // 140 rows from row 40
    g.kemustate[3] = Kemu::Puffing, g.kemux[3] = 450, g.kemuy[3] = 100, g.kemuframe[3] = 4;
    paint(g);
    SCOPED_TRACE(c.bossmode);
    EXPECT_EQ(g.Picture2.pixel(140, 60) == code(0, 40), c.boss);
    EXPECT_EQ(g.Picture2.pixel(259, 199) == code(119, 179), c.boss);
    EXPECT_EQ(g.Picture2.pixel(140, 200), kBack);  // below the band of 140 rows
    EXPECT_EQ(g.Picture2.pixel(390, 40) == code(0, 480), c.puffs);
    EXPECT_EQ(g.Picture2.pixel(509, 159) == code(119, 599), c.puffs);
  }
}

TEST(RenderPaint, TheShipByItsBankAndItsExplosion) {
  PlayGame p;
  Game& g = emptyFrame(p);
  g.Picture4 = codedSheet(360, 90);
  g.Picture5.resize(360, 90, 0);
  g.jikistate = Jiki::Falling, g.jikix = -100, g.jikiy = 50, g.tilt = 1;
  paint(g);
  EXPECT_EQ(g.Picture2.pixel(140, 230), code(240, 0));  // (300 - 100 - 60, 225 + 50 - 45)
  EXPECT_EQ(g.Picture2.pixel(259, 319), code(359, 89));
  g.jikistate = Jiki::Exploding, g.bakuframe = 2;
  paint(g);
  EXPECT_EQ(g.Picture2.pixel(140, 215), code(0, 240));
  EXPECT_EQ(g.Picture2.pixel(259, 334), code(119, 359));
  // The last frame of the explosion reads below the sheet: nothing is drawn.
  g.bakuframe = 6;
  paint(g);
  for (int y = 215; y < 335; y += 7)
    for (int x = 140; x < 260; x += 7) ASSERT_TRUE(g.Picture2.pixel(x, y) == kBack || y >= 300);
}

TEST(RenderPaint, TheInvincibilityBarAndTheBanners) {
  PlayGame p;
  Game& g = emptyFrame(p);
  g.Picture19 = codedSheet(270, 450);
  g.Picture20.resize(270, 450, 0);
  g.barrier = 600;
  g.stage = 3, g.bannermode = Banner::Stage, g.bannerblink = 4;
  paint(g);
  const uint32_t bar = g.Picture2.pixel(0, 10);
  bool inPalette = false;
  for (int k = 0; k < 16; ++k) inPalette |= bar == paletteColor(k);
  EXPECT_TRUE(inPalette);
  for (int x = 0; x < 600; x += 13) {
    EXPECT_EQ(g.Picture2.pixel(x, 10), bar);
    EXPECT_EQ(g.Picture2.pixel(x, 20), bar);
    EXPECT_EQ(g.Picture2.pixel(x, 9), kBack);
    EXPECT_EQ(g.Picture2.pixel(x, 21), kBack);
  }
  EXPECT_EQ(g.Picture2.pixel(165, 210), code(0, 200));  // stage 3's banner
  EXPECT_EQ(g.Picture2.pixel(434, 254), code(269, 244));
  g.barrier = 40;
  g.bannerblink = 5;
  paint(g);
  EXPECT_EQ(g.Picture2.pixel(41, 15), kBack);
  EXPECT_EQ(g.Picture2.pixel(165, 210), kBack);
  g.stage = 7, g.bannerblink = 0;
  paint(g);
  EXPECT_EQ(g.Picture2.pixel(165, 210), code(0, 400));  // the last boss's banner
  g.bannermode = Banner::BossWarning, g.bannerblink = 9;
  paint(g);
  EXPECT_EQ(g.Picture2.pixel(165, 210), code(0, 0));  // the warning
  g.bannerblink = 10;
  paint(g);
  EXPECT_EQ(g.Picture2.pixel(165, 210), kBack);
}

TEST(RenderPaint, TheShakeDisplacesTheCopyAndLeavesTheUncoveredStrips) {
  PlayGame p;
  Game& g = emptyFrame(p);
  g.Picture3 = codedSheet(720, 300);
  g.shake = 1;  // one steady picture
  g.Picture1.clear(0xABCDEF);
  paint(g);
  EXPECT_EQ(g.shake, 0);
  EXPECT_EQ(g.a, 0);
  EXPECT_EQ(g.b, 0);
  EXPECT_EQ(g.Picture1.pixels(), g.Picture2.pixels());
  int displaced = 0;
  for (int k = 0; k < 40; ++k) {
    g.shake = 2;
    g.Picture1.clear(0xABCDEF);
    paint(g);
    EXPECT_EQ(g.shake, 1);
    const int a = static_cast<int>(g.a), b = static_cast<int>(g.b);
    ASSERT_GE(a, -5);
    ASSERT_LE(a, 4);
    ASSERT_GE(b, -5);
    ASSERT_LE(b, 4);
    displaced += a != 0 || b != 0;
    for (int y = 0; y < 450; y += 3)
      for (int x = 0; x < 600; x += 3) {
        const int sx = x - a, sy = y - b;
        const bool covered = sx >= 0 && sy >= 0 && sx < 600 && sy < 450;
        ASSERT_EQ(g.Picture1.pixel(x, y), covered ? g.Picture2.pixel(sx, sy) : 0xABCDEFu) << x << "," << y;
      }
  }
  EXPECT_GT(displaced, 30);
}

// The frame composed right in the play field is, pixel for pixel, the frame composed in the back
// buffer and copied: over a long game through every stage, its boss and the serpent, with
// crashes, shakes and continue screens, both pictures of the window agree after every frame.
TEST(RenderPaint, ComposingInThePlayFieldGivesTheCopiedPictureThroughTheWholeGame) {
  fixture::HeadlessGame direct(fixture::realDataDir()), copied(fixture::realDataDir());
  copied.g.backBufferOnly = true;
  fixture::Autopilot pilots[2];
  fixture::HeadlessGame* games[2] = {&direct, &copied};
  for (int k = 0; k < 2; ++k) {
    games[k]->g.random.seed(77);
    pilots[k].waveFrames = 250;
  }
  std::set<int> stages;
  long shaken = 0, directFrames = 0, serpentFrames = 0;
  for (long frame = 0; frame < 30000 && serpentFrames < 3000; ++frame) {
    for (int k = 0; k < 2; ++k) {
      Game& g = games[k]->g;
      // The ship may be lost between frames 150 and 400 of the even stages.
      pilots[k].protect = g.stage % 2 == 1 || pilots[k].stageFrames < 150 || pilots[k].stageFrames > 400;
      pilots[k].takeContinue = true;
      pilots[k].beforeFrame(g);
      ASSERT_TRUE(games[k]->frames(1));
      games[k]->platform.events.clear();
    }
    if (direct.g.mode == Mode::Play) stages.insert(direct.g.stage);
    serpentFrames += stages.size() == 7;
    shaken += direct.g.shake != 0;
    directFrames += direct.g.backBufferBehind;
    ASSERT_EQ(direct.g.Picture1.pixels(), copied.g.Picture1.pixels()) << "frame " << frame;
    ASSERT_EQ(direct.g.Picture21.pixels(), copied.g.Picture21.pixels()) << "frame " << frame;
  }
  EXPECT_EQ(stages.size(), 7u) << "every stage and the serpent";
  EXPECT_GT(shaken, 30) << "shaken frames, copied from the back buffer";
  EXPECT_GT(directFrames, 1000) << "frames composed in the play field";
}

// A background picture smaller than its window leaves back-buffer pixels showing; they are the
// last composition's, whichever way it was made.
TEST(RenderPaint, ABackgroundSmallerThanItsWindowShowsTheLastCompositionBeyondIt) {
  PlayGame a, b;
  Game* games[2] = {&emptyFrame(a), &emptyFrame(b)};
  for (Game* g : games) {
    g->Picture3 = codedSheet(720, 300);
    g->haikeix = 100;
    g->bannermode = 1, g->bannerblink = 0;  // the banner tells the frames apart
  }
  games[0]->backBufferOnly = false;
  for (int frame = 0; frame < 4; ++frame) {
    for (Game* g : games) {
      if (frame == 2) g->Picture3 = codedSheet(650, 300);  // narrower: columns 550.. are not written
      g->bannerblink = frame;
      paint(*g);
    }
    ASSERT_EQ(games[0]->Picture1.pixels(), games[1]->Picture1.pixels()) << frame;
  }
  EXPECT_EQ(games[1]->Picture1.pixel(599, 5), code(699, 5)) << "the column of the last full background";
}
