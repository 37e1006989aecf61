// Text files of values: the sequential reader (an item ends at a comma or at a line end; an
// item in double quotes may hold commas; spaces around an item are dropped) and the writer of
// lines of comma-separated numbers ending in CR LF.
#pragma once
#include <string>
#include <vector>

namespace velkaron {

class ValueReader {
 public:
  ValueReader() = default;
  explicit ValueReader(std::string text) : text_(std::move(text)) {}
  // Reads the whole file; false when it cannot be opened or read.
  static bool fromFile(const std::string& hostPath, ValueReader& out);

  // The next item; false at the end of the text.
  bool next(std::string& item);
  // The next item as a decimal number; false at the end of the text or when the item is not a
  // number (then `bad()` tells which of the two).
  bool nextNumber(double& value);
  bool bad() const { return bad_; }
  bool atEnd() const;

 private:
  std::string text_;
  size_t pos_ = 0;
  bool bad_ = false;
};

// Parses a whole item as a decimal number (an optional sign, digits, an optional fraction and
// exponent); false for anything else, also for an empty item.
bool parseNumber(const std::string& item, double& value);

// Shortest decimal text that reads back as the same number ("10000", "12.5", "-3").
std::string formatNumber(double value);

// Writes lines of comma-separated numbers, each ending in CR LF, to the file through a
// temporary file in the same folder and a rename, so an interrupted write keeps the old file.
// Returns an empty string on success, else the reason.
std::string writeNumberLines(const std::string& hostPath, const std::vector<std::vector<double>>& lines);

}  // namespace velkaron
