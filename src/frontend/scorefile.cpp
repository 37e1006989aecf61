// The high-score file "score.txt": ten lines of a score and ten letter codes, CR LF.
#include "frontend/frontend.h"
#include "platform/paths.h"
#include "platform/places.h"
#include "platform/valuefile.h"
#include "shell/hooks.h"
#include "shell/shell.h"

namespace velkaron {

namespace {

std::string tablePath(const Game& g) { return g.scoreFile.empty() ? gamePath(g, "score.txt") : g.scoreFile; }

enum class TableRead { Good, Unreadable, NotANumber, Short };

// Reads ten entries of the table at `path` into the record.
TableRead readTable(Game& g, const std::string& path) {
  ValueReader in;
  if (!ValueReader::fromFile(path, in)) return TableRead::Unreadable;
  for (int r = 0; r <= 9; ++r) {
    for (int p = -1; p <= 9; ++p) {
      double v = 0;
      if (!in.nextNumber(v)) return in.bad() ? TableRead::NotANumber : TableRead::Short;
      if (p < 0) g.rankscore[r] = v;
      else g.rankname[p][r] = v;
    }
  }
  return TableRead::Good;
}

}  // namespace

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
}

void kiroku(Game& g) {
  if (g.replay && !g.replay->writeTable()) {  // a playback: the player's table is not the recording's
    g.platform->log("write score.txt skipped (replay)");
    return;
  }
  std::vector<std::vector<double>> lines;
  for (int r = 0; r <= 9; ++r) {
    std::vector<double> l{g.rankscore[r]};
    for (int p = 0; p <= 9; ++p) l.push_back(static_cast<int32_t>(g.rankname[p][r]));
    lines.push_back(std::move(l));
  }
  const std::string why = g.scoreUnsaved.empty() ? writeNumberLines(tablePath(g), lines) : g.scoreUnsaved;
  if (!why.empty()) {
    g.platform->boxes->show("VELKARON", "ハイスコアを保存できませんでした。 (The high scores could not be saved: " + why + ")");
    return;
  }
  g.platform->log("write score.txt");
}

}  // namespace velkaron
