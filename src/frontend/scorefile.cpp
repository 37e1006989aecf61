// The high-score file "score.txt": ten lines of a score and ten letter codes, CR LF.
#include "frontend/frontend.h"
#include "frontend/scoretable.h"
#include "platform/paths.h"
#include "platform/places.h"
#include "platform/valuefile.h"
#include "shell/hooks.h"
#include "shell/shell.h"

namespace velkaron {

namespace {

std::string tablePath(const Game& g) { return g.scoreFile.empty() ? gamePath(g, "score.txt") : g.scoreFile; }

// Reads ten entries of the table at `path` into the record.
TableRead readTable(Game& g, const std::string& path) {
  ValueReader in;
  if (!ValueReader::fromFile(path, in)) return TableRead::Unreadable;
  ScoreTable t = rankingOf(g);
  const TableRead read = readEntries(in, t);
  setRanking(g, t);
  return read;
}

}  // namespace

ScoreTable rankingOf(const Game& g) {
  ScoreTable t;
  for (int r = 0; r <= 9; ++r) {
    t[r].score = g.rankscore[r];
    for (int p = 0; p <= 9; ++p) t[r].name[p] = g.rankname[p][r];
  }
  return t;
}

void setRanking(Game& g, const ScoreTable& t) {
  for (int r = 0; r <= 9; ++r) {
    g.rankscore[r] = t[r].score;
    for (int p = 0; p <= 9; ++p) g.rankname[p][r] = t[r].name[p];
  }
}

void readScoreFile(Game& g) {
  std::string path = tablePath(g);
  // The installed layout: the player's own table, made from the installed one.
  const bool own = !g.scoreDefault.empty();
  if (own && !fileExists(path)) path = g.scoreDefault;
  TableRead read = readTable(g, path);
  if (own && path != g.scoreDefault && (read == TableRead::NotANumber || read == TableRead::Short)) {
    // The player's table is damaged: it is set aside and the game starts again from the
    // installed one, which the save at the end makes the player's table anew.
    const std::string problem =
        read == TableRead::NotANumber ? "holds a value that is not a number" : "holds fewer than ten complete entries";
    std::string aside;
    const std::string why = setAsideDamaged(path, aside);
    std::string text = "ハイスコアの表が壊れていました。 (Your high-score table " + shownPath(path) + " " + problem;
    if (why.empty()) {
      text += ". It is kept as " + shownPath(aside) + ", and the game starts again from the installed table " +
              shownPath(g.scoreDefault) + ".)";
    } else {
      // Never written over: this game starts from the installed table and saves nothing.
      g.scoreUnsaved = "the damaged table " + shownPath(path) + " could not be set aside (" + why + ")";
      text += ", and it could not be set aside (" + why + "). The game starts from the installed table " +
              shownPath(g.scoreDefault) + " and leaves yours as it is.)";
    }
    g.platform->boxes->show("VELKARON", text);
    path = g.scoreDefault;
    read = readTable(g, path);
  }
  const std::string file = "; file: " + shownPath(path) + ")";
  if (read == TableRead::Unreadable)
    fatalError(g, "\"score.txt\" が見つかりません。 (score.txt is missing or cannot be read" + file);
  if (read == TableRead::NotANumber)
    fatalError(g, "\"score.txt\" の内容が正しくありません。 (score.txt holds a value that is not a number" + file);
  if (read == TableRead::Short)
    fatalError(g, "\"score.txt\" の内容が足りません。 (score.txt holds fewer than ten complete entries" + file);
  g.scoreBase = rankingOf(g);
}

void kiroku(Game& g) {
  if (g.replay && !g.replay->writeTable()) {  // a playback: the player's table is not the recording's
    g.platform->log("write score.txt skipped (replay)");
    return;
  }
  // Another game over the same table may have written it since this one read it: its new
  // entries stay, and this game's go in beside them (with no other game about, the table
  // written is this game's ranking as it stands).
  const ScoreTable ours = rankingOf(g);
  ScoreTable written = ours;
  const std::string why = !g.scoreUnsaved.empty() ? g.scoreUnsaved : updateDurably(tablePath(g), [&](const std::string* text) {
    ScoreTable now;
    if (text) {
      ValueReader in(*text);
      if (readEntries(in, now) == TableRead::Good) written = mergeTables(g.scoreBase, ours, now);
    }
    return tableText(written);
  });
  if (!why.empty()) {
    g.platform->boxes->show("VELKARON", "ハイスコアを保存できませんでした。 (The high scores could not be saved: " + why + ")");
    return;
  }
  g.scoreBase = ours;
  g.platform->log("write score.txt");
}

bool rereadScoreFile(Game& g) {
  ScoreTable now;
  ValueReader in;
  if (!ValueReader::fromFile(tablePath(g), in) || readEntries(in, now) != TableRead::Good) return false;
  const ScoreTable ours = rankingOf(g);
  const ScoreTable merged = mergeTables(g.scoreBase, ours, now);
  g.scoreBase = now;  // what the ranking holds beyond the file is this game's own, to write
  if (merged == ours) return false;
  setRanking(g, merged);
  return true;
}

}  // namespace velkaron
