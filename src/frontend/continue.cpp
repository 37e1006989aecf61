// The continue screen (a ten-second count over the frozen play scene, then the closing banner)
// and the ending's text scroll. Both draw straight on the visible play field.
#include "frontend/frontend.h"
#include "render/render.h"
#include "shell/shell.h"
#include "sound/sound.h"

namespace velkaron {

namespace {

// The closing banner: the band at rows 50..94 of the banner sheet, 250 x 45.
void drawClosingBanner(Game& g) {
  const int y = Int32(g.menusel);
  bitblt(g.Picture1, 165, y, 250, 45, g.Picture20, 0, 50, Rop::And);
  bitblt(g.Picture1, 165, y, 250, 45, g.Picture19, 0, 50, Rop::Paint);
}

// The continue caption (rows 0..59 of the sheet) and the digit cell `menutime` (it shows
// 9 - `menutime`), 150 pixels lower on a stage with a ceiling.
void drawCount(Game& g) {
  const int top = Int32(g.haikeiy);
  const int captionY = Int32(50 + g.menuwait + g.haikeiy);
  bitblt(g.Picture1, 100, captionY, 400, 60, g.Picture23, 0, 0, Rop::And);
  bitblt(g.Picture1, 100, captionY, 400, 60, g.Picture22, 0, 0, Rop::Paint);
  const int cell = Int32(50 * g.menutime);
  bitblt(g.Picture1, 270, 110 + top, 50, 80, g.Picture23, cell, 60, Rop::And);
  bitblt(g.Picture1, 270, 110 + top, 50, 80, g.Picture22, cell, 60, Rop::Paint);
}

}  // namespace

void continue_(Game& g) {
  // The scene as it stood when the ship exploded, repainted at the frame-skip rate; after the
  // ending, a white screen.
  if (g.stage == 8) {
    fillBox(g.Picture1, 0, 0, 599, 449, 15);
  } else {
    g.skipcnt += 1;
    if (g.skipcnt == g.skip + 1) {
      g.skipcnt = 0;
      paint(g);
    }
  }
  if (g.menutime == 10) {
    // The closing banner slides down 2 rows a frame from row -46; at row 450 (248 frames) the
    // name entry or the title follows. It is drawn before the switch: once the title has reset
    // `menusel`, a banner drawn at that row would flash at the top of the screen.
    g.menusel += 2;
    drawClosingBanner(g);
    if (g.menusel == 450) {
      if (g.rankscore[10] > g.rankscore[9]) {
        g.mode = Mode::NameEntry;
        kakijun(g);
      } else {
        titles(g);
        // The title has taken over (and reset `menutime`): the count must not run, nor a held
        // Space continue the game that is over.
        return;
      }
    }
  }
  if (g.menutime != 10) {
    drawCount(g);
    // The caption sinks 100 rows in 25 frames and rises back in 25; each swing of 50 frames
    // lowers the digit by one.
    g.b = 0;
    if (g.menusel == 0) {
      g.menuwait += 4;
      if (g.menuwait == 100) {
        g.menusel = 1;
        g.b = 1;
      }
    }
    if (g.menusel == 1 && g.b == 0) {
      g.menuwait -= 4;
      if (g.menuwait == 0) {
        g.menusel = 0;
        g.menutime += 1;
        if (g.menutime == 10) {
          g.menusel = -46;
          g.bannermode = Banner::Quiet;
          smusic(g);
        }
      }
    }
  }
  // Space continues at once (no release needed), but not once the count has run out.
  if (g.menutime != 10 && g.fire == 1) {
    g.barrier = 100;
    g.jikistate = Jiki::Flying;
    g.jikiy = g.deathy;
    g.life = 99;
    fillBox(g.Picture21, 0, 0, 99, 30, 2);
    g.mode = Mode::Play;
  }
  if (g.bannermode == Banner::None) mplaying(g);
}

void gameend(Game& g) {
  // The ending picture with the 600 x 450 band of the text sheet from row `menusel` over it.
  const int row = Int32(g.menusel);
  bitblt(g.Picture1, 0, 0, 600, 450, g.Picture3, 0, 0, Rop::Copy);
  bitblt(g.Picture1, 0, 0, 600, 450, g.Picture12, 0, row, Rop::And);
  bitblt(g.Picture1, 0, 0, 600, 450, g.Picture11, 0, row, Rop::Paint);
  // The text rises one row every second frame.
  g.menuwait += 1;
  if (g.menuwait == 2) {
    g.menuwait = 0;
    g.menusel += 1;
  }
  if (g.menusel == 990) {
    g.mode = Mode::Continue;
    g.menusel = -46;
    g.menutime = 10;
    g.stage = 8;
    smusic(g);
  }
  if (g.menusel != -46) mplaying(g);
}

}  // namespace velkaron
