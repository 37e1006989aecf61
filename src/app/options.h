// The command line: a table of options, one row each, and the parser that reads it. The game
// and the simulator each build their own table; adding an option is adding one row.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace velkaron {

// The program's version ("1.0.0"), from the project's version in CMake.
const char* programVersion();

struct OptionRow {
  const char* name;       // "scale" for --scale
  char letter;            // 'h' for -h; 0 when there is no short form
  const char* valueName;  // "N" when the option takes a value (--scale N or --scale=N); null for a switch
  const char* help;       // one line for the usage
  // Takes the value ("" for a switch); returns "" when it is good, else what is wrong with it.
  std::function<std::string(const std::string& value)> apply;
};

// The usage text: "usage: PROGRAM SYNOPSIS" and one line for every row.
std::string usage(const char* program, const char* synopsis, const std::vector<OptionRow>& table);

// What a parse ended in.
struct ParseOutcome {
  bool run = true;  // false: the program ends at once with `status`
  int status = 0;   // 0 after --help or --version, 2 after an unknown option or a bad value
};

// Parses argv[1..] against the table. "--help"/"-h" prints the usage on `out` and "--version"
// prints "VELKARON <version>" (both are added to every table); an unknown option, a missing or bad
// value, or a positional argument that is not wanted prints a one-line message and the usage on
// `err`. Positional arguments go to `positional` when it is given; "--" ends the options.
ParseOutcome parseOptions(int argc, const char* const* argv, const char* program, const char* synopsis,
                          const std::vector<OptionRow>& table, std::vector<std::string>* positional,
                          std::ostream& out, std::ostream& err);

// Value readers for the rows: a whole number within [lo, hi]; "" when `path` is a folder, else
// what is wrong with it; "" when a file may be written at `path` (tried without changing a file
// that is there, and leaving none that was not), else what is wrong with it.
bool parseIntIn(const std::string& text, int lo, int hi, int& value);
std::string folderProblem(const std::string& path);
std::string writableFileProblem(const std::string& path);

}  // namespace velkaron
