// The game names its files with backslash paths relative to its working folder
// ("cara\jibun.bmp"); this maps them to the host's separator under the data folder.
#pragma once
#include <string>

namespace velkaron {

std::string hostPath(const std::string& dataDir, const std::string& gamePath);
// A host path as the player's file manager shows it (backslashes on Windows).
std::string shownPath(const std::string& hostPath);
bool fileExists(const std::string& hostPath);

// What the file system says of a file without reading it: a file whose stamp is unchanged has
// not been written, replaced, renamed over or had its permissions changed.
struct FileStamp {
  unsigned long long device = 0, inode = 0;
  long long size = 0, modified = 0, changed = 0;  // bytes; modification and status change in ns
  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified == o.modified &&
           changed == o.changed;
  }
  bool operator!=(const FileStamp& o) const { return !(*this == o); }
};
// The stamp of a regular file; false when there is no regular file at the path.
bool fileStamp(const std::string& hostPath, FileStamp& stamp);

}  // namespace velkaron
