// The replay file: writing and reading its text.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/posixio.h"
#include "platform/valuefile.h"
#include "replay/replay.h"

#ifndef VELKARON_VERSION
// A build that defines no version macro records this string as the game's version.
#define VELKARON_VERSION "unknown"
#endif

namespace velkaron::replay {

const char* gameVersion() { return VELKARON_VERSION; }

namespace {

// toText writes this, then a space and the format number, as the first line; fromText first
// compares only this prefix and then checks the line's three words.
constexpr const char* kMagic = "VELKARON replay";
// fromText refuses any text longer than this, and readFile stops reading once it has passed it, so
// at most one 64 KiB block beyond the limit is ever held.
constexpr size_t kMaxFile = 64u << 20;     // a recording of days of play stays far below this
// Frames may have up to 13 digits, which can exceed 2^40 (1099511627776), so every frame and end
// value is also compared against this bound.
constexpr long long kMaxFrame = 1LL << 40;  // about 700 years of frames

// Always 16 lowercase digits, zero padded (255 gives "00000000000000ff"), the only form parseHex
// accepts; the buffer holds 16 digits and the terminator.
std::string hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
  return buf;
}

// Exactly 16 lowercase hex digits; uppercase, shorter text or a prefix fails. On failure v may
// hold a partial value.
bool parseHex(const std::string& s, uint64_t& v) {
  if (s.size() != 16) return false;
  v = 0;
  for (char c : s) {
    int d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
    else return false;
    v = v << 4 | static_cast<uint64_t>(d);
  }
  return true;
}

// A whole unsigned decimal number of at most `maxDigits` digits, no sign, no spaces.
bool parseCount(const std::string& s, unsigned long long& v, size_t maxDigits = 19) {
  // With the default of 19 digits the value stays below 10^19 and cannot overflow; a caller that
  // allows 20 digits must check the range itself.
  if (s.empty() || s.size() > maxDigits) return false;
  v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<unsigned long long>(c - '0');
  }
  return true;
}

// An optional leading '-' and at most 9 digits, so the magnitude fits an int before the range
// test; "-0" gives 0, and "--5" or "-" fail in parseCount.
bool parseSmall(const std::string& s, int& v, int lo, int hi) {
  unsigned long long u;
  bool negative = !s.empty() && s[0] == '-';
  if (!parseCount(negative ? s.substr(1) : s, u, 9)) return false;
  const long long w = negative ? -static_cast<long long>(u) : static_cast<long long>(u);
  if (w < lo || w > hi) return false;
  v = static_cast<int>(w);
  return true;
}

// Negative zero is written as "-0" so its sign is kept in the text; every other value goes through
// formatNumber.
std::string scoreText(double v) { return v == 0 && std::signbit(v) ? "-0" : formatNumber(v); }

// Splits on runs of whitespace; an empty or blank line gives no words.
std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> w;
  std::istringstream in(line);
  std::string s;
  while (in >> s) w.push_back(s);
  return w;
}

// Writes the frame, then the command, in the form parseEntry reads; a window 2 button gets the
// "Form2." prefix, so window 2, button 3 becomes "Form2.Command3".
std::string entryText(const Entry& e) {
  std::string s = std::to_string(e.frame) + " ";
  switch (e.kind) {
    case Entry::Kind::KeyDown:
    case Entry::Kind::KeyUp:
      s += e.kind == Entry::Kind::KeyDown ? "down " : "up ";
      if (const char* name = keyName(e.key)) s += name;
      break;
    case Entry::Kind::Button:
      s += std::string("button ") + (e.window == 2 ? "Form2." : "") + "Command" + std::to_string(e.button);
      break;
    case Entry::Kind::Click:
      s += "click " + std::to_string(e.x) + " " + std::to_string(e.y);
      break;
    case Entry::Kind::Close: s += "close"; break;
    case Entry::Kind::CloseInfo: s += "close Form2"; break;
    case Entry::Kind::Pause: s += "pause"; break;
    case Entry::Kind::FocusLost: s += "focuslost"; break;
    case Entry::Kind::Digest: s += "digest " + hex(e.digest); break;
  }
  return s;
}

// One body line into an entry; false with the reason.
bool parseEntry(const std::vector<std::string>& w, Entry& e, std::string& why) {
  unsigned long long frame;
  if (!parseCount(w[0], frame, 13) || static_cast<long long>(frame) > kMaxFrame) {
    why = "bad frame number";
    return false;
  }
  e.frame = static_cast<long long>(frame);
  // A line holding only a frame number gets an empty command, which no branch matches.
  const std::string& cmd = w.size() > 1 ? w[1] : std::string();
  if ((cmd == "down" || cmd == "up") && w.size() == 3) {
    e.kind = cmd == "down" ? Entry::Kind::KeyDown : Entry::Kind::KeyUp;
    e.key = keyByName(w[2].c_str());
    if (e.key == 0) why = "unknown key " + w[2];
    return e.key != 0;
  }
  if (cmd == "button" && w.size() == 3) {
    e.kind = Entry::Kind::Button;
    std::string name = w[2];
    // "Form2.Command4" gives window 2, button 4; in window 1 only Command1 is accepted, so
    // "Command2" is rejected.
    e.window = name.compare(0, 6, "Form2.") == 0 ? 2 : 1;
    if (e.window == 2) name = name.substr(6);
    if (name.size() == 8 && name.compare(0, 7, "Command") == 0 && name[7] >= '1' && name[7] <= '5') {
      e.button = name[7] - '0';
      if (e.window == 2 || e.button == 1) return true;
    }
    why = "unknown button " + w[2];
    return false;
  }
  if (cmd == "click" && w.size() == 4) {
    e.kind = Entry::Kind::Click;
    if (parseSmall(w[2], e.x, -100000, 100000) && parseSmall(w[3], e.y, -100000, 100000)) return true;
    why = "bad click position";
    return false;
  }
  if (cmd == "close" && w.size() == 2) {
    e.kind = Entry::Kind::Close;
    return true;
  }
  // "close Form2" closes the info window and is kept apart from the bare "close" of the game.
  if (cmd == "close" && w.size() == 3 && w[2] == "Form2") {
    e.kind = Entry::Kind::CloseInfo;
    return true;
  }
  if ((cmd == "pause" || cmd == "focuslost") && w.size() == 2) {
    e.kind = cmd == "pause" ? Entry::Kind::Pause : Entry::Kind::FocusLost;
    return true;
  }
  if (cmd == "digest" && w.size() == 3) {
    e.kind = Entry::Kind::Digest;
    if (parseHex(w[2], e.digest)) return true;
    why = "bad digest";
    return false;
  }
  why = "unknown input";
  return false;
}

}  // namespace

// Lines are written in the order fromText reads them: header, ten rank lines, entries, the end
// line, then the check line, which hashes every byte before it, newlines included.
std::string toText(const Recording& r) {
  std::string s = std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
  s += "game " + r.game + "\n";
  s += "data " + hex(r.data) + "\n";
  s += "seed " + std::to_string(r.seed) + "\n";
  for (int k = 0; k < 10; ++k) {
    s += "rank " + std::to_string(k) + " " + scoreText(r.rankscore[k]);
    // rankname[p][k] is letter p of rank k, so each rank line carries rank, index, score and ten
    // codes: the 13 words fromText demands.
    for (int p = 0; p < 10; ++p) s += " " + std::to_string(r.rankname[p][k]);
    s += "\n";
  }
  for (const Entry& e : r.entries) s += entryText(e) + "\n";
  // Either "end F exit S digest H" or "end F stop digest H".
  s += "end " + std::to_string(r.end) + (r.exited ? " exit " + std::to_string(r.status) : std::string(" stop")) +
       " digest " + hex(r.endDigest) + "\n";
  Digest check;
  check.bytes(s.data(), s.size());
  s += "check " + hex(check.h) + "\n";
  return s;
}

// r is reset first; on failure it may still hold whatever was parsed before the error.
bool fromText(const std::string& text, Recording& r, std::string& error) {
  r = Recording{};
  if (text.size() > kMaxFile) {
    error = "too large for a replay";
    return false;
  }
  // Lines end in LF; a CR before it is dropped, so a copy with Windows line ends reads the same.
  std::vector<std::string> lines;
  // A text ending in LF adds no empty last line, since pos then equals the size; an empty line in
  // the middle is kept.
  for (size_t pos = 0; pos < text.size();) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    std::string line = text.substr(pos, nl - pos);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    pos = nl + 1;
  }
  if (lines.empty() || lines[0].compare(0, std::strlen(kMagic), kMagic) != 0) {
    error = "not a VELKARON replay";
    return false;
  }
  const std::vector<std::string> first = words(lines[0]);
  unsigned long long format = 0;
  if (first.size() != 3 || !parseCount(first[2], format, 6)) {
    error = "not a VELKARON replay (bad first line)";
    return false;
  }
  if (static_cast<int>(format) != kFormat) {
    error = "replay format " + first[2] + "; this game reads format " + std::to_string(kFormat);
    return false;
  }
  // The check line closes the file: without it the file is cut short; with another value the
  // file has been changed.
  size_t checkLine = lines.size();
  while (checkLine > 0 && lines[checkLine - 1].empty()) --checkLine;
  if (checkLine == 0 || lines[checkLine - 1].compare(0, 6, "check ") != 0) {
    error = "the replay is truncated (it has no check line)";
    return false;
  }
  --checkLine;
  uint64_t check = 0;
  // The rest of the line must be exactly the 16 digits hex writes.
  if (!parseHex(lines[checkLine].substr(6), check)) {
    error = "the replay is damaged (bad check line)";
    return false;
  }
  Digest d;
  // Each line is hashed with a LF after it, so a file whose CRs were dropped above hashes the same
  // as the text toText produced.
  for (size_t k = 0; k < checkLine; ++k) {
    d.bytes(lines[k].data(), lines[k].size());
    d.byte('\n');
  }
  if (d.h != check) {
    error = "the replay is damaged (its check value does not match its contents)";
    return false;
  }

  // k counts from zero; the message counts lines from one.
  auto fail = [&](size_t k, const std::string& why) {
    error = "the replay is damaged (line " + std::to_string(k + 1) + ": " + why + ")";
    return false;
  };
  size_t k = 1;
  // Matches only the name followed by a space; the value is the rest of the line and may be empty.
  // k moves on only after a match.
  auto header = [&](const char* name, std::string& value) {
    if (k >= checkLine || lines[k].compare(0, std::strlen(name) + 1, std::string(name) + " ") != 0) return false;
    value = lines[k].substr(std::strlen(name) + 1);
    ++k;
    return true;
  };
  std::string value;
  if (!header("game", r.game) || r.game.size() > 100) return fail(k, "expected the game's version");
  if (!header("data", value) || !parseHex(value, r.data)) return fail(k, "expected the data digest");
  unsigned long long seed;
  // 20 digits are allowed because the largest 64-bit value has 20, but parseCount can wrap on such
  // text; two decimal strings of equal length compare like their numbers, so anything above the
  // maximum is refused.
  if (!header("seed", value) || !parseCount(value, seed, 20) ||
      (value.size() == 20 && value > "18446744073709551615"))
    return fail(k, "expected the seed");
  r.seed = seed;
  for (int e = 0; e < 10; ++e, ++k) {
    if (k >= checkLine) return fail(k, "expected the high-score table");
    const std::vector<std::string> w = words(lines[k]);
    // w[1] must equal the index text exactly, so "00" for rank 0 fails.
    if (w.size() != 13 || w[0] != "rank" || w[1] != std::to_string(e) || !parseNumber(w[2], r.rankscore[e]))
      return fail(k, "expected entry " + std::to_string(e) + " of the high-score table");
    for (int p = 0; p < 10; ++p) {
      int letter;
      if (!parseSmall(w[3 + p], letter, -2147483647, 2147483647)) return fail(k, "bad letter code");
      r.rankname[p][e] = letter;
    }
  }
  // lastDigest starts at -1, so the first digest may come at any frame from 1 on.
  long long last = 0, lastDigest = -1;
  bool ended = false;
  for (; k < checkLine; ++k) {
    const std::vector<std::string> w = words(lines[k]);
    // Tested before the empty check, so even a blank line after the end line fails.
    if (ended) return fail(k, "text after the end line");
    if (w.empty()) return fail(k, "empty line");
    if (w[0] == "end") {
      unsigned long long end;
      if (w.size() < 4 || !parseCount(w[1], end, 13) || static_cast<long long>(end) > kMaxFrame)
        return fail(k, "bad end line");
      r.end = static_cast<long long>(end);
      size_t at = 3;
      // The exit form has 6 words with a status in -255..255, the stop form 5; at points at the
      // "digest" word in either.
      if (w[2] == "exit" && w.size() == 6 && parseSmall(w[3], r.status, -255, 255)) {
        r.exited = true;
        at = 4;
      } else if (w[2] != "stop" || w.size() != 5) {
        return fail(k, "bad end line");
      }
      if (w[at] != "digest" || !parseHex(w[at + 1], r.endDigest)) return fail(k, "bad end line");
      // The end may fall on the same frame as the last input.
      if (r.end < last) return fail(k, "the end comes before the last input");
      ended = true;
      continue;
    }
    Entry e;
    std::string why;
    if (!parseEntry(w, e, why)) return fail(k, why);
    // Several entries may share a frame, but digests must rise strictly: digests at frames 50 and
    // 50 fail.
    if (e.frame < last) return fail(k, "frames out of order");
    if (e.kind == Entry::Kind::Digest) {
      if (e.frame <= lastDigest || e.frame == 0) return fail(k, "digests out of order");
      lastDigest = e.frame;
    }
    last = e.frame;
    r.entries.push_back(e);
  }
  if (!ended) return fail(k, "no end line");
  return true;
}

bool readFile(const std::string& path, Recording& r, std::string& error) {
  std::ifstream in(hostName(path).c_str(), std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  std::string text;
  try {
    std::vector<char> buf(1 << 16);
    // The last short read returns false but leaves gcount above zero, so the tail is still
    // appended; the loop ends when nothing more was read.
    while (in.read(buf.data(), static_cast<std::streamsize>(buf.size())) || in.gcount() > 0) {
      text.append(buf.data(), static_cast<size_t>(in.gcount()));
      if (text.size() > kMaxFile) break;
    }
  } catch (const std::ios_base::failure&) {
    error = "cannot read " + path;
    return false;
  }
  // Reaching the end of the file only sets eof and fail; bad marks a real read error.
  if (in.bad()) {
    error = "cannot read " + path;
    return false;
  }
  if (!fromText(text, r, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool writeFile(const std::string& path, const Recording& r, std::string& error) {
  const std::string text = toText(r);
  std::ofstream out(hostName(path).c_str(), std::ios::binary | std::ios::trunc);
  if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the stream, so a failed write of buffered data shows in its state before
  // success is reported.
  if (out) out.close();
  if (!out) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace velkaron::replay
