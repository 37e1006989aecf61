// Tells, without looking at the files, whether any file it watches may have changed: written,
// replaced, renamed, removed, its permissions changed, or any of that done to a folder on its
// path. Where nothing can be watched (no such service on this system, a file that is not there)
// every look says "may have changed", so a caller that then looks at the file itself does
// exactly what it did without the watch.
#pragma once
#include <cstdint>
#include <string>

namespace velkaron {

class FileWatch {
 public:
  FileWatch();
  ~FileWatch();
  FileWatch(const FileWatch&) = delete;
  FileWatch& operator=(const FileWatch&) = delete;

  // Watches the file at `hostPath` and every folder on its path from now on; false when they
  // cannot all be watched (the caller looks at the file every time).
  bool add(const std::string& hostPath);
  // A number that moves whenever something watched may have changed since the last call (at
  // every call where nothing can be watched). Note it before looking at a file: a change after
  // the look moves it.
  uint64_t generation();

 private:
  int fd_ = -1;
  uint64_t generation_ = 0;
};

}  // namespace velkaron
