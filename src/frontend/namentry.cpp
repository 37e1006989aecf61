// The high-score table on screen: placing a new score, the name entry and the ranking page.
// Letter codes index the first row of the letter sheet (40 x 45 cells); 27 is the blank, 28 and
// 29 are the entry's step-back and end commands. The second row holds 20 x 45 digit cells.
#include <cmath>

#include "frontend/frontend.h"
#include "shell/shell.h"
#include "sound/sound.h"

namespace velkaron {

namespace {

constexpr int kBlank = 27;
constexpr int kStepBack = 28;
constexpr int kEnd = 29;

// Masked blit of a w x h cell of the letter sheet at (sx, sy) to (x, y) of the play field.
void letterCell(Game& g, int x, int y, int w, int h, int sx, int sy) {
  bitblt(g.Picture1, x, y, w, h, g.Picture25, sx, sy, Rop::And);
  bitblt(g.Picture1, x, y, w, h, g.Picture24, sx, sy, Rop::Paint);
}

// The name entry is over: the music stops and the title returns.
void endEntry(Game& g) {
  smusic(g);
  titles(g);
}

}  // namespace

void kakijun(Game& g) {
  // Below every strictly higher score, above every equal one.
  g.b = 0;
  for (int r = 9; r >= 0; --r) {
    if (g.rankscore[r] > g.rankscore[10]) g.b += 1;
  }
  const int place = Int32(g.b);
  for (int r = 9; r >= place + 1; --r) {
    g.rankscore[r] = g.rankscore[r - 1];
    for (int p = 0; p <= 9; ++p) g.rankname[p][r] = g.rankname[p][r - 1];
  }
  g.rankscore[place] = g.rankscore[10];
  for (int p = 0; p <= 9; ++p) g.rankname[p][place] = kBlank;
  g.tableChanges += 1;
  junhyou(g);
  fillBox(g.Picture1, 200, 45 * place, 600, 45 * place + 44, 0);
  g.i = 0;
  g.n = 0;
  g.menuwait = place;
  g.b = 11;  // the name-entry music
  mstart(g);
}

void kakikomi(Game& g) {
  // The frame is presented after every pass of the frame loop; nothing to mark here.
  // Key-hold counter: 1 on the first frame of a press, counting while any of the keys is held.
  if (g.keyx == 0 && g.fire == 0) g.a = 0;
  if (g.fire == 1 || g.keyx == -1 || g.keyx == 1) g.a += 1;
  if (g.keyx == 1 && (g.a == 1 || g.a > 20)) {
    g.n += 1;
    if (g.n == 30) g.n = 0;
  }
  if (g.keyx == -1 && (g.a == 1 || g.a > 20)) {
    g.n -= 1;
    if (g.n == -1) g.n = 29;
  }
  if (g.fire == 1 && (g.a == 1 || g.a > 50)) {
    const int entry = Int32(g.menuwait);
    if (g.n < kStepBack) {
      g.rankname[g.i][entry] = g.n;
      g.tableChanges += 1;
      g.i += 1;
      if (g.i == 10) endEntry(g);
    } else if (g.n == kStepBack && g.i != 0) {
      g.rankname[g.i][entry] = kBlank;
      g.tableChanges += 1;
      const int x = Int32(200 + 40 * g.i);
      fillBox(g.Picture1, x, 45 * entry, x + 39, 45 * entry + 44, 0);
      g.i -= 1;
    } else if (g.n == kEnd) {
      g.rankname[g.i][entry] = kBlank;
      g.tableChanges += 1;
      g.i = 10;
      endEntry(g);
    }
  }
  // The cursor: the cell of character `n` copied unmasked to place `i`; it stays on the screen
  // when the cursor moves on. After the entry (i = 10) it lands at x = 600, off the field.
  bitblt(g.Picture1, Int32(200 + 40 * g.i), Int32(45 * g.menuwait), 40, 45, g.Picture24, 40 * g.n, 0, Rop::Copy);
  if (g.i != 10) mplaying(g);
}

void junhyou(Game& g) {
  setCaption(g, "RANKING");
  loadPicture(g, g.Picture2, "rank.bmp");
  bitblt(g.Picture1, 0, 0, 600, 450, g.Picture2, 0, 0, Rop::Copy);
  for (int r = 0; r <= 9; ++r) {
    const int y = 45 * r;
    letterCell(g, 0, y, 20, 45, 20 * (r + 1), 45);  // rank number; the cell at x = 200 holds 10
    letterCell(g, 20, y, 40, 45, 40 * 26, 0);       // the mark, code 26
    // Seven digits, leading zeros included; a score of ten million or more shows its last seven.
    const double s = g.rankscore[r];
    double unit = 1;
    for (int k = 0; k <= 6; ++k, unit *= 10) {
      const double d = std::floor((s - unit * 10 * std::floor(s / (unit * 10))) / unit);
      letterCell(g, 180 - 20 * k, y, 20, 45, Int32(20 * d), 45);
    }
    for (int p = 0; p <= 9; ++p) {
      // A code from a damaged table may lie anywhere: a cell wholly outside the sheet draws
      // nothing, and the cell's place is worked out wide so that no code overflows.
      const int32_t code = g.rankname[p][r];
      const int64_t sx = 40 * static_cast<int64_t>(code);
      if (code != kBlank && sx > -40 && sx < g.Picture24.width()) letterCell(g, 200 + 40 * p, y, 40, 45, int(sx), 0);
    }
  }
}

}  // namespace velkaron
