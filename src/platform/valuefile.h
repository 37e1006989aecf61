// Text files of values: the sequential reader (an item ends at a comma or at a line end; an
// item in double quotes may hold commas; spaces around an item are dropped) and the writer of
// lines of comma-separated numbers ending in CR LF.
#pragma once
#include <string>
#include <vector>

#include "platform/durable.h"

namespace velkaron {

class ValueReader {
 public:
  // The longest run the reader takes for one item, blanks and line ends before it included; a
  // longer one ends the reading (an endless value is not a number).
  static constexpr size_t kMaxItem = 4096;

  ValueReader() = default;
  explicit ValueReader(std::string text) : buf_(std::move(text)), len_(buf_.size()) {}
  ValueReader(ValueReader&& o) noexcept { *this = std::move(o); }
  ValueReader& operator=(ValueReader&& o) noexcept;
  ValueReader(const ValueReader&) = delete;
  ValueReader& operator=(const ValueReader&) = delete;
  ~ValueReader();
  // Opens the file; false when it cannot be opened. Its values are read as they are asked for,
  // and nothing after the last one asked for is read.
  static bool fromFile(const std::string& hostPath, ValueReader& out);

  // The next item; false at the end of the text, at a read error, or after an overlong run.
  bool next(std::string& item);
  // The next item as a decimal number; false at the end of the text or when the item is not a
  // number (then `bad()` tells which of the two). An overlong item is not a number.
  bool nextNumber(double& value);
  bool bad() const { return bad_; }
  // True once an item ran past kMaxItem.
  bool overlong() const { return overlong_; }
  bool atEnd();

 private:
  int peek();  // the next character, -1 at the end
  bool fill();
  void stop();

  std::string buf_;
  size_t len_ = 0;  // characters of buf_ in use
  size_t pos_ = 0;
  int fd_ = -1;     // the file still being read; -1 for a text in memory or at its end
  bool bad_ = false;
  bool overlong_ = false;
};

// Parses a whole item as a decimal number (an optional sign, digits, an optional fraction and
// exponent); false for anything else, also for an empty item.
bool parseNumber(const std::string& item, double& value);

// Shortest decimal text that reads back as the same number ("10000", "12.5", "-3").
std::string formatNumber(double value);

// Writes lines of comma-separated numbers, each ending in CR LF, through writeDurably
// (platform/durable.h): the table never gets lost. Returns an empty string on success, else the
// reason.
std::string writeNumberLines(const std::string& hostPath, const std::vector<std::vector<double>>& lines);

}  // namespace velkaron
