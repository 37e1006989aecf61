// The POSIX file calls of the platform layer, spelled for Windows (MinGW) where they differ.
// There every file is opened in binary mode (O_CLOEXEC carries O_BINARY), so the game's bytes
// are never translated; calls about owners, links and non-blocking opens have nothing to do.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#ifdef _WIN32
#include <direct.h>
#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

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
inline char* realpath(const char* path, char* resolved) { return _fullpath(resolved, path, _MAX_PATH); }
inline int mkdir(const char* path, int) { return _mkdir(path); }
inline int lstat(const char* path, struct stat* st) { return stat(path, st); }
inline int fchown(int, uid_t, gid_t) { return 0; }
inline int fchmod(int, int) { return 0; }
inline uid_t geteuid() { return 0; }
// A new name that never replaces a file already there (as a hard link would not).
inline int link(const char* from, const char* to) { return std::rename(from, to); }
#else
#include <unistd.h>
#endif
