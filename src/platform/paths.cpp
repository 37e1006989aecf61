/*
 * Turns the game's backslash paths into host paths under the data folder and into the form the
 * player sees, and asks stat whether a regular file is there and what its stamp is.
 */
#include "platform/paths.h"

#include "platform/posixio.h"

namespace velkaron {

std::string hostPath(const std::string& dataDir, const std::string& gamePath) {
  std::string p = dataDir;
  // An empty data folder leaves the path relative: "cara\jibun.bmp" gives "cara/jibun.bmp", or
  // "/d/cara/jibun.bmp" under "/d".
  if (!p.empty() && p.back() != '/') p += '/';
  for (char c : gamePath) p += (c == '\\') ? '/' : c;
  return p;
}

std::string shownPath(const std::string& hostPath) {
#ifdef _WIN32
  std::string p = hostPath;
  for (char& c : p)
    if (c == '/') c = '\\';
  return p;
#else
  return hostPath;
#endif
}

bool fileExists(const std::string& path) {
  struct stat st {};
  return hostStat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool fileStamp(const std::string& path, FileStamp& stamp) {
  struct stat st {};
  if (hostStat(path, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
#ifdef _WIN32  // whole seconds there
  // Whole seconds scaled to nanoseconds, so two writes of the same size within one second leave
  // equal stamps.
  stamp.modified = static_cast<long long>(st.st_mtime) * 1000000000LL;
  stamp.changed = static_cast<long long>(st.st_ctime) * 1000000000LL;
#else
  stamp.modified = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
  stamp.changed = st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
#endif
  return true;
}

}  // namespace velkaron
