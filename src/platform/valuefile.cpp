#include "platform/valuefile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace velkaron {

bool ValueReader::fromFile(const std::string& hostPath, ValueReader& out) {
  std::ifstream in(hostPath, std::ios::binary);
  if (!in) return false;
  std::string text;
  try {  // a folder of that name opens but fails the first read, with an exception
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return false;
  }
  if (in.bad()) return false;
  out = ValueReader(std::move(text));
  return true;
}

static bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool ValueReader::atEnd() const {
  size_t p = pos_;
  while (p < text_.size() && (isBlank(text_[p]) || text_[p] == '\r' || text_[p] == '\n')) ++p;
  return p >= text_.size();
}

bool ValueReader::next(std::string& item) {
  item.clear();
  // Line ends and blanks before an item are skipped; an empty line holds no item.
  while (pos_ < text_.size() && (isBlank(text_[pos_]) || text_[pos_] == '\r' || text_[pos_] == '\n')) ++pos_;
  if (pos_ >= text_.size()) return false;
  if (text_[pos_] == '"') {
    ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\n') item += text_[pos_++];
    if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
    else if (!item.empty() && item.back() == '\r') item.pop_back();  // unterminated at a CR LF
    // Anything up to the separator after the closing quote is dropped.
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n') ++pos_;
  } else {
    while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n' && text_[pos_] != '\r') item += text_[pos_++];
    while (!item.empty() && isBlank(item.back())) item.pop_back();
    while (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
  }
  if (pos_ < text_.size() && (text_[pos_] == ',' || text_[pos_] == '\n')) ++pos_;
  return true;
}

bool parseNumber(const std::string& item, double& value) {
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
  if (end != s + item.size() || errno == ERANGE) return false;
  value = v;
  return true;
}

bool ValueReader::nextNumber(double& value) {
  std::string item;
  bad_ = false;
  if (!next(item)) return false;
  if (!parseNumber(item, value)) {
    bad_ = true;
    return false;
  }
  return true;
}

std::string formatNumber(double value) {
  char buf[64];
  if (value == 0) return "0";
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
  const std::string temp = hostPath + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot create " + temp + ": " + std::strerror(errno);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    if (!out) {
      std::remove(temp.c_str());
      return "cannot write " + temp;
    }
  }
  if (std::rename(temp.c_str(), hostPath.c_str()) != 0) {
    const std::string why = std::strerror(errno);
    std::remove(temp.c_str());
    return "cannot replace " + hostPath + ": " + why;
  }
  return {};
}

}  // namespace velkaron
