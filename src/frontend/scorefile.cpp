// The high-score file "score.txt": ten lines of a score and ten letter codes, CR LF.
#include "frontend/frontend.h"
#include "platform/paths.h"
#include "platform/valuefile.h"
#include "shell/hooks.h"
#include "shell/shell.h"

namespace velkaron {

namespace {

std::string tablePath(const Game& g) { return g.scoreFile.empty() ? gamePath(g, "score.txt") : g.scoreFile; }

}  // namespace

void readScoreFile(Game& g) {
  ValueReader in;
  std::string path = tablePath(g);
  if (!g.scoreDefault.empty() && !fileExists(path)) path = g.scoreDefault;
  if (!ValueReader::fromFile(path, in)) {
    fatalError(g, "\"score.txt\" が見つかりません。 (score.txt is missing or cannot be read)");
  }
  for (int r = 0; r <= 9; ++r) {
    for (int p = -1; p <= 9; ++p) {
      double v = 0;
      if (!in.nextNumber(v)) {
        if (in.bad()) fatalError(g, "\"score.txt\" の内容が正しくありません。 (score.txt holds a value that is not a number)");
        fatalError(g, "\"score.txt\" の内容が足りません。 (score.txt holds fewer than ten complete entries)");
      }
      if (p < 0) g.rankscore[r] = v;
      else g.rankname[p][r] = v;
    }
  }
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
    g.platform->messageBox("VELKARON", "ハイスコアを保存できませんでした。 (The high scores could not be saved: " + why + ")");
    return;
  }
  g.platform->log("write score.txt");
}

}  // namespace velkaron
