// A new game, the loading of the stages and the change to the next stage.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/paths.h"
#include "play/play.h"
#include "support/play_world.h"
#include "shell/shell.h"
#include "support/fixture.h"

using namespace velkaron;
using playtest::PlayGame;

// Uses HeadlessGame without loading a stage, so the results come from gamestart alone. The squad
// slots 5..12 are freed and set to kind 0. Ground slots 0..4 and item slots 13..14 keep their
// state and kind. tekiout is cleared only for slots 0..12.
TEST(PlayGamestart, ResetsTheGameAndKeepsGroundAndItemSlotsFlying) {
  fixture::HeadlessGame h(playtest::dataDir());
  Game& g = h.g;
  // The end of a previous game: everything dirty.
  g.score = 1234, g.shake = 3, g.pdowncnt = 2, g.life = -4, g.damage = 7, g.jikistate = Jiki::Exploding;
  g.jikix = 150, g.jikiy = -40, g.haikeix = 90, g.shotlv = 2, g.mode = Mode::Continue, g.firewait = 4, g.linewait = 6;
  g.barrier = 250, g.skip = 2, g.bgmok = 1, g.stage = 5, g.scoreshown = 1, g.skipcnt = 1;
  g.bossmode = BossMode::LastPuffs, g.sbossmode = Sboss::ClosingPause;
  for (int k = 0; k < 15; ++k) g.tekistate[k] = Teki::Active, g.tekikind[k] = 3, g.tekiout[k] = 1;
  for (int k = 0; k < 9; ++k) g.misstate[k] = Mis::Flying;
  for (int k = 0; k < 3; ++k) g.linestate[k] = 1, g.tamastate[k] = Tama::Flying, g.squadtime[k] = 5, g.squadgo[k] = 1,
                              g.squadkill[k] = 2;
  for (int k = 0; k < 11; ++k) g.kemustate[k] = Kemu::Puffing;
  g.controls.command1Visible = true;
  g.controls.label[1] = "1234";
  // The whole strip starts in colour 7, so the test can see which columns gamestart repaints.
  g.Picture21.clear(paletteColor(7));

  gamestart(g);

  EXPECT_EQ(g.score, 0);
  EXPECT_EQ(g.shake, 0);
  EXPECT_EQ(g.pdowncnt, 0);
  EXPECT_EQ(g.life, 99);
  EXPECT_EQ(g.damage, 0);
  EXPECT_EQ(g.jikistate, Jiki::Flying);
  EXPECT_EQ(g.jikix, 0);
  EXPECT_EQ(g.jikiy, 0);
  EXPECT_EQ(g.haikeix, 60);
  EXPECT_EQ(g.shotlv, 0);
  EXPECT_EQ(g.mode, Mode::Play);
  EXPECT_EQ(g.firewait, 0);
  EXPECT_EQ(g.linewait, 0);
  EXPECT_EQ(g.bossmode, BossMode::None);
  EXPECT_EQ(g.sbossmode, Sboss::Fighting);
  EXPECT_EQ(g.stage, 0);
  EXPECT_EQ(g.scoreshown, 0);
  EXPECT_EQ(g.skipcnt, 0);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(g.misstate[k], Mis::Free);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(g.linestate[k], 0);
    EXPECT_EQ(g.tamastate[k], Tama::Free);
    EXPECT_EQ(g.squadtime[k], 0);
    EXPECT_EQ(g.squadgo[k], 0);
    EXPECT_EQ(g.squadkill[k], 0);
  }
  for (int k = 0; k < 11; ++k) EXPECT_EQ(g.kemustate[k], Kemu::Waiting);
  for (int k = 0; k < 15; ++k) {
    const bool squad = k >= 5 && k <= 12;
    EXPECT_EQ(g.tekistate[k], squad ? 0 : 1) << k;   // ground and item slots fly on
    EXPECT_EQ(g.tekikind[k], squad ? 0 : 3) << k;
    EXPECT_EQ(g.tekiout[k], k <= 12 ? 0 : 1) << k;
  }
  // Kept: the options, the barrier still running, the last game's score in the strip.
  EXPECT_EQ(g.barrier, 250);
  EXPECT_EQ(g.skip, 2);
  EXPECT_EQ(g.bgmok, 1);
  EXPECT_EQ(g.controls.label[1], "1234");
  EXPECT_FALSE(g.controls.command1Visible);
  // The life bar: colour 2 over x 0..99, the rest of the strip untouched.
  for (int y : {0, 15, 29}) {
    EXPECT_EQ(g.Picture21.pixel(0, y), paletteColor(2));
    EXPECT_EQ(g.Picture21.pixel(99, y), paletteColor(2));
    EXPECT_EQ(g.Picture21.pixel(100, y), paletteColor(7));
  }
}

// A new PlayGame is already at stage 1, and each stagesakusei call advances one stage. Stage 7
// logs the caption STAGE7 and then replaces it with LAST BOSS.
TEST(PlayStage, CaptionsOfTheStages) {
  PlayGame p;
  Game& g = p.g();
  EXPECT_EQ(g.stage, 1);
  EXPECT_EQ(g.controls.caption, "STAGE1");
  stagesakusei(g);
  stagesakusei(g);
  EXPECT_EQ(g.controls.caption, "STAGE3");
  for (int s = 4; s <= 7; ++s) stagesakusei(g);
  EXPECT_EQ(g.stage, 7);
  EXPECT_EQ(g.controls.caption, "LAST BOSS");
  EXPECT_TRUE(p.h->logged("caption STAGE7"));  // set first, then replaced
  EXPECT_TRUE(p.h->logged("caption LAST BOSS"));
}

// Whatever the old banner and clock values were, a new stage starts the stage banner with 50
// frames, blink 0 and stagetime 0.
TEST(PlayStage, StartsTheBannerAndTheStageClock) {
  PlayGame p;
  Game& g = p.g();
  g.bannermode = Banner::None, g.bannertime = 3, g.bannerblink = 7, g.stagetime = 5123;
  stagesakusei(g);
  EXPECT_EQ(g.stage, 2);
  EXPECT_EQ(g.bannermode, Banner::Stage);
  EXPECT_EQ(g.bannertime, 50);
  EXPECT_EQ(g.bannerblink, 0);
  EXPECT_EQ(g.stagetime, 0);
}

namespace {
// Writes the stage file of stage s.
void writeStageFile(const std::string& dir, int s, const std::string& text) {
  // Puts the text at stage<s>\stage.txt inside dir.
  fixture::writeText(hostPath(dir, "stage" + std::to_string(s) + "\\stage.txt"), text);
}
}  // namespace

TEST(PlayStage, ReadsTheThirteenValuesAndSheetSize) {
  const std::string d = fixture::makeDataDir("play-stagevals");
  // Fifteen values are written. Only the first 13 are used, in this order: the ceiling flag,
  // chijoy, bossh, groundcolor, stripecolor, chijohp, chijoscore and tekiscore[0..5].
  writeStageFile(d, 2, "2,140.5,33,6,10.5,2.5,350,11,12,13,14,15,16,99,98");
  fixture::writePicture(d, "stage2\\chijo.bmp", 805, 64, 0x112233);  // not a multiple of 10
  PlayGame p(d);
  Game& g = p.g();
  stagesakusei(g);
  EXPECT_EQ(g.b, 2);  // the ceiling flag, handed over in b
  EXPECT_EQ(g.chijoy, 140.5);
  EXPECT_EQ(g.bossh, 33);
  EXPECT_EQ(g.groundcolor, 6);
  EXPECT_EQ(g.stripecolor, 10);  // 10.5 rounds to the even 10
  EXPECT_EQ(g.chijohp, 2);       // 2.5 rounds to the even 2
  EXPECT_EQ(g.chijoscore, 350);
  for (int k = 0; k <= 5; ++k) EXPECT_EQ(g.tekiscore[k], 11 + k);
  // The ground object's width is the picture width over 10: 805 / 10 = 80.5. Its height is the
  // picture height as it stands.
  EXPECT_DOUBLE_EQ(g.chijow, 80.5);
  EXPECT_EQ(g.chijoh, 64);
  EXPECT_EQ(g.Picture11.pixel(0, 0), 0x112233u);
  // Any flag other than 0 gives a ceiling.
  EXPECT_EQ(g.haikeiy, 150);
  EXPECT_EQ(g.groundtop, 0);
  EXPECT_EQ(g.groundlevel, -200);
  EXPECT_EQ(g.groundside, -1);
  // Stage 3 of the small data folder has the flag 1, stage 4 the flag 0.
  stagesakusei(g);
  EXPECT_EQ(g.groundside, -1);
  stagesakusei(g);
  EXPECT_EQ(g.haikeiy, 0);
  EXPECT_EQ(g.groundtop, 300);
  EXPECT_EQ(g.groundlevel, 200);
  EXPECT_EQ(g.groundside, 1);
}

// Each bad file must throw ProgramEnd with a non-zero status. The event just before the final exit
// must be a message box that names the file and the problem. Values are counted from 1, so "ten"
// in the fifth place is value 5.
TEST(PlayStage, ABadStageFileEndsTheProgramWithAMessage) {
  struct Case {
    const char* text;  // nullptr: no file at all
    const char* words;  // part of the message
  };
  const Case cases[] = {
      {"0,160,0,2,10,3,300,100,150,200,250,0", "holds 12 values; it needs 13"},
      {"", "holds 0 values; it needs 13"},
      {"0,160,0,2,ten,3,300,100,150,200,250,0,500", "Value 5 of the stage file stage2\\stage.txt is not a number"},
      {nullptr, "Cannot read the stage file stage2\\stage.txt"},
  };
  for (const Case& c : cases) {
    const std::string d = fixture::makeDataDir("play-badstage");
    const std::string path = hostPath(d, "stage2\\stage.txt");
    if (c.text) fixture::writeText(path, c.text);
    else std::remove(path.c_str());
    PlayGame p(d);
    bool ended = false;
    try {
      stagesakusei(p.g());
    } catch (const ProgramEnd& e) {
      ended = true;
      EXPECT_NE(e.status, 0);
    }
    EXPECT_TRUE(ended) << c.words;
    ASSERT_FALSE(p.h->platform.events.empty());
    const std::string& box = p.h->platform.events[p.h->platform.events.size() - 2];
    EXPECT_EQ(box.rfind("msgbox ", 0), 0u) << box;
    EXPECT_NE(box.find("stage2\\stage.txt"), std::string::npos) << box;
    EXPECT_NE(box.find(c.words), std::string::npos) << box;
    EXPECT_EQ(p.h->platform.events.back(), "exit");
  }
}

TEST(PlayStage, AMissingStagePictureEndsTheProgram) {
  const std::string d = fixture::makeDataDir("play-nopic");
  std::remove(hostPath(d, "stage1\\bossM.bmp").c_str());
  // gamestart first, so this stagesakusei call loads stage 1, whose boss picture has been removed.
  fixture::HeadlessGame h(d);
  gamestart(h.g);
  EXPECT_THROW(stagesakusei(h.g), ProgramEnd);
  bool named = false;
  for (const auto& e : h.platform.events)
    if (e.rfind("msgbox ", 0) == 0 && e.find("stage1\\bossM.bmp") != std::string::npos) named = true;
  EXPECT_TRUE(named);
}

TEST(PlayStage, StageSevenKeepsTheGroundObjectsOfStageSix) {
  // Stage 6 with a ceiling and values of its own.
  const std::string d = fixture::makeDataDir("play-stage7");
  // The line ends in CR LF, and all 13 values must still be read.
  writeStageFile(d, 6, "1,-150,20,5,9,7,450,60,70,80,90,0,110\r\n");
  fixture::writePicture(d, "stage6\\chijo.bmp", 900, 50, 0x445566);
  PlayGame p(d);
  Game& g = p.g();
  for (int s = 2; s <= 6; ++s) stagesakusei(g);
  EXPECT_EQ(g.groundside, -1);
  // Clearing every slot lets the test see which slots stage 7 fills: 5..12 only.
  g.tekistate.fill(0);
  // Samples stage 6's ground picture, to show that stage 7 keeps that picture and its size (900 /
  // 10 = 90).
  const uint32_t scenery = g.Picture11.pixel(0, 0);

  stagesakusei(g);

  EXPECT_EQ(g.stage, 7);
  EXPECT_EQ(g.chijow, 90);
  EXPECT_EQ(g.chijoh, 50);
  EXPECT_EQ(g.chijoy, -150);
  EXPECT_EQ(g.chijohp, 7);
  EXPECT_EQ(g.chijoscore, 450);
  EXPECT_EQ(g.tekiscore[0], 60);
  EXPECT_EQ(g.tekiscore[5], 110);
  EXPECT_EQ(g.bossh, 20);
  EXPECT_EQ(g.Picture11.pixel(0, 0), scenery);
  EXPECT_EQ(g.Picture11.width(), 900);
  // The last boss flies over ground below, with its own colours.
  EXPECT_EQ(g.haikeiy, 0);
  EXPECT_EQ(g.groundtop, 300);
  EXPECT_EQ(g.groundlevel, 200);
  EXPECT_EQ(g.groundside, 1);
  EXPECT_EQ(g.groundcolor, 13);
  EXPECT_EQ(g.stripecolor, 14);
  // The serpent in the squad slots: head 5, bodies 6..11, tail 12.
  for (int n = 5; n <= 12; ++n) {
    EXPECT_EQ(g.tekistate[n], Teki::Active);
    EXPECT_EQ(g.tekisheet[n], 1);
    EXPECT_EQ(g.tekihp[n], 4);
    EXPECT_EQ(g.tekiframe[n], n == 5 ? 0 : n == 12 ? 3 : 2) << n;
    EXPECT_EQ(g.tekiboss[n], n == 5 ? 0 : 1) << n;
  }
  EXPECT_EQ(g.tekistate[0], Teki::Free);
  EXPECT_EQ(g.tekistate[13], Teki::Free);
  for (int k = 0; k <= 31; ++k) {
    EXPECT_EQ(g.sbossx[k], 0);
    EXPECT_EQ(g.sbossy[k], 0);
    EXPECT_EQ(g.sbossz[k], 50);
    EXPECT_EQ(g.sbossst[k], 0);
  }
  EXPECT_EQ(g.sbossback, 0);
  EXPECT_EQ(g.sbosshit, 0);
  EXPECT_EQ(g.sbossmode, Sboss::Fighting);
}

// Copies the generator before the call, so the four draws can be predicted in order. floor(r * 20)
// + 10 gives 10..29, and floor(r * 2) * 2 - 1 gives -1 or +1.
TEST(PlayStage, StageSevenDrawsItsFourRandomValuesInOrder) {
  PlayGame p;
  Game& g = p.g();
  for (int s = 2; s <= 6; ++s) stagesakusei(g);
  g.random.seed(77);
  Random copy = g.random;
  stagesakusei(g);
  const double r1 = copy.next(), r2 = copy.next(), r3 = copy.next(), r4 = copy.next();
  EXPECT_EQ(g.sbosscntx, std::floor(r1 * 20) + 10);
  EXPECT_EQ(g.sbossdx, std::floor(r2 * 2) * 2 - 1);
  EXPECT_EQ(g.sbosscnty, std::floor(r3 * 20) + 10);
  EXPECT_EQ(g.sbossdy, std::floor(r4 * 2) * 2 - 1);
  EXPECT_GE(g.sbosscntx, 10);
  EXPECT_LE(g.sbosscntx, 29);
  EXPECT_TRUE(g.sbossdx == -1 || g.sbossdx == 1);
}

// While the boss is cleared, each call adds one to bossz: 49 calls take it from 0 to 49 and the
// stage stays as it was. The 50th call loads the next stage and resets the boss mode. It also sets
// kind 0, tekiout 0 and the squad clocks to 0, while ground slot 0 keeps its kind.
TEST(PlayNextstage, StartsTheNextStageInThe50thFrame) {
  PlayGame p;
  Game& g = p.g();
  g.bossmode = BossMode::Cleared;
  g.bossz = 0;
  for (int n = 5; n <= 12; ++n) g.tekikind[n] = 5, g.tekiout[n] = 1;
  g.tekikind[0] = 2;
  g.squadtime[1] = 6, g.squadgo[1] = 1, g.squadtime[2] = 3, g.squadgo[2] = 1;
  for (int f = 1; f <= 49; ++f) nextstage(g);
  EXPECT_EQ(g.stage, 1);
  EXPECT_EQ(g.bossmode, BossMode::Cleared);
  EXPECT_EQ(g.bossz, 49);
  nextstage(g);
  EXPECT_EQ(g.stage, 2);
  EXPECT_EQ(g.bossmode, BossMode::None);
  EXPECT_EQ(g.controls.caption, "STAGE2");
  EXPECT_EQ(g.bannermode, Banner::Stage);
  for (int n = 5; n <= 12; ++n) {
    EXPECT_EQ(g.tekikind[n], 0);  // the first wave of every stage is of kind 0
    EXPECT_EQ(g.tekiout[n], 0);
  }
  EXPECT_EQ(g.tekikind[0], 2);
  EXPECT_EQ(g.squadtime[1], 0);
  EXPECT_EQ(g.squadgo[1], 0);
  EXPECT_EQ(g.squadtime[2], 0);
  EXPECT_EQ(g.squadgo[2], 0);
}
