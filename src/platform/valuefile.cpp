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

#include "platform/readfile.h"

namespace velkaron {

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
    while ((c = peek()) >= 0 && c != '\n') {
      if (!take()) return false;
      if (c == '"') {
        closed = true;
        break;
      }
      item += static_cast<char>(c);
    }
    if (!closed && !item.empty() && item.back() == '\r') item.pop_back();  // unterminated at a CR LF
    // Anything up to the separator after the closing quote is dropped.
    while ((c = peek()) >= 0 && c != ',' && c != '\n') {
      if (!take()) return false;
    }
  } else {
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
  if (c == ',' || c == '\n') ++pos_;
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
  if (!next(item)) {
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

namespace {

WriteStepHook writeStepHook = nullptr;

void step(const char* name) {
  if (writeStepHook) writeStepHook(name);
}

std::string reason(const std::string& what, const std::string& path, int err) {
  return what + " " + path + ": " + std::strerror(err);
}

// Writes all of `text` to `fd`, through short writes and interruptions.
bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Makes a finished rename durable: the folder's entry is synced too. A file system that cannot
// sync a folder has nothing more to do.
void syncFolder(const std::string& folder) {
  const int fd = hostOpen(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The folder is not ours to add files to, but the file is: the file is rewritten where it
// lies, its owner, permissions and links untouched. The new text goes over the old first and
// the file is cut to its length after, so an interrupted rewrite leaves a table with the old
// tail after it, which reads as the new table.
std::string rewriteInPlace(const std::string& path, const std::string& text) {
  const int fd = hostOpen(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return reason("cannot write", path, errno);
  step("in-place open");
  bool ok = writeAll(fd, text);
  int err = errno;
  step("in-place written");
  if (ok && ::ftruncate(fd, static_cast<off_t>(text.size())) != 0) ok = false, err = errno;
  if (ok && ::fsync(fd) != 0) ok = false, err = errno;
  step("in-place synced");
  if (::close(fd) != 0 && ok) ok = false, err = errno;
  if (!ok) return reason("cannot write", path, err);
  return {};
}

}  // namespace

void setWriteStepHook(WriteStepHook hook) { writeStepHook = hook; }

std::string writeNumberLines(const std::string& hostPath, const std::vector<std::vector<double>>& lines) {
  std::string text;
  for (const auto& l : lines) {
    for (size_t k = 0; k < l.size(); ++k) {
      if (k) text += ',';
      text += formatNumber(l[k]);
    }
    text += "\r\n";
  }

  // A link to the table is followed: the table it names is written and the link stays.
  std::string path = hostPath;
  struct stat st {};
  bool exists = hostLstat(path, &st) == 0;
  if (exists && S_ISLNK(st.st_mode)) {
    std::string real;
    if (!hostRealpath(path, real)) return reason("cannot follow", path, errno);
    path = real;
    exists = hostStat(path, &st) == 0;
  }
  if (exists && !S_ISREG(st.st_mode)) return "cannot write " + path + ": not a plain file";
  // A table that may not be written stays as it is: a rename would replace it all the same.
  if (exists) {
    const int probe = hostOpen(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0) return reason("cannot write", path, errno);
    ::close(probe);
  }
  // The rename would give the table our own owner: a table owned by someone else (a shared
  // table that we may write) is rewritten where it lies.
  if (exists && st.st_uid != ::geteuid()) return rewriteInPlace(path, text);

  const std::string temp = path + ".tmp";
  const int fd = hostOpen(temp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int err = errno;
    if (exists && (err == EACCES || err == EPERM || err == EROFS)) return rewriteInPlace(path, text);
    return reason("cannot create", temp, err);
  }
  step("temp open");
  bool ok = true;
  int err = 0;
  // The new table keeps the old one's group and permissions.
  if (exists && (::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0 || ::fchmod(fd, st.st_mode & 07777) != 0)) {
    ::close(fd);
    hostUnlink(temp);
    return rewriteInPlace(path, text);
  }
  if (!writeAll(fd, text)) ok = false, err = errno;
  step("temp written");
  if (ok && ::fsync(fd) != 0) ok = false, err = errno;
  step("temp synced");
  if (::close(fd) != 0 && ok) ok = false, err = errno;
  if (!ok) {
    hostUnlink(temp);
    return reason("cannot write", temp, err);
  }
#ifdef _WIN32
  std::string why;  // a rename there never replaces: a move that replaces, written through
  if (!replaceFile(temp, path, why)) {
    hostUnlink(temp);
    return "cannot replace " + path + ": " + why;
  }
#else
  if (hostRename(temp, path) != 0) {
    err = errno;
    hostUnlink(temp);
    return reason("cannot replace", path, err);
  }
#endif
  step("renamed");
  const size_t slash = path.rfind('/');
  syncFolder(slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash)));
  step("folder synced");
  return {};
}

}  // namespace velkaron
