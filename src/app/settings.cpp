/*
 * Finds, reads, writes and merges the settings file. parseSettings fills a copy, so a bad line
 * leaves the caller's settings alone. readSettings tells a missing file from a damaged one.
 * writeSettings makes the missing folders, then writes the whole text through writeDurably. Given
 * the settings as first read, it instead goes through updateDurably with mergeSettings, so only
 * this game's changes overwrite the file as it is now.
 */
#include "app/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/gameoptions.h"
#include "app/options.h"
#include "platform/durable.h"
#include "platform/hostos.h"
#include "platform/posixio.h"

namespace velkaron {

std::string settingsPath() {
#ifdef _WIN32
  const std::string folder = windowsAppDataFolder();  // %APPDATA%\velkaron, with the table
  return folder.empty() ? "" : folder + "\\settings.ini";
#else
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string dir;
  // A relative XDG_CONFIG_HOME is ignored and the HOME fallback is used instead.
  if (config && config[0] == '/') {
    dir = config;
  } else if (const char* home = std::getenv("HOME"); home && home[0]) {
    dir = std::string(home) + "/.config";
  } else {
    return "";
  }
  return dir + "/velkaron/settings.ini";
#endif
}

std::string formatSettings(const WindowSettings& s) {
  std::string text = "# VELKARON window settings (the command line overrides them for one run)\n";
  // A scale of 0 is left out of the file; reading accepts only 1 to kMaxScale.
  if (s.scale > 0) text += "scale=" + std::to_string(s.scale) + "\n";
  text += std::string("fullscreen=") + (s.fullscreen ? "1" : "0") + "\n";
  text += std::string("smooth=") + (s.smooth ? "1" : "0") + "\n";
  if (s.musicVolume != 100) text += "music_volume=" + std::to_string(s.musicVolume) + "\n";
  if (s.effectsVolume != 100) text += "effects_volume=" + std::to_string(s.effectsVolume) + "\n";
  if (!s.keys.empty()) {
    text += "\n[keys]\n";
    for (const auto& [name, value] : s.keys) text += name + " = " + value + "\n";
  }
  return text;
}

bool parseSettings(const std::string& text, WindowSettings& s, std::string& problem) {
  // Works on a copy, so a failed parse leaves s unchanged. Settings the text does not name keep
  // the values s had.
  WindowSettings read = s;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool inKeys = false;
  auto trim = [](std::string t) {
    const size_t a = t.find_first_not_of(" \t"), b = t.find_last_not_of(" \t");
    return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
  };
  while (std::getline(in, line)) {
    ++number;
    // A trailing CR is dropped, so a file saved with CRLF line ends reads the same.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    const size_t eq = line.find('=');
    const std::string key = trim(line.substr(0, eq)), value = eq == std::string::npos ? "" : trim(line.substr(eq + 1));
    int v = 0;
    bool good = eq != std::string::npos;
    // Each "[keys]" line empties the keys read so far. Every following non-comment line, with or
    // without '=', becomes a key entry, so no plain setting can follow the section.
    if (trim(line) == "[keys]") {  // a file with the section says all the player's keys
      inKeys = true;
      read.keys.clear();
      continue;
    }
    if (inKeys) {  // what each entry means is the window's business (platform/sdl/sdl_keymap.h)
      read.keys.emplace_back(key, value);
      continue;
    }
    // An unknown key, a line without '=' or a value out of range fails the whole text. For
    // example, "scale=0" fails because scale starts at 1, and "fullscreen=2" fails because only 0
    // and 1 are taken.
    if (good && (key == "music_volume" || key == "effects_volume")) {
      good = parseIntIn(value, 0, 100, v);
      (key == "music_volume" ? read.musicVolume : read.effectsVolume) = v;
    } else if (good && key == "scale") {
      good = parseIntIn(value, 1, kMaxScale, v);
      read.scale = v;
    } else if (good && (key == "fullscreen" || key == "smooth")) {
      good = parseIntIn(value, 0, 1, v);
      (key == "fullscreen" ? read.fullscreen : read.smooth) = v == 1;
    } else {
      good = false;
    }
    if (!good) {
      // The quoted line is cut to 60 characters so the warning stays one line.
      problem = "line " + std::to_string(number) + " is not understood: " + line.substr(0, 60);
      return false;
    }
  }
  s = read;
  return true;
}

SettingsFile readSettings(const std::string& path, WindowSettings& s, std::string& warning) {
  struct stat st {};
  // Only an empty path or a file that does not exist counts as missing. Any other stat failure
  // leaves st zeroed, so S_ISREG fails below and the file is treated as damaged.
  if (path.empty() || (hostStat(path, &st) != 0 && errno == ENOENT)) return SettingsFile::Missing;
  std::ifstream in(hostName(path).c_str(), std::ios::binary);
  std::string problem;
  // Anything that is not a regular file, or is over 4096 bytes, is not read at all.
  if (!in || !S_ISREG(st.st_mode) || st.st_size > 4096) {
    problem = "it cannot be read";
  } else {
    std::ostringstream text;
    text << in.rdbuf();
    if (parseSettings(text.str(), s, problem)) return SettingsFile::Read;
  }
  warning = "VELKARON: the settings file " + path + " is ignored (" + problem + "); it is written anew at exit";
  return SettingsFile::Damaged;
}

// For example, base scale 2, ours 3 and now 4 give 3. Had ours stayed at 2, the 4 written by
// another game would be kept.
WindowSettings mergeSettings(const WindowSettings& base, const WindowSettings& ours, const WindowSettings& now) {
  WindowSettings m = now;
  if (ours.scale != base.scale) m.scale = ours.scale;
  if (ours.fullscreen != base.fullscreen) m.fullscreen = ours.fullscreen;
  if (ours.smooth != base.smooth) m.smooth = ours.smooth;
  if (ours.musicVolume != base.musicVolume) m.musicVolume = ours.musicVolume;
  if (ours.effectsVolume != base.effectsVolume) m.effectsVolume = ours.effectsVolume;
  if (ours.keys != base.keys) m.keys = ours.keys;
  return m;
}

bool writeSettings(const std::string& path, const WindowSettings& s, std::string& error, const WindowSettings* base) {
  if (path.empty()) {
#ifdef _WIN32
    error = "no configuration folder (APPDATA is not set)";
#else
    error = "no configuration folder (neither XDG_CONFIG_HOME nor HOME is set)";
#endif
    return false;
  }
  // Make the folders on the way that are missing (".config" and "velkaron"; on Windows the
  // "velkaron" under %APPDATA%).
  for (size_t slash = path.find_first_of("/\\", 1); slash != std::string::npos;
       slash = path.find_first_of("/\\", slash + 1)) {
    // Takes each prefix up to a separator. The search starts at index 1, so a leading '/' does not
    // yield an empty folder name, and the file's own name is never made as a folder.
    const std::string dir = path.substr(0, slash);
    struct stat st {};
    if (hostStat(dir, &st) == 0 && S_ISDIR(st.st_mode)) continue;
    // EEXIST is not an error, since another process may make the folder between the stat and the
    // mkdir.
    if (hostMkdir(dir, 0700) != 0 && errno != EEXIST) {
      error = "cannot make the folder " + dir + ": " + std::strerror(errno);
      return false;
    }
  }
  if (!base) {
    error = writeDurably(path, formatSettings(s));
    return error.empty();
  }
  // The callback gets the file's text as it is now, or null when there is none, and returns the
  // text to write.
  error = updateDurably(path, [&](const std::string* text) {
    WindowSettings now;
    std::string problem;
    if (text && parseSettings(*text, now, problem)) return formatSettings(mergeSettings(*base, s, now));
    return formatSettings(s);  // none, or damaged: this game's settings as they are
  });
  return error.empty();
}

}  // namespace velkaron
