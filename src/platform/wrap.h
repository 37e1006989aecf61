// A message's lines at a readable width, for every place a player reads one: the system's box
// and the panel in the game window. The game's messages say it in the game's own Japanese
// first, then in English in brackets: the Japanese words stay together on their own line(s),
// and the English follows from a line of its own, broken at blanks.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace velkaron {

// The lines of `text`, each at most `width` as `measure` gives a line's width: a line is
// broken at its last blank that fits, else (Japanese has no blanks, a path may be long)
// between two characters; line ends in the text are kept; the English in brackets after the
// Japanese words begins a line of its own.
std::vector<std::string> wrapMessage(const std::string& text, int width,
                                     const std::function<int(const std::string&)>& measure);

// A line's width in the columns of a fixed-width font: a wide (East Asian) character takes two.
int textColumns(const std::string& line);

// The columns a system's box is given: about as wide as a page of a book.
constexpr int kBoxColumns = 64;

// The message as a system's box shows it: its lines at kBoxColumns, joined by line ends.
std::string boxText(const std::string& text);

}  // namespace velkaron
