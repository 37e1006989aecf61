#include "platform/paths.h"

#include <sys/stat.h>

namespace velkaron {

std::string hostPath(const std::string& dataDir, const std::string& gamePath) {
  std::string p = dataDir;
  if (!p.empty() && p.back() != '/') p += '/';
  for (char c : gamePath) p += (c == '\\') ? '/' : c;
  return p;
}

bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace velkaron
