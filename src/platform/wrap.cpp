// A message's lines at a readable width (platform/wrap.h).
#include "platform/wrap.h"

namespace velkaron {

namespace {

size_t charLength(const std::string& s, size_t k) {
  size_t n = 1;
  while (k + n < s.size() && (static_cast<unsigned char>(s[k + n]) & 0xC0) == 0x80) ++n;
  return n;
}

bool hasWide(const std::string& s) {
  for (const char c : s) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

// The paragraphs of the text: its own lines, and in a line that opens with Japanese words, the
// English in brackets after them apart.
std::vector<std::string> paragraphs(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t gloss = line.find(" (");
    if (gloss != std::string::npos && gloss > 0 && hasWide(line.substr(0, gloss))) {
      out.push_back(line.substr(0, gloss));
      out.push_back(line.substr(gloss + 1));
    } else {
      out.push_back(line);
    }
    start = end + 1;
  }
  return out;
}

void wrapParagraph(const std::string& text, int width, const std::function<int(const std::string&)>& measure,
                   std::vector<std::string>& lines) {
  std::string line;
  size_t lastBlank = std::string::npos;
  for (size_t k = 0; k < text.size();) {
    const size_t n = charLength(text, k);
    const std::string ch = text.substr(k, n);
    k += n;
    if (line.empty() && ch == " ") continue;  // no line begins with a blank
    if (measure(line + ch) <= width || line.empty()) {
      if (ch == " ") lastBlank = line.size();
      line += ch;
      continue;
    }
    if (lastBlank != std::string::npos && lastBlank > 0) {
      std::string head = line.substr(0, lastBlank);
      while (!head.empty() && head.back() == ' ') head.pop_back();
      lines.push_back(head);
      line = line.substr(lastBlank + 1);
      while (!line.empty() && line.front() == ' ') line.erase(0, 1);
    } else {
      lines.push_back(line);
      line.clear();
    }
    lastBlank = line.rfind(' ');
    if (ch == " ") {
      if (!line.empty()) lastBlank = line.size(), line += ch;
    } else {
      line += ch;
    }
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  lines.push_back(line);
}

}  // namespace

std::vector<std::string> wrapMessage(const std::string& text, int width,
                                     const std::function<int(const std::string&)>& measure) {
  std::vector<std::string> lines;
  for (const std::string& p : paragraphs(text)) wrapParagraph(p, width, measure, lines);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

int textColumns(const std::string& line) {
  int columns = 0;
  for (size_t k = 0; k < line.size();) {
    const unsigned char c = static_cast<unsigned char>(line[k]);
    const size_t n = charLength(line, k);
    // Characters from U+1100 on (three bytes and more in UTF-8) are the wide ones of the
    // game's texts: kana, kanji, full-width signs.
    columns += c >= 0xE1 ? 2 : 1;
    k += n;
  }
  return columns;
}

std::string boxText(const std::string& text) {
  std::string out;
  for (const std::string& line : wrapMessage(text, kBoxColumns, textColumns)) {
    if (!out.empty()) out += '\n';
    out += line;
  }
  return out;
}

}  // namespace velkaron
