// Writing a file so that it is never lost (platform/durable.h).
#include "platform/durable.h"

#include <cerrno>
#include <cstring>

#ifndef _WIN32
#include <sys/file.h>
#endif

#include "platform/hostos.h"
#include "platform/posixio.h"

namespace velkaron {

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
// the file is cut to its length after, so an interrupted rewrite leaves the new text with the
// old tail after it (a table whose first values are read reads as the new table).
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

// The text into the temporary file open as `fd`: written, synced and closed. An empty string
// on success, else the reason, with the temporary file gone.
std::string writeTemp(const std::string& temp, int fd, const std::string& text) {
  bool ok = true;
  int err = 0;
  if (!writeAll(fd, text)) ok = false, err = errno;
  step("temp written");
  if (ok && ::fsync(fd) != 0) ok = false, err = errno;
  step("temp synced");
  if (::close(fd) != 0 && ok) ok = false, err = errno;
  if (!ok) {
    hostUnlink(temp);
    return reason("cannot write", temp, err);
  }
  return {};
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// Reads all of `fd` from where it stands; false on a read error.
bool readAll(int fd, std::string& out) {
  out.clear();
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buf, static_cast<size_t>(n));
  }
}

// The file's text as it is now; false when there is none or it cannot be read.
bool readNow(const std::string& path, std::string& text) {
  const int fd = hostOpen(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = readAll(fd, text);
  ::close(fd);
  return ok;
}

#ifndef _WIN32
// An exclusive lock on the file at `path` as it is now, or on its folder while there is no file,
// with the file's text read under it. A file replaced while we waited for its lock is no longer
// the one at `path`: the lock is taken anew on the one there now. Where none can be had
// (nothing may be opened, no locks on this file system), `fd` stays -1 and the update goes on.
struct HeldLock {
  int fd = -1;
  bool read = false;  // `text` holds the file's text
  std::string text;
  explicit HeldLock(const std::string& path) {
    for (int tries = 0; tries < 1000 && fd < 0; ++tries) {
      int held = hostOpen(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      const bool file = held >= 0;
      if (!file && errno == ENOENT) held = hostOpen(folderOf(path), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (held < 0) break;
      int locked;
      while ((locked = ::flock(held, LOCK_EX)) != 0 && errno == EINTR) {
      }
      if (locked != 0) {
        ::close(held);
        break;
      }
      struct stat mine {}, there {};
      const bool current = file ? ::fstat(held, &mine) == 0 && hostStat(path, &there) == 0 &&
                                      mine.st_dev == there.st_dev && mine.st_ino == there.st_ino
                                : hostStat(path, &there) != 0 && errno == ENOENT;
      if (current) {
        fd = held;
        read = file && readAll(held, text);
        return;
      }
      ::close(held);
    }
    read = readNow(path, text);
  }
  ~HeldLock() {
    if (fd >= 0) ::close(fd);  // the lock goes with it
  }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
};
#else
// A file there cannot be replaced while another program holds it open: the lock is on a
// companion file beside it, FILE.lock, which stays.
struct HeldLock {
  intptr_t lock;
  bool read = false;
  std::string text;
  explicit HeldLock(const std::string& path) : lock(lockFile(path + ".lock")) { read = readNow(path, text); }
  ~HeldLock() { unlockFile(lock); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
};
#endif

}  // namespace

std::string updateDurably(const std::string& hostPath, const std::function<std::string(const std::string* now)>& make) {
  std::string path = hostPath;
  struct stat st {};
  if (hostLstat(path, &st) == 0 && S_ISLNK(st.st_mode) && !hostRealpath(path, path))
    return reason("cannot follow", hostPath, errno);
  const HeldLock held(path);
  step("locked");
  return writeDurably(path, make(held.read ? &held.text : nullptr));
}

void setWriteStepHook(WriteStepHook hook) { writeStepHook = hook; }

std::string writeDurably(const std::string& hostPath, const std::string& text) {
  // A link is followed: the file it names is written and the link stays.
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
  // A file that may not be written stays as it is: a rename would replace it all the same.
  if (exists) {
    const int probe = hostOpen(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0) return reason("cannot write", path, errno);
    ::close(probe);
  }
  // The rename would give the file our own owner: a file owned by someone else (a shared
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
  // The new file keeps the old one's group and permissions.
  if (exists && (::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0 || ::fchmod(fd, st.st_mode & 07777) != 0)) {
    ::close(fd);
    hostUnlink(temp);
    return rewriteInPlace(path, text);
  }
  if (std::string why = writeTemp(temp, fd, text); !why.empty()) return why;
#ifdef _WIN32
  std::string why;  // a rename there never replaces: a move that replaces, written through
  if (!replaceFile(temp, path, why)) {
    hostUnlink(temp);
    return "cannot replace " + path + ": " + why;
  }
#else
  if (hostRename(temp, path) != 0) {
    const int err = errno;
    hostUnlink(temp);
    return reason("cannot replace", path, err);
  }
#endif
  step("renamed");
  syncFolder(folderOf(path));
  step("folder synced");
  return {};
}

std::string writeNewDurably(const std::string& hostPath, const std::string& text) {
  const std::string temp = hostPath + ".tmp";
  const int fd = hostOpen(temp, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return reason("cannot create", temp, errno);
  step("temp open");
  if (std::string why = writeTemp(temp, fd, text); !why.empty()) return why;
  // A link instead of a rename: a file that appeared meanwhile is never replaced.
  const bool linked = hostLink(temp, hostPath) == 0 || errno == EEXIST;
  const int err = errno;
  hostUnlink(temp);
  if (!linked) return reason("cannot write", hostPath, err);
  step("linked");
  syncFolder(folderOf(hostPath));
  step("folder synced");
  return {};
}

}  // namespace velkaron
