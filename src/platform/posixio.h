// The POSIX file calls of the platform layer, spelled for Windows (MinGW) where they differ.
// There every file is opened in binary mode (O_CLOEXEC carries O_BINARY), so the game's bytes
// are never translated; calls about owners, links and non-blocking opens have nothing to do.
//
// Calls that take a path take it as UTF-8 through the host* functions at the end: on Linux they
// are the POSIX calls themselves; on Windows they go to the wide (UTF-16) calls, so a player
// named José or a game folder named Velkarön is found (the narrow calls there read the bytes
// in the ANSI code page).
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <direct.h>
#include <io.h>

#include <cerrno>

#define O_CLOEXEC (O_BINARY | O_NOINHERIT)
#define O_NONBLOCK 0
#define O_NOCTTY 0
#define O_NOFOLLOW 0
#define O_DIRECTORY 0
#ifndef S_ISLNK
#define S_ISLNK(m) 0
#endif

using uid_t = int;
using gid_t = int;

inline int fsync(int fd) { return _commit(fd); }
inline int ftruncate(int fd, long long size) {
  const errno_t err = _chsize_s(fd, size);
  if (err) errno = err;
  return err ? -1 : 0;
}
inline int fchown(int, uid_t, gid_t) { return 0; }
inline int fchmod(int, int) { return 0; }
inline uid_t geteuid() { return 0; }
#else
#include <unistd.h>
#endif

namespace velkaron {

#ifdef _WIN32
// The path as Windows' wide calls and the C++ streams' wide names take it (src/platform/hostos.cpp).
std::wstring hostName(const std::string& path);
int hostOpen(const std::string& path, int flags, int mode = 0);
int hostStat(const std::string& path, struct stat* st);
inline int hostLstat(const std::string& path, struct stat* st) { return hostStat(path, st); }
int hostMkdir(const std::string& path, int mode);
int hostUnlink(const std::string& path);
int hostRemove(const std::string& path);
int hostRename(const std::string& from, const std::string& to);
// A new name that never replaces a file already there (as a hard link would not).
inline int hostLink(const std::string& from, const std::string& to) { return hostRename(from, to); }
// The absolute path without "." and ".." (links are not followed there); false with errno.
bool hostRealpath(const std::string& path, std::string& out);
#else
inline const std::string& hostName(const std::string& path) { return path; }
inline int hostOpen(const std::string& path, int flags, int mode = 0) { return ::open(path.c_str(), flags, mode); }
inline int hostStat(const std::string& path, struct stat* st) { return ::stat(path.c_str(), st); }
inline int hostLstat(const std::string& path, struct stat* st) { return ::lstat(path.c_str(), st); }
inline int hostMkdir(const std::string& path, int mode) { return ::mkdir(path.c_str(), static_cast<mode_t>(mode)); }
inline int hostUnlink(const std::string& path) { return ::unlink(path.c_str()); }
inline int hostRemove(const std::string& path) { return std::remove(path.c_str()); }
inline int hostRename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()); }
#ifdef __EMSCRIPTEN__
// A web page's (and node's) file system has no hard links ("Too many links"): a rename where no
// file is, which in the page's one thread nothing can come between.
inline int hostLink(const std::string& from, const std::string& to) {
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return std::rename(from.c_str(), to.c_str());
}
#else
inline int hostLink(const std::string& from, const std::string& to) { return ::link(from.c_str(), to.c_str()); }
#endif
// The real path, links resolved; false with errno.
inline bool hostRealpath(const std::string& path, std::string& out) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return false;
  out = real;
  std::free(real);
  return true;
}
#endif

}  // namespace velkaron
