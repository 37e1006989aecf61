#include "platform/places.h"

#include "platform/hostos.h"
#include "platform/posixio.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/durable.h"
#include "platform/paths.h"

namespace velkaron {

namespace {

std::string joined(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() == '/') return dir + name;
  return dir + "/" + name;
}

// "/usr/bin/../share/velkaron" -> "/usr/share/velkaron" when it exists; the folder as given when
// it does not.
std::string resolved(const std::string& dir) {
  std::string out;
  return hostRealpath(dir, out) ? out : dir;
}

// Makes `dir` and the folders above it that are missing; the player's folders are theirs alone.
bool makeFolders(const std::string& dir) {
  struct stat st {};
  if (hostStat(dir, &st) == 0) return S_ISDIR(st.st_mode);
  const size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !makeFolders(dir.substr(0, slash))) return false;
  return hostMkdir(dir, 0700) == 0 || errno == EEXIST;
}

// Copies `from` to a new file `to` (never over an existing one), synced.
std::string copyNew(const std::string& from, const std::string& to) {
  const int in = hostOpen(from, O_RDONLY | O_CLOEXEC);
  if (in < 0) return "cannot read " + from + ": " + std::strerror(errno);
  std::string text;
  char buf[4096];
  ssize_t n = 0;
  while ((n = ::read(in, buf, sizeof buf)) != 0) {
    if (n > 0) text.append(buf, static_cast<size_t>(n));
    else if (errno != EINTR) break;
  }
  const int err = errno;
  ::close(in);
  if (n < 0) return "cannot read " + from + ": " + std::strerror(err);
  return writeNewDurably(to, text);
}

}  // namespace

bool holdsData(const std::string& dir) { return !dir.empty() && fileExists(joined(dir, "cara/jibun.bmp")); }

DataPlace findData(const std::string& option, const std::string& programDir) {
  DataPlace place;
  if (!option.empty()) {  // a folder named by the player is the only one looked at
    place.tried.push_back(option);
    if (holdsData(option)) place.dir = option;
    return place;
  }
  if (!programDir.empty()) {
    place.tried.push_back(programDir);
    if (holdsData(programDir)) {
      place.dir = programDir;
      return place;
    }
    const std::string shared = resolved(joined(programDir, "../share/velkaron"));
    place.tried.push_back(shared);
    if (holdsData(shared)) {
      place.dir = shared;
      place.installed = true;
    }
  }
  return place;
}

std::string noDataMessage(const DataPlace& place) {
  std::string text = "ゲームのデータが見つかりません。 (The game's data was not found. Places tried:";
  for (const auto& dir : place.tried) text += "\n  " + dir;
  text += "\nName the folder that holds it with --data DIR.)";
  return text;
}

std::string userDataDir() {
#ifdef _WIN32
  return windowsAppDataFolder();  // %APPDATA%\\velkaron
#endif
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return joined(xdg, "velkaron");  // a relative value is ignored
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return joined(joined(home, ".local/share"), "velkaron");
  return {};
}

TablePlace placeTable(const DataPlace& place) {
  TablePlace table;
  const std::string installed = joined(place.dir, "score.txt");
  if (!place.installed) {
    table.file = installed;
    return table;
  }
  const std::string dir = userDataDir();
  if (dir.empty()) {
    table.file = installed;  // read only: no save ever goes to the installed table
    table.unsaved = "neither XDG_DATA_HOME nor HOME names a folder for the high scores";
    table.warning = table.unsaved;
    return table;
  }
  table.file = joined(dir, "score.txt");
  table.readFrom = installed;
  struct stat st {};
  if (hostLstat(table.file, &st) == 0) return table;
  if (!makeFolders(dir)) {
    table.warning = "cannot create " + dir + ": " + std::strerror(errno);
    return table;
  }
  table.warning = copyNew(installed, table.file);
  return table;
}

std::string setAsideDamaged(const std::string& file, std::string& aside) {
  char date[16] = "";
  const std::time_t now = std::time(nullptr);
  if (const std::tm* t = std::localtime(&now)) std::strftime(date, sizeof date, "%Y-%m-%d", t);
  const std::string base = file + ".damaged-" + date;
  for (int n = 1; n <= 99; ++n) {
    const std::string to = n == 1 ? base : base + "-" + std::to_string(n);
    struct stat st {};
    if (hostLstat(to, &st) == 0) continue;  // an earlier one of the same day
    // A link leaves an existing file alone; where links are refused, a rename to a free name.
    if (hostLink(file, to) == 0) {
      hostUnlink(file);  // (on Windows the "link" has moved it already)
    } else if (errno == EEXIST) {
      continue;
    } else if (hostRename(file, to) != 0) {
      return "cannot rename it to " + to + ": " + std::strerror(errno);
    }
    aside = to;
    return {};
  }
  return "every name from " + base + " to " + base + "-99 is taken";
}

}  // namespace velkaron
