// The last boss: a serpent of eight bodies (slots 5..12) on a trail of 32 points that the head
// leaves behind it, 200 hits, its fall and explosion, and the start of the ending.
#include <algorithm>
#include <cmath>
#include <string>

#include "bosses/bosses.h"
#include "combat/combat.h"
#include "platform/valuefile.h"
#include "play/play.h"
#include "shell/shell.h"
#include "sound/sound.h"

namespace velkaron {

namespace {

constexpr int kTrail = 32;      // trail points; point k is where the head was k frames ago
constexpr int kBodies = 8;      // body j stands on trail point 4 j, in slot 5 + j
constexpr int kHead = 5;        // the head's slot
constexpr int kHits = 200;      // hits the serpent takes
constexpr int kBlank = 27;      // letter code of an empty cell of the ending text

}  // namespace

// The ending text, 12 lines of 15 letter codes, drawn from the letter sheet (40 x 45 cells in
// its top row) into rows 450..989 of the 600 x 1440 text sheet and its mask. A missing file,
// a file with fewer than 180 codes or an item that is not a number ends the program with a
// message, as a broken stage file does.
void drawEndingText(Game& g) {
  const char* path = "boss\\ending.txt";
  ValueReader in;
  if (!ValueReader::fromFile(gamePath(g, path), in))
    fatalError(g, std::string("エンディングのテキスト \"") + path + "\" を読み込めません。 (Cannot read the ending text " +
                      path + fileNote(g, path) + ")");
  for (int ln = 0; ln < 12; ++ln) {
    for (int col = 0; col < 15; ++col) {
      double c = 0;
      if (!in.nextNumber(c)) {
        const std::string item = std::to_string(ln * 15 + col + 1);
        fatalError(g, std::string("エンディングのテキスト \"") + path + "\" が正しくありません。 (The ending text " + path +
                          (in.bad() ? " has an item that is not a number at place " + item
                                    : " ends at place " + item + " of 180 letter codes") +
                          fileNote(g, path) + ")");
      }
      // A code far outside the sheet draws nothing (and stays clear of integer overflow).
      if (c == kBlank || !(std::fabs(c) < 1e6)) continue;
      const int x = 40 * col, y = 450 + 45 * ln;
      const int sx = roundHalfEven(40 * c);
      bitblt(g.Picture11, x, y, 40, 45, g.Picture24, sx, 0, Rop::Copy);
      bitblt(g.Picture12, x, y, 40, 45, g.Picture25, sx, 0, Rop::Copy);
    }
  }
}

namespace {

// The ending begins: the final score, the game-end mode, its pictures and its music.
void startEnding(Game& g) {
  // E1. A game without a lost ship enters its final score, bonus included, into the ranking.
  enterFinalScore(g);
  // E2. The ending scroll.
  g.mode = Mode::EndingScroll;
  g.menusel = 0;
  g.menuwait = 0;
  // E3. The background (a picture file whatever its extension).
  loadPicture(g, g.Picture3, "boss\\end.end");
  // E4. The text sheet, black, and its mask, white (transparent) until letters are put in.
  g.Picture11.resize(600, 1440, paletteColor(0));
  g.Picture12.resize(600, 1440, paletteColor(15));
  // E5. The letters.
  drawEndingText(g);
  // E6. The ending music.
  g.b = 12;
  mstart(g);
}

// The serpent's head takes one frame's step: the trail moves up, the depth swings between 50
// and the ship's plane, and the head runs in straight lines inside -400..400 x -200..200.
void moveHead(Game& g) {
  for (int k = kTrail - 1; k >= 1; --k) {
    g.sbossx[k] = g.sbossx[k - 1];
    g.sbossy[k] = g.sbossy[k - 1];
    g.sbossz[k] = g.sbossz[k - 1];
  }
  g.a = 0;  // the head has turned in this frame
  if (g.sbossback == 0) {
    g.sbossz[0] += 1;
    if (g.sbossz[0] == 150) {
      g.sbossback = 1;
      g.tekiframe[kHead] = 1;  // the head seen from behind while it recedes
      g.a = 1;
    }
  }
  if (g.sbossback == 1 && g.a == 0) {
    g.sbossz[0] -= 1;
    if (g.sbossz[0] == 51) {
      g.sbossback = 0;
      g.tekiframe[kHead] = 0;
    }
  }
  g.sbosscntx -= 1;
  if (g.sbosscntx == 0) {
    g.sbosscntx = std::floor(g.rnd() * 20) + 10;
    g.sbossdx = std::floor(g.rnd() * 2) * 2 - 1;
  }
  g.sbosscnty -= 1;
  if (g.sbosscnty == 0) {
    g.sbosscnty = std::floor(g.rnd() * 20) + 10;
    g.sbossdy = std::floor(g.rnd() * 2) * 2 - 1;
  }
  g.sbossx[0] = std::min(std::max(g.sbossx[0] + 5 * g.sbossdx, -400.0), 400.0);
  g.sbossy[0] = std::min(std::max(g.sbossy[0] + 5 * g.sbossdy, -200.0), 200.0);
}

}  // namespace

namespace {

// Body j of the serpent, first half of its step: it follows the trail and, while the serpent
// fights, is hit-tested like a flying enemy; a hit body counts once a frame and is made whole
// again at once. The 200th hit starts the all-clear hold: true then, and the step of the frame
// halts here until the hold is over.
bool bodyFollowsAndIsHit(Game& g, int j) {
  g.n = g.slotend[0] + j;
  const int p = 4 * j;
  g.tekix[g.n] = g.sbossx[p];
  g.tekiy[g.n] = g.sbossy[p];
  g.tekiz[g.n] = g.sbossz[p];
  g.tekiw1[g.n] = g.tekihp[g.n];
  if (g.sbossmode == Sboss::Fighting) atari(g);
  if (g.tekihp[g.n] != g.tekiw1[g.n]) {
    g.tekihp[g.n] = 4;
    g.sbosshit += 1;
    if (g.sbosshit == kHits) {  // the defeat
      g.sbossmode = Sboss::Falling;
      g.tekiboss[kHead] = 1;
      g.bannermode = Banner::Quiet;
      smusic(g);
      allclear(g);
      g.held.body = j;
      return true;
    }
  }
  return false;
}

// Body j, second half: once the explosion has walked up to its trail point it explodes (the
// head last, which starts the closing pause).
void bodyExplodes(Game& g, int j) {
  const int p = 4 * j;
  if (g.tekistate[g.n] == Teki::Active && g.sbossst[p] == 2) {
    g.tekistate[g.n] = Teki::Exploding;
    g.tekiframe[g.n] = 0;
    g.tekihp[g.n] = 0;
    playEffect(g, Effect::Crash2);
    if (g.n == kHead) g.sbossmode = Sboss::ClosingPause;
  }
}

// The bodies from j on, each in its turn; stops where the all-clear hold halts the step.
void bodiesFrom(Game& g, int j) {
  for (; j < kBodies; ++j) {
    if (bodyFollowsAndIsHit(g, j)) return;
    bodyExplodes(g, j);
  }
}

}  // namespace

void sboss(Game& g) {
  // 1. The stage bosses' warning never comes in this stage.
  if (g.stagetime == g.bosstime) g.stagetime = g.bosstime - 1;
  // 2. Closing pause: 150 frames after the head has exploded the ending begins.
  if (g.sbossmode == Sboss::ClosingPause) {
    g.sbosshit += 1;
    if (g.sbosshit == 200) startEnding(g);
  }
  // 3. Exploding: after 50 frames the explosion walks up the trail, one point per frame.
  if (g.sbossmode == Sboss::Exploding) {
    if (g.sbosshit < 50) {
      g.sbosshit += 1;
    } else {
      for (int k = 0; k <= kTrail - 2; ++k)
        if (g.sbossst[k + 1] == 2) g.sbossst[k] = 2;
    }
  }
  // 4. Falling: every trail point sinks 2 a frame to the floor (y 200); once 31 have landed
  // the serpent explodes from its tail, with a shake of the screen.
  if (g.sbossmode == Sboss::Falling) {
    g.a = 0;  // landed points
    for (int k = 0; k < kTrail; ++k) {
      if (g.sbossy[k] < 200) g.sbossy[k] += 2;
      else g.sbossst[k] = 1;
      if (g.sbossst[k] == 1) g.a += 1;
    }
    if (g.a > 30) {
      g.sbosshit = 0;
      g.sbossmode = Sboss::Exploding;
      g.sbossst[kTrail - 1] = 2;
      g.shake = 50;
      playEffect(g, Effect::Crash2);
    }
  }
  // 5. Fighting: the head moves.
  if (g.sbossmode == Sboss::Fighting) moveHead(g);
  // 6. The bodies follow the trail and may be hit, then explode in their turn.
  bodiesFrom(g, 0);
}

void sbossAfterHold(Game& g) {
  const int j = g.held.body;
  g.held.body = -1;
  bodyExplodes(g, j);
  bodiesFrom(g, j + 1);
}

void allclear(Game& g) {
  g.score += 100000;
  scorehyoji(g);
  // Two seconds in which nothing moves or is drawn: 100 passes of the frame loop that deliver
  // the window's events, so keys keep their state (shell/frameloop.cpp).
  g.held.passesLeft = 100;
}

}  // namespace velkaron
