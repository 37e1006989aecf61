// The high-score table as plain numbers, and how the new entries of one game go into the table
// as another game left it meanwhile (two games over one table each keep their entries).
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace velkaron {

struct ScoreEntry {
  double score = 0;
  std::array<int32_t, 10> name{};  // letter codes, letter 0 first
  bool operator==(const ScoreEntry& o) const { return score == o.score && name == o.name; }
  bool operator!=(const ScoreEntry& o) const { return !(*this == o); }
};
using ScoreTable = std::array<ScoreEntry, 10>;  // rank 0 first

// Puts `e` into `t` as the name entry places a new score: below every strictly higher score,
// above every equal one; the last entry drops out.
void placeEntry(ScoreTable& t, const ScoreEntry& e);

// The table `now` (as another game may have left it) with what this game changed since `base`
// (the table as this game last read it, or its ranking as it last wrote it) into `ours`: the entries it no longer holds
// taken out (pushed off by its own, or its name entry's earlier letters), and the entries it
// added put in, each placed as the name entry places a score, from the lowest up (so that of two
// equal new scores the later, higher one stays above). When `now` is `base`, this is `ours`.
ScoreTable mergeTables(const ScoreTable& base, const ScoreTable& ours, const ScoreTable& now);

// How reading a table's text ended.
enum class TableRead { Good, Unreadable, NotANumber, Short };
class ValueReader;
// Reads ten entries (a score, then ten letter codes each) into `t`; on a damaged text the entries
// read before the fault are in `t` and the rest as they were.
TableRead readEntries(ValueReader& in, ScoreTable& t);
// The table's text as the file holds it: ten lines of a score and ten codes, CR LF.
std::string tableText(const ScoreTable& t);

}  // namespace velkaron
