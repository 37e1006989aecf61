/*
 * Builds the usage text from a table of option rows and parses argv against that table, adding its
 * own --help and --version rows. Each row's apply callback receives its value and returns what is
 * wrong with it. Parsing stops at the first problem, printing the message and the usage on err
 * with status 2. Help and version are acted on only after every argument has been read. The value
 * readers (parseIntIn, folderProblem, writableFileProblem) are for use inside those callbacks.
 */
#include "app/options.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>

#include "platform/posixio.h"

namespace velkaron {

namespace {

// A row with a short form starts "-s, --". One without starts with four spaces, so its "--" lines
// up under the others: "-s, --scale N" and "    --version".
std::string rowHead(const OptionRow& row) {
  std::string head = row.letter ? std::string("-") + row.letter + ", --" : "    --";
  head += row.name;
  if (row.valueName) head += std::string(" ") + row.valueName;
  return head;
}

const OptionRow* findLong(const std::vector<OptionRow>& table, const std::string& name) {
  for (const auto& row : table)
    if (name == row.name) return &row;
  return nullptr;
}

const OptionRow* findShort(const std::vector<OptionRow>& table, char letter) {
  for (const auto& row : table)
    if (row.letter && row.letter == letter) return &row;
  return nullptr;
}

}  // namespace

std::string usage(const char* program, const char* synopsis, const std::vector<OptionRow>& table) {
  std::string text = std::string("usage: ") + program + " " + synopsis + "\n";
  size_t width = 0;
  // The help column starts two spaces past the widest head. With heads of 10 and 13 characters,
  // the 10-character one gets 5 spaces before its help.
  for (const auto& row : table) width = std::max(width, rowHead(row).size());
  for (const auto& row : table) {
    const std::string head = rowHead(row);
    text += "  " + head + std::string(width - head.size() + 2, ' ') + row.help + "\n";
  }
  return text;
}

bool parseIntIn(const std::string& text, int lo, int hi, int& value) {
  // Only plain digits are taken, at most nine of them, so strtol cannot overflow and no sign or
  // space gets through. "007" reads as 7, while "-1" and "+5" fail. On failure, value is left
  // untouched.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) return false;
  const long v = std::strtol(text.c_str(), nullptr, 10);
  if (v < lo || v > hi) return false;
  value = static_cast<int>(v);
  return true;
}

std::string folderProblem(const std::string& path) {
  struct stat st {};
  if (path.empty() || hostStat(path, &st) != 0 || !S_ISDIR(st.st_mode)) return "'" + path + "' is not a folder";
  return "";
}

std::string writableFileProblem(const std::string& path) {
  struct stat st {};
  const bool existed = hostStat(path, &st) == 0;
  if (existed && S_ISDIR(st.st_mode)) return "cannot write " + path + ": it is a folder";
  // O_CREAT without O_TRUNC opens an existing file without changing its contents. A file this call
  // created is removed again below.
  const int fd = path.empty() ? -1 : hostOpen(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  // An empty path is never opened, so it reports ENOENT's text.
  if (fd < 0) return "cannot write " + path + ": " + std::strerror(path.empty() ? ENOENT : errno);
  ::close(fd);
  if (!existed) hostUnlink(path);
  return "";
}

ParseOutcome parseOptions(int argc, const char* const* argv, const char* program, const char* synopsis,
                          const std::vector<OptionRow>& given, std::vector<std::string>* positional,
                          std::ostream& out, std::ostream& err) {
  bool help = false, version = false;
  // The table is copied so help and version can be appended. findLong and findShort return the
  // first match, so a given row with the same name or letter shadows them.
  std::vector<OptionRow> table = given;
  table.push_back({"help", 'h', nullptr, "show this help and end",
                   [&](const std::string&) { help = true; return std::string(); }});
  table.push_back({"version", 0, nullptr, "show the version and end",
                   [&](const std::string&) { version = true; return std::string(); }});

  auto fail = [&](const std::string& message) {
    err << program << ": " << message << "\n" << usage(program, synopsis, table);
    return ParseOutcome{false, 2};
  };
  // After "--", every argument is positional, even one starting with '-'. A lone "-" is always
  // positional.
  bool optionsEnded = false;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      if (!positional) return fail("unexpected argument '" + arg + "'");
      positional->push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const OptionRow* row = nullptr;
    std::string value;
    bool inlineValue = false;
    // For --name=value, the name is the text between "--" and the first '='. For example,
    // "--scale=3" looks up "scale" with the value "3". A short option must be exactly two
    // characters, so grouped letters such as "-hv" are unknown.
    if (arg.compare(0, 2, "--") == 0) {
      const size_t eq = arg.find('=');
      row = findLong(table, arg.substr(2, eq == std::string::npos ? std::string::npos : eq - 2));
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
        inlineValue = true;
      }
    } else if (arg.size() == 2) {
      row = findShort(table, arg[1]);
    }
    if (!row) return fail("unknown option '" + arg + "'");
    const std::string shown = std::string("--") + row->name;
    // A value-taking option without an inline value consumes the next argument, whatever it is,
    // even one starting with '-'.
    if (row->valueName && !inlineValue) {
      if (k + 1 >= argc) return fail(shown + " needs a value (" + row->valueName + ")");
      value = argv[++k];
    } else if (!row->valueName && inlineValue) {
      return fail(shown + " takes no value");
    }
    const std::string problem = row->apply(value);
    if (!problem.empty()) return fail(shown + ": " + problem);
  }
  // Help wins over version when both are given. Either is acted on only once the whole line parsed
  // without error, so every row's apply has already run.
  if (help) {
    out << usage(program, synopsis, table);
    return {false, 0};
  }
  if (version) {
    out << "VELKARON " << programVersion() << "\n";
    return {false, 0};
  }
  return {};
}

const char* programVersion() { return VELKARON_VERSION; }

}  // namespace velkaron
