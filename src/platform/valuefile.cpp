/*
 * Reads items from text held in memory, or from a file refilled 4096 bytes at a time through
 * peek() and fill(). When the file ends or a read fails, stop() closes the descriptor and sets
 * pos_ to len_, so every later peek() returns -1. next() skips leading space, takes one plain or
 * quoted item and consumes a single separator after it. nextNumber() passes that item to
 * parseNumber() and sets bad_. formatNumber() and writeNumberLines() go the other way and hand the
 * whole text to writeDurably.
 */
#include "platform/valuefile.h"

#include "platform/hostos.h"
#include "platform/posixio.h"

#include <cerrno>
#include <cstdlib>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/durable.h"
#include "platform/readfile.h"

namespace velkaron {

// The old descriptor is closed before o's is taken. o is left with fd -1 and an empty range, so
// its destructor closes nothing and it reads as ended.
ValueReader& ValueReader::operator=(ValueReader&& o) noexcept {
  if (this == &o) return *this;
  if (fd_ >= 0) ::close(fd_);
  buf_ = std::move(o.buf_);
  len_ = o.len_;
  pos_ = o.pos_;
  fd_ = o.fd_;
  bad_ = o.bad_;
  overlong_ = o.overlong_;
  o.fd_ = -1;
  o.len_ = o.pos_ = 0;
  return *this;
}

ValueReader::~ValueReader() {
  if (fd_ >= 0) ::close(fd_);
}

// The reader is built apart and moved in only on success, so a failed open leaves out as it was.
bool ValueReader::fromFile(const std::string& hostPath, ValueReader& out) {
  const int fd = openForReading(hostPath);
  if (fd < 0) return false;
  ValueReader r;
  r.fd_ = fd;
  r.buf_.resize(4096);
  out = std::move(r);
  return true;
}

void ValueReader::stop() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pos_ = len_;
}

// Reads the next piece of the file into the buffer; false at its end (a read error or a pipe
// with nothing to give counts as the end).
bool ValueReader::fill() {
  if (fd_ < 0) return false;
  for (;;) {
    const ssize_t n = ::read(fd_, &buf_[0], buf_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      stop();
      return false;
    }
    len_ = static_cast<size_t>(n);
    pos_ = 0;
    return true;
  }
}

int ValueReader::peek() {
  // In-memory text has fd_ -1, so once pos_ reaches len_ fill() fails and -1 is returned.
  if (pos_ >= len_ && !fill()) return -1;
  return static_cast<unsigned char>(buf_[pos_]);
}

static bool isBlank(int c) { return c == ' ' || c == '\t'; }
static bool isSpace(int c) { return isBlank(c) || c == '\r' || c == '\n'; }

bool ValueReader::atEnd() {
  // Blanks and line ends before an item are dropped by next() anyway.
  size_t run = 0;
  for (int c = peek(); c >= 0 && isSpace(c); c = peek()) {
    ++pos_;
    // The whitespace run counts against kMaxItem too; past it, stop() makes peek() return -1, so
    // atEnd() reports true.
    if (++run > kMaxItem) {
      overlong_ = true;
      stop();
    }
  }
  return peek() < 0;
}

bool ValueReader::next(std::string& item) {
  item.clear();
  if (overlong_) return false;
  size_t run = 0;
  auto take = [&]() {
    ++pos_;
    if (++run <= kMaxItem) return true;
    overlong_ = true;
    stop();
    return false;
  };
  // Line ends and blanks before an item are skipped; an empty line holds no item.
  int c = peek();
  while (c >= 0 && isSpace(c)) {
    if (!take()) return false;
    c = peek();
  }
  if (c < 0) return false;
  if (c == '"') {
    if (!take()) return false;
    bool closed = false;
    // A quoted item ends at its closing quote or at a line end and keeps any commas: from "a,b" x,
    // it yields a,b and drops the text x.
    while ((c = peek()) >= 0 && c != '\n') {
      if (!take()) return false;
      if (c == '"') {
        closed = true;
        break;
      }
      item += static_cast<char>(c);
    }
    // peek() stops before the \n, so the \r of a CR LF has already been appended.
    if (!closed && !item.empty() && item.back() == '\r') item.pop_back();  // unterminated at a CR LF
    // Anything up to the separator after the closing quote is dropped.
    while ((c = peek()) >= 0 && c != ',' && c != '\n') {
      if (!take()) return false;
    }
  } else {
    // In a plain item, "12 \r\n" yields 12: the loop stops at \r, the trailing blank is trimmed
    // and the CR is consumed.
    while ((c = peek()) >= 0 && c != ',' && c != '\n' && c != '\r') {
      if (!take()) return false;
      item += static_cast<char>(c);
    }
    while (!item.empty() && isBlank(item.back())) item.pop_back();
    while ((c = peek()) == '\r') {
      if (!take()) return false;
    }
  }
  c = peek();
  // Only one separator is consumed, so "1,,2" yields an empty item between 1 and 2.
  if (c == ',' || c == '\n') ++pos_;
  return true;
}

bool parseNumber(const std::string& item, double& value) {
  // The grammar is checked by hand so that strtod never accepts what it otherwise would, such as
  // hex, inf or leading spaces. ".5" and "5." pass; "1e" fails.
  if (item.empty() || item.size() > 64) return false;
  const char* s = item.c_str();
  size_t k = 0;
  if (s[k] == '+' || s[k] == '-') ++k;
  size_t digits = 0;
  while (s[k] >= '0' && s[k] <= '9') { ++k; ++digits; }
  if (s[k] == '.') {
    ++k;
    while (s[k] >= '0' && s[k] <= '9') { ++k; ++digits; }
  }
  if (digits == 0) return false;
  if (s[k] == 'e' || s[k] == 'E') {
    ++k;
    if (s[k] == '+' || s[k] == '-') ++k;
    if (!(s[k] >= '0' && s[k] <= '9')) return false;
    while (s[k] >= '0' && s[k] <= '9') ++k;
  }
  if (s[k] != '\0') return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(s, &end);
  // An out-of-range value such as 1e999 is rejected.
  if (end != s + item.size() || errno == ERANGE) return false;
  value = v;
  return true;
}

bool ValueReader::nextNumber(double& value) {
  std::string item;
  bad_ = false;
  if (!next(item)) {
    // Plain end of text leaves bad_ false; only an overlong run counts as bad.
    bad_ = overlong_;
    return false;
  }
  if (!parseNumber(item, value)) {
    bad_ = true;
    return false;
  }
  return true;
}

std::string formatNumber(double value) {
  char buf[64];
  if (value == 0) return "0";
  // For 12.5 the tries go "1e+01", then "12", then "12.5", which reads back equal, so the loop
  // stops.
  for (int prec = 1; prec <= 17; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, value);
    if (std::strtod(buf, nullptr) == value) break;
  }
  std::string s(buf);
  // Whole numbers up to 1e17 are written in full, without an exponent.
  if (s.find('e') != std::string::npos && value == static_cast<double>(static_cast<long long>(value)) &&
      value < 1e17 && value > -1e17) {
    s = std::to_string(static_cast<long long>(value));
  }
  return s;
}

std::string writeNumberLines(const std::string& hostPath, const std::vector<std::vector<double>>& lines) {
  std::string text;
  for (const auto& l : lines) {
    for (size_t k = 0; k < l.size(); ++k) {
      if (k) text += ',';
      text += formatNumber(l[k]);
    }
    text += "\r\n";
  }
  return writeDurably(hostPath, text);
}

}  // namespace velkaron
