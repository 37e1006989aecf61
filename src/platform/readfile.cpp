/*
 * Opens host files without blocking on them, checks them with fstat and reads regular files whole
 * within a byte limit. openRegularFile does the checks and hands back an open descriptor with its
 * size. readWholeFile builds on it and closes that descriptor on every path. openForReading only
 * turns away folders. Each refusal fills `why` with a short reason for the player.
 */
#include "platform/readfile.h"

#include "platform/posixio.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velkaron {

namespace {

std::string megabytes(size_t bytes) {
  // Whole megabytes, rounded down, from 1 MiB up; e.g. 64 << 20 gives "64 MB", 1000 gives "1000
  // bytes".
  return bytes >= (size_t(1) << 20) ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes) + " bytes";
}

}  // namespace

int openForReading(const std::string& hostPath) {
  const int fd = hostOpen(hostPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

ReadStatus openRegularFile(const std::string& hostPath, size_t limit, int& fd, uint64_t& size, std::string& why) {
  fd = hostOpen(hostPath, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  size = 0;
  if (fd < 0) {
    // Any failure to open, not only a missing file, returns Missing, with the system's reason in
    // `why`.
    why = errno == ENOENT ? "file not found" : std::string("cannot be opened: ") + std::strerror(errno);
    return ReadStatus::Missing;
  }
  struct stat st {};
  ReadStatus status = ReadStatus::Ok;
  if (::fstat(fd, &st) != 0) {
    why = std::string("cannot be read: ") + std::strerror(errno);
    status = ReadStatus::ReadError;
  } else if (!S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "a folder, not a file" : "not a regular file";
    status = ReadStatus::NotAFile;
  } else if (static_cast<uint64_t>(st.st_size) > limit) {
    why = "larger than " + megabytes(limit);
    status = ReadStatus::TooLarge;
  }
  if (status != ReadStatus::Ok) {
    ::close(fd);
    // The descriptor is reset so that a caller never holds one already closed.
    fd = -1;
    return status;
  }
  size = static_cast<uint64_t>(st.st_size);
  return ReadStatus::Ok;
}

ReadStatus readWholeFile(const std::string& hostPath, size_t limit, std::vector<uint8_t>& bytes, std::string& why) {
  bytes.clear();
  int fd = -1;
  uint64_t size = 0;
  if (const ReadStatus status = openRegularFile(hostPath, limit, fd, size, why); status != ReadStatus::Ok) return status;
  // One byte more than the limit is asked for, to see a file that grew since fstat.
  bytes.resize(static_cast<size_t>(size) + 1);
  size_t got = 0;
  for (;;) {
    // The buffer doubles, capped at limit + 1; e.g. fstat said 100 bytes but the file grew: 101,
    // then 202, 404, and so on, until limit + 1 is full and the loop stops.
    if (got == bytes.size()) {
      if (bytes.size() > limit) break;
      bytes.resize(std::min(limit + 1, bytes.size() * 2));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    // A read cut short by a signal is simply tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::string("cannot be read: ") + std::strerror(errno);
      ::close(fd);
      bytes.clear();
      return ReadStatus::ReadError;
    }
    // End of file: a file that shrank since fstat ends early and is cut to what was read below.
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  // Only reached with exactly limit + 1 bytes, which means the file grew past the limit.
  if (got > limit) {
    why = "larger than " + megabytes(limit);
    bytes.clear();
    return ReadStatus::TooLarge;
  }
  bytes.resize(got);
  return ReadStatus::Ok;
}

}  // namespace velkaron
