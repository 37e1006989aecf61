// The game names its files with backslash paths relative to its working folder
// ("cara\jibun.bmp"); this maps them to the host's separator under the data folder.
#pragma once
#include <string>

namespace velkaron {

std::string hostPath(const std::string& dataDir, const std::string& gamePath);
bool fileExists(const std::string& hostPath);

}  // namespace velkaron
