// Helpers of the tests that run the real game: shell commands, an X server of the test's own
// (so that no other window takes the keys), the game started in a process group of its own.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace xtest {

namespace fs = std::filesystem;

inline std::string run(const std::string& cmd) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  ::pclose(p);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

inline void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Holds `key` down for `ms`, then waits `after` once it is up. The game looks at its keys once a
// frame of 20 ms, and a press released within the same frame is no press at all: a press lasts
// several frames, and the release too, even on a busy machine. `env` sets DISPLAY; `window`, when
// given, is the window the key is sent to.
inline void holdKey(const std::string& env, const std::string& key, int ms, int after, const std::string& window = "") {
  const std::string to = window.empty() ? "" : " --window " + window;
  run(env + "xdotool keydown" + to + " " + key);
  pause(ms);
  run(env + "xdotool keyup" + to + " " + key);
  pause(after);
}

inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Ends a child and its process group for good (message boxes run in children that ignore
// SIGTERM).
inline void killGroup(pid_t pid) {
  if (pid <= 0) return;
  ::kill(-pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

// An X server of the test's own, started through scripts/with-x.sh (a free display number,
// -noreset, a cookie of its own): its command holds the server until the test closes the pipe
// to it, or ends in any way. `display` is empty when no server started. The cookie goes to the
// caller's XAUTHORITY (the suite's own server's file); without one the wrapper's file becomes
// this process's XAUTHORITY, so that the programs the test starts find it.
struct OwnDisplay {
  pid_t pid = -1;
  int hold = -1;  // our end of the command's input
  std::string display;
  explicit OwnDisplay(const std::string& screen = "800x600x24") {
    int in[2], out[2];
    if (::pipe2(in, O_CLOEXEC) != 0) return;
    if (::pipe2(out, O_CLOEXEC) != 0) {
      ::close(in[0]);
      ::close(in[1]);
      return;
    }
    pid = ::fork();
    if (pid == 0) {
      ::setpgid(0, 0);
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      const std::string wrapper = std::string(VELKARON_SOURCE_DIR) + "/scripts/with-x.sh";
      ::execl(wrapper.c_str(), wrapper.c_str(), "-s", screen.c_str(), "sh", "-c",
              "echo \"$DISPLAY $XAUTHORITY\"; exec cat >/dev/null", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    hold = in[1];
    std::string line;
    char c = 0;
    pollfd p{out[0], POLLIN, 0};
    // The server takes about a second to start; a loaded machine may take many.
    while (pid > 0 && ::poll(&p, 1, 30000) == 1 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    std::istringstream words(line);
    std::string name, auth;
    words >> name >> auth;
    if (c != '\n' || name.empty() || name[0] != ':') return;
    display = name;
    if (!std::getenv("XAUTHORITY") && !auth.empty()) ::setenv("XAUTHORITY", auth.c_str(), 1);
  }
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;
  ~OwnDisplay() {
    if (hold >= 0) ::close(hold);  // the command ends, and the wrapper ends the server
    if (pid <= 0) return;
    for (int k = 0; k < 200; ++k) {
      if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
      pause(50);
    }
    killGroup(pid);
  }
};

// Processes of process group `group` that are alive (not zombies), from /proc.
inline int livingInGroup(pid_t group) {
  int n = 0;
  for (const auto& e : fs::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const std::string stat = slurp(e.path() / "stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 2));
    char state = 0;
    long ppid = 0, pgrp = 0;
    rest >> state >> ppid >> pgrp;
    if (pgrp == group && state != 'Z' && state != 'X') ++n;
  }
  return n;
}

// The game of folder `dir`, started on `display` in a process group of its own with `args` on
// its command line, its standard error into `dir`/stderr.txt. Killed with its group when the
// test leaves it running.
struct Game {
  pid_t pid = -1;
  Game(const fs::path& dir, const std::string& display, const std::vector<std::string>& env = {},
       const std::vector<std::string>& args = {}) {
    std::vector<char*> argv{const_cast<char*>("./velkaron")};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid = ::fork();
    if (pid == 0) {
      ::setpgid(0, 0);
      ::setenv("DISPLAY", display.c_str(), 1);
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      for (const std::string& kv : env) ::putenv(const_cast<char*>(kv.c_str()));
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      if (!std::freopen("stderr.txt", "w", stderr)) ::_exit(125);
      ::execv("./velkaron", argv.data());
      ::_exit(127);
    }
  }
  ~Game() {
    if (pid <= 0) return;
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  // Waits up to `ms` for the game to end; its status, or -1 if it still runs.
  int wait(int ms) {
    int status = 0;
    for (int k = 0; k <= ms / 50; ++k) {
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return status;
      }
      pause(50);
    }
    return -1;
  }
};

// A copy of the game folder with a table of ten entries (scores 900, 810, ...).
inline fs::path copyGame(const std::string& tag) {
  const fs::path dir = fs::temp_directory_path() / ("velkaron-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(VELKARON_GAME_DIR, dir, fs::copy_options::recursive);
  std::string score;
  for (int r = 0; r < 10; ++r) score += " " + std::to_string(900 - 90 * r) + ", 2,0,1,27,27,27,27,27,27,27\r\n";
  fs::remove(dir / "score.txt");
  std::ofstream(dir / "score.txt", std::ios::binary) << score;
  return dir;
}

// The X id of the first shown window named exactly `name` ("" when none is shown within `ms`).
// A window listed but not shown may yet be replaced (SDL swaps a window for one OpenGL can draw
// in when its renderer is made), so only a mapped one counts.
inline std::string waitWindow(const std::string& display, const std::string& name, int ms) {
  const std::string env = "DISPLAY=" + display + " ";
  for (int k = 0; k <= ms / 100; ++k) {
    const std::string id = run("for w in $(" + env + "xwininfo -root -tree 2>/dev/null | grep -F '\"" + name +
                               "\"' | awk '{print $1}'); do " + env + "xwininfo -id $w 2>/dev/null | grep -q " +
                               "'Map State: IsViewable' && { echo $w; break; }; done");
    std::istringstream in(id);
    std::string first;
    if (in >> first) return first;
    pause(100);
  }
  return {};
}

// Waits up to `ms` for window `wid` to be mapped and viewable (a window is listed before it is
// shown). False when it never was.
inline bool waitViewable(const std::string& display, const std::string& wid, int ms) {
  for (int k = 0; k <= ms / 100; ++k) {
    if (!run("DISPLAY=" + display + " xwininfo -id " + wid + " 2>/dev/null | grep -F 'Map State: IsViewable'").empty())
      return true;
    pause(100);
  }
  return false;
}

// The colour of pixel (x, y) of the picture `shot`, as "r,g,b" (0..255).
inline std::string pixelOf(const fs::path& shot, int x, int y) {
  const std::string at = "p{" + std::to_string(x) + "," + std::to_string(y) + "}";
  return run("convert " + shot.string() + " -format '%[fx:int(255*" + at + ".r+0.5)],%[fx:int(255*" + at +
             ".g+0.5)],%[fx:int(255*" + at + ".b+0.5)]' info: 2>/dev/null");
}

// Waits up to `ms` for the game window `wid` to show its first frame: the status strip's grey
// (colour 7) under the score's label, read from screenshots into `shot`. False when it never came.
inline bool waitFirstFrame(const std::string& display, const std::string& wid, const fs::path& shot, int ms = 10000) {
  for (int k = 0; k <= ms / 250; ++k) {
    // import holds the X server while it reads the window; a read that never ends is cut short.
    run("DISPLAY=" + display + " timeout -s KILL 10 import -window " + wid + " " + shot.string() + " 2>/dev/null");
    if (pixelOf(shot, 430, 505) == "192,192,192") return true;
    pause(250);
  }
  return false;
}

}  // namespace xtest
