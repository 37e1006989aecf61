// The title screen (menu page and ranking page) and the options screen. Both draw straight on
// the visible play field; the back buffer holds the screen's background picture meanwhile.
// The key latch lives in `b`: set when a key acts, freed when the keys are released, so that
// one press acts once.
#include "frontend/frontend.h"
#include "play/play.h"
#include "shell/shell.h"

namespace velkaron {

namespace {

// The logos borrow the cells of object slots 0 and 1: centres in tekix/tekiy(0) and (1), the
// horizontal sway speed in tekiframe(0) with its direction in tekisheet(0), the vertical sway
// speed in tekiw1(0) with its direction in tekihp(0). Direction 0 grows, 1 shrinks.
void swayStep(double& speed, double& direction) {
  if (direction == 0) {
    speed += 1;
    if (speed == 10) direction = 1;
  } else if (direction == 1) {  // the frame that turns at 10 does not also fall
    speed -= 1;
    if (speed == -10) direction = 0;
  }
}

void drawLogo(Game& g, int logo) {
  const int x = Int32(g.tekix[logo] - 200);
  const int y = Int32(g.tekiy[logo] - 50);
  bitblt(g.Picture1, x, y, 400, 100, g.Picture12, 0, 100 * logo, Rop::And);
  bitblt(g.Picture1, x, y, 400, 100, g.Picture11, 0, 100 * logo, Rop::Paint);
}

// Down / Up with the latch free: the next / previous of three rows (after 2 comes 0, before 0
// comes 2); either sets the latch.
void moveCursor(Game& g, double& row) {
  if (g.b != 0 || g.keyy == 0) return;
  row += g.keyy;
  if (row == 3) row = 0;
  if (row == -1) row = 2;
  g.b = 1;
}

// Back from the ranking page to the menu page (by its timer or by Space).
void menuPage(Game& g) {
  g.menusel = 0;
  g.menuwait = 0;
  setCaption(g, "VELKARON");
  loadPicture(g, g.Picture2, "title.bmp");
}

}  // namespace

void titles(Game& g) {
  setCaption(g, "VELKARON");
  loadPicture(g, g.Picture2, "title.bmp");
  loadPicture(g, g.Picture11, "cara\\title.bmp");
  loadPicture(g, g.Picture12, "caraM\\title.bmp");
  g.menusel = 0;
  g.menuwait = 0;
  g.menutime = 0;
  g.tekix[0] = 300;
  g.tekiy[0] = 100;
  g.tekix[1] = 300;
  g.tekiy[1] = 50;
  g.tekiframe[0] = 10;  // horizontal sway: speed 10, shrinking
  g.tekisheet[0] = 1;
  g.tekiw1[0] = 0;  // vertical sway: speed 0, growing
  g.tekihp[0] = 0;
  setLabel(g, 5, "HI-SCORE");
  setLabelNumber(g, 4, g.rankscore[0]);
  g.mode = Mode::Title;
  g.b = 1;  // a key held from the screen before does nothing until released
  g.controls.command1Visible = true;
}

void title(Game& g) {
  if (g.menusel == 0) {
    bitblt(g.Picture1, 0, 0, 600, 450, g.Picture2, 0, 0, Rop::Copy);
    swayStep(g.tekiframe[0], g.tekisheet[0]);
    swayStep(g.tekiw1[0], g.tekihp[0]);
    g.tekix[0] += g.tekiframe[0];
    g.tekiy[0] += g.tekiw1[0];
    g.tekix[1] += 2 * g.tekiframe[0];
    g.tekiy[1] += 2 * g.tekiw1[0];
    drawLogo(g, 0);
    drawLogo(g, 1);
    moveCursor(g, g.menutime);
    const int row = Int32(300 + 50 * g.menutime);
    fillBox(g.Picture1, 100, row, 120, row + 20, 1);
    g.menuwait += 1;
    if (g.menuwait == 300) {
      g.menusel = 1;
      g.menuwait = 0;
      junhyou(g);  // drawn once; it stays while the page is shown
    }
  }
  if (g.menusel == 1) {
    g.menuwait += 1;
    if (g.menuwait == 200) menuPage(g);
  }
  if (g.keyy == 0 && g.fire == 0) g.b = 0;
  if (g.b == 0 && g.fire == 1) {
    if (g.menusel == 1) {
      // Space on the ranking page only returns to the menu; it chooses nothing.
      menuPage(g);
      g.b = 1;
    } else if (g.menutime == 0) {
      gamestart(g);
      stagesakusei(g);
    } else if (g.menutime == 1) {
      g.mode = Mode::Options;
      loadPicture(g, g.Picture2, "option.bmp");
      setCaption(g, "OPTION");
      g.menusel = 0;
      g.b = 1;
    } else if (g.menutime == 2) {
      kiroku(g);
      endProgram(g);
    }
  }
}

void opt(Game& g) {
  bitblt(g.Picture1, 0, 0, 600, 450, g.Picture2, 0, 0, Rop::Copy);
  if (g.keyx == 0 && g.keyy == 0 && g.fire == 0) g.b = 0;
  // Music row: acts in every frame the key is held, without the latch.
  if (g.menusel == 0) {
    if (g.keyx == 1) g.bgmok = 1;
    if (g.keyx == -1) g.bgmok = 0;
  }
  if (g.menusel == 1 && g.b == 0) {
    if (g.keyx == 1) {
      g.skip += 1;
      if (g.skip == 4) g.skip = 0;
      g.b = 1;
    } else if (g.keyx == -1) {
      g.skip -= 1;
      if (g.skip == -1) g.skip = 3;
      g.b = 1;
    }
  }
  moveCursor(g, g.menusel);
  if (g.b == 0 && g.fire == 1) {
    g.b = 1;
    if (g.menusel == 0) {
      g.bgmok = g.bgmok == 0 ? 1 : 0;
    } else if (g.menusel == 1) {
      g.skip += 1;
      if (g.skip == 4) g.skip = 0;
    } else if (g.menusel == 2) {
      titles(g);
    }
  }
  const int row = Int32(60 + 100 * g.menusel);
  fillBox(g.Picture1, 10, row, 30, row + 20, 1);
  const int marker = Int32(250 + 150 * g.bgmok);
  fillBox(g.Picture1, marker, 60, marker + 20, 80, 2);
  // Cell j of the digit band shows 9 - j, so the cell at 451 - 50 * skip shows `skip`.
  const int cell = 451 - 50 * g.skip;
  bitblt(g.Picture1, 350, 140, 48, 78, g.Picture23, cell, 61, Rop::And);
  bitblt(g.Picture1, 350, 140, 48, 78, g.Picture22, cell, 61, Rop::Paint);
}

}  // namespace velkaron
