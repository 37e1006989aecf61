#include "platform/hostos.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <vector>

namespace velkaron {

#ifdef _WIN32
namespace {

std::string utf8(const std::wstring& w) {
  if (w.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

}  // namespace

std::string programFolder() {
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return ".";
    if (n < buf.size()) {
      const std::string self = utf8(std::wstring(buf.data(), n));
      const size_t sep = self.find_last_of("\\/");
      return sep == std::string::npos ? "." : self.substr(0, sep);
    }
    buf.resize(buf.size() * 2);
  }
}
#else
std::string programFolder() {
  char buf[4096];
  const ssize_t len = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (len <= 0) return ".";
  const std::string self(buf, static_cast<size_t>(len));
  return self.substr(0, self.rfind('/'));
}
#endif

}  // namespace velkaron
