// The high-score table as plain numbers (frontend/scoretable.h).
#include "frontend/scoretable.h"

#include <algorithm>
#include <vector>

#include "platform/valuefile.h"
#include "shell/numbers.h"

namespace velkaron {

void placeEntry(ScoreTable& t, const ScoreEntry& e) {
  size_t place = 0;
  for (const ScoreEntry& o : t) {
    if (o.score > e.score) ++place;
  }
  if (place >= t.size()) return;
  for (size_t r = t.size() - 1; r > place; --r) t[r] = t[r - 1];
  t[place] = e;
}

ScoreTable mergeTables(const ScoreTable& base, const ScoreTable& ours, const ScoreTable& now) {
  if (now == base) return ours;
  // What this game changed since `base`: the entries it holds that base does not (added), and
  // those of base it no longer holds (pushed off by its own, or a name entry's earlier letters).
  std::array<bool, 10> kept{};   // base's entries ours still holds
  std::array<bool, 10> added{};  // ours' entries that base does not hold
  for (size_t r = 0; r < ours.size(); ++r) {
    added[r] = true;
    for (size_t b = 0; b < base.size(); ++b) {
      if (!kept[b] && base[b] == ours[r]) {
        kept[b] = true;
        added[r] = false;
        break;
      }
    }
  }
  std::vector<ScoreEntry> merged(now.begin(), now.end());
  for (size_t b = 0; b < base.size(); ++b) {
    if (kept[b]) continue;
    const auto gone = std::find(merged.begin(), merged.end(), base[b]);
    if (gone != merged.end()) merged.erase(gone);
  }
  for (size_t r = ours.size(); r-- > 0;) {
    if (!added[r]) continue;
    const double score = ours[r].score;
    const auto place = std::count_if(merged.begin(), merged.end(), [&](const ScoreEntry& e) { return e.score > score; });
    merged.insert(merged.begin() + place, ours[r]);
  }
  ScoreTable t;
  std::copy_n(merged.begin(), t.size(), t.begin());  // as many as were removed were added
  return t;
}

TableRead readEntries(ValueReader& in, ScoreTable& t) {
  for (ScoreEntry& e : t) {
    for (int p = -1; p <= 9; ++p) {
      double v = 0;
      if (!in.nextNumber(v)) return in.bad() ? TableRead::NotANumber : TableRead::Short;
      if (p < 0) e.score = v;
      else e.name[static_cast<size_t>(p)] = Int32(v);
    }
  }
  return TableRead::Good;
}

std::string tableText(const ScoreTable& t) {
  std::string text;
  for (const ScoreEntry& e : t) {
    text += formatNumber(e.score);
    for (int32_t c : e.name) text += "," + formatNumber(c);
    text += "\r\n";
  }
  return text;
}

}  // namespace velkaron
