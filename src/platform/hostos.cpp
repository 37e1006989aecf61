/*
 * Gives the program's file, argument and folder calls one form on each system. On Windows the
 * UTF-8 paths the game uses become wide strings for the wide C and Win32 calls, results come back
 * as UTF-8, and failed Win32 calls are turned into the system's text. Elsewhere the calls reduce
 * to the C library or do nothing: no lock, no argument conversion, no app-data folder.
 */
#include "platform/hostos.h"

#include "platform/posixio.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

namespace velkaron {

#ifdef _WIN32
namespace {

std::string utf8(const std::wstring& w) {
  if (w.empty()) return {};
  // The first call, with a null buffer, gives the length in bytes; the second fills a string of
  // that length.
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

std::wstring wide(const std::string& s) {
  if (s.empty()) return {};
  // The same two-call scheme as utf8: length first, then the fill.
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

std::string systemMessage(DWORD code) {
  wchar_t* text = nullptr;
  // The system allocates the text and stores its pointer through the cast, hence LocalFree; with
  // no text the reason is "error N".
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                 nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string out = text ? utf8(text) : "error " + std::to_string(code);
  if (text) LocalFree(text);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' ' || out.back() == '.')) out.pop_back();
  return out;
}

}  // namespace

// The file calls by UTF-8 path (platform/posixio.h), through Windows' wide calls.
std::wstring hostName(const std::string& path) { return wide(path); }

int hostOpen(const std::string& path, int flags, int mode) { return _wopen(wide(path).c_str(), flags, mode); }

int hostStat(const std::string& path, struct stat* st) {
  // The wide call fails on a folder named with a separator at its end ("C:\games\"), which the
  // narrow call of the C library took; "C:\" and "\" keep theirs.
  std::wstring name = wide(path);
  // "C:\games\" becomes "C:\games"; "C:\" keeps its separator because ':' precedes it, and "\"
  // because its size is 1.
  while (name.size() > 1 && (name.back() == L'\\' || name.back() == L'/') && name[name.size() - 2] != L':')
    name.pop_back();
  struct _stat64 w {};
  if (_wstat64(name.c_str(), &w) != 0) return -1;
  *st = {};
  st->st_dev = w.st_dev;
  st->st_ino = w.st_ino;
  st->st_mode = w.st_mode;
  st->st_nlink = w.st_nlink;
  st->st_uid = w.st_uid;
  st->st_gid = w.st_gid;
  st->st_rdev = w.st_rdev;
  // Sizes above 0x7fffffff are reported as 0x7fffffff, the largest the narrow stat's _off_t holds.
  st->st_size = w.st_size > 0x7fffffff ? 0x7fffffff : static_cast<_off_t>(w.st_size);
  st->st_atime = w.st_atime;
  st->st_mtime = w.st_mtime;
  st->st_ctime = w.st_ctime;
  return 0;
}

int hostMkdir(const std::string& path, int) { return _wmkdir(wide(path).c_str()); }
int hostUnlink(const std::string& path) { return _wunlink(wide(path).c_str()); }
int hostRemove(const std::string& path) { return _wremove(wide(path).c_str()); }
int hostRename(const std::string& from, const std::string& to) { return _wrename(wide(from).c_str(), wide(to).c_str()); }

bool hostRealpath(const std::string& path, std::string& out) {
  // With a null buffer the call allocates the result, hence std::free; it only makes the path
  // absolute.
  wchar_t* full = _wfullpath(nullptr, wide(path).c_str(), 0);
  if (!full) return false;
  out = utf8(full);
  std::free(full);
  return true;
}

void utf8Arguments(int& argc, char**& argv) {
  int n = 0;
  wchar_t** wargv = CommandLineToArgvW(GetCommandLineW(), &n);
  if (!wargv) return;
  // Static, so the argv handed back stays valid after return; a later call rebuilds both and
  // leaves an earlier argv dangling.
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  args.clear();
  for (int k = 0; k < n; ++k) args.push_back(utf8(wargv[k]));
  LocalFree(wargv);
  // Pointers are taken only once args is complete, since growing args can move the strings' data;
  // the final null matches argv[argc].
  pointers.clear();
  for (std::string& a : args) pointers.push_back(a.data());
  pointers.push_back(nullptr);
  argc = n;
  argv = pointers.data();
}

bool replaceFile(const std::string& from, const std::string& to, std::string& why) {
  // REPLACE_EXISTING lets the move replace the target; WRITE_THROUGH returns only once the move
  // reaches the disk.
  if (MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  why = systemMessage(GetLastError());
  return false;
}

intptr_t lockFile(const std::string& path) {
  // OPEN_ALWAYS creates the file if absent; the share modes let others open, write or delete it,
  // so only the byte-range lock excludes.
  const HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return -1;
  OVERLAPPED at{};
  // Without LOCKFILE_FAIL_IMMEDIATELY this waits until the other holder lets go of byte 0.
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at)) {
    CloseHandle(h);
    return -1;
  }
  return reinterpret_cast<intptr_t>(h);
}

void unlockFile(intptr_t lock) {
  // -1 is lockFile's "no lock", so there is nothing to undo.
  if (lock == -1) return;
  const HANDLE h = reinterpret_cast<HANDLE>(lock);
  OVERLAPPED at{};
  UnlockFileEx(h, 0, 1, 0, &at);
  CloseHandle(h);
}

std::string programFolder() {
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) return ".";
    // A count equal to the buffer size means the path was cut, so the buffer doubles and the call
    // is tried again.
    if (n < buf.size()) {
      const std::string self = utf8(std::wstring(buf.data(), n));
      const size_t sep = self.find_last_of("\\/");
      return sep == std::string::npos ? "." : self.substr(0, sep);
    }
    buf.resize(buf.size() * 2);
  }
}

void attachParentConsole() {
  const bool outSet = GetFileType(GetStdHandle(STD_OUTPUT_HANDLE)) != FILE_TYPE_UNKNOWN;
  const bool errSet = GetFileType(GetStdHandle(STD_ERROR_HANDLE)) != FILE_TYPE_UNKNOWN;
  // Only streams with nowhere to go are sent to the parent's console, so a redirection is kept; if
  // both have a place, or there is no parent console, nothing changes.
  if ((outSet && errSet) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (!outSet) std::freopen("CONOUT$", "w", stdout);
  if (!errSet) std::freopen("CONOUT$", "w", stderr);
}

std::string windowsAppDataFolder() {
  const wchar_t* appData = _wgetenv(L"APPDATA");
  // An unset or empty APPDATA gives an empty string.
  if (!appData || !appData[0]) return {};
  return utf8(appData) + "\\velkaron";
}
#else
std::string programFolder() {
  char buf[4096];
  // readlink does not end the text with a null, so the length it returns builds the string; a
  // failure gives ".".
  const ssize_t len = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (len <= 0) return ".";
  const std::string self(buf, static_cast<size_t>(len));
  return self.substr(0, self.rfind('/'));
}

bool replaceFile(const std::string& from, const std::string& to, std::string& why) {
  // std::rename replaces an existing target here; the reason comes from errno.
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  why = std::strerror(errno);
  return false;
}

void attachParentConsole() {}

// -1 is the "no lock" value, so callers go on unlocked.
intptr_t lockFile(const std::string&) { return -1; }
void unlockFile(intptr_t) {}

void utf8Arguments(int&, char**&) {}

std::string windowsAppDataFolder() { return {}; }
#endif

}  // namespace velkaron
