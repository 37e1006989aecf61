// A message's lines at a readable width.
#include <gtest/gtest.h>

#include "platform/wrap.h"

using namespace velkaron;

namespace {
// Each line gets a trailing '|', so a result with no lines joins to "" and the single line "short"
// joins to "short|"; the expected strings below compare whole wraps.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "|";
  return s;
}
// Counts bytes as columns, so the widths in the first test are plain byte counts, unlike
// textColumns.
int chars(const std::string& s) { return static_cast<int>(s.size()); }
}  // namespace

TEST(WrapMessage, LinesBreakAtBlanksElseBetweenCharacters) {
  // A word wider than the width is cut between characters ("/very/lo", "ng/path/"), a newline
  // always starts a line, a run of blanks at a break disappears, text exactly as wide as the width
  // stays whole, and empty text gives no lines.
  const struct { const char* text; int width; const char* lines; } cases[] = {
      {"short", 20, "short|"},
      {"the quick brown fox jumps", 10, "the quick|brown fox|jumps|"},
      {"a /very/long/path/name here", 8, "a|/very/lo|ng/path/|name|here|"},
      {"two\nlines kept", 20, "two|lines kept|"},
      {"blanks   between", 8, "blanks|between|"},
      {"exactly ten", 11, "exactly ten|"},
      {"", 10, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(joined(wrapMessage(c.text, c.width, chars)), c.lines) << c.text;
}

TEST(WrapMessage, TheJapaneseWordsComeFirstAndTheEnglishFromALineOfItsOwn) {
  const std::string text =
      "ハイスコアの表が壊れていました。 (Your high-score table /home/jörg/.local/share/velkaron/score.txt holds "
      "fewer than ten complete entries. It is kept as /home/jörg/.local/share/velkaron/score.txt.damaged-2026-12-14, "
      "and the game starts again from the installed table /usr/share/games/velkaron/score.txt.)";
  const std::vector<std::string> lines = wrapMessage(text, kBoxColumns, textColumns);
  // The Japanese sentence has a line of its own, and the parenthesised English begins the next.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "ハイスコアの表が壊れていました。");
  EXPECT_EQ(lines[1].substr(0, 6), "(Your ");
  std::string back;
  for (const std::string& l : lines) {
    // Every line must fit when measured by textColumns, and rejoining with single blanks must
    // rebuild the text.
    EXPECT_LE(textColumns(l), kBoxColumns) << l;
    back += (back.empty() ? "" : " ") + l;
  }
  EXPECT_EQ(back, text);  // nothing lost, the blanks at the breaks aside
  // A quoted file name before the Japanese words is theirs; English alone is one paragraph.
  EXPECT_EQ(joined(wrapMessage("\"score.txt\" が見つかりません。 (score.txt is missing)", 80, textColumns)),
            "\"score.txt\" が見つかりません。|(score.txt is missing)|");
  // Without Japanese words the message stays one paragraph, parenthesis included.
  EXPECT_EQ(joined(wrapMessage("No sound (no device)", 80, textColumns)), "No sound (no device)|");
}

TEST(WrapMessage, AWideCharacterTakesTwoColumns) {
  EXPECT_EQ(textColumns("abc"), 3);
  // Each of these characters counts two columns, while a non-ASCII Latin letter counts one; at
  // width 4 the wrap below takes two characters a line.
  EXPECT_EQ(textColumns("ハイ"), 4);
  EXPECT_EQ(textColumns("jörg"), 4);
  EXPECT_EQ(joined(wrapMessage("ハイスコア", 4, textColumns)), "ハイ|スコ|ア|");
}
