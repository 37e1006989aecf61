/*
 * Builds the tests' data folders and game harness on the host. A template folder of plain pictures
 * and text files is written once per process; every data folder made from it is a new temporary
 * folder whose files are hard links to the template, or copies where linking fails. Every
 * temporary folder is recorded in one process-wide list whose destructor removes them all when
 * static objects are destroyed at the process's end. HeadlessGame ties a game record to its own
 * headless platform, can run start-up, and turns the game's ProgramEnd into a false result from
 * frames().
 */
#include "support/fixture.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/bmp.h"
#include "platform/paths.h"
#include "shell/shell.h"

namespace velkaron::fixture {

namespace fs = std::filesystem;

namespace {

// Every temporary folder of this process, removed when it ends.
struct TempDirs {
  std::vector<std::string> dirs;
  ~TempDirs() {
    for (const auto& d : dirs) removeFolder(d);
  }
};
// A function-local static, so the list exists before the first makeTempDir call, even one made
// during another static's initialisation such as the template's.
TempDirs& tempDirs() {
  static TempDirs all;
  return all;
}

// The fixture's data, written once per process; each data folder links its files.
std::string makeTemplate();

}  // namespace

std::string makeTempDir(const std::string& tag) {
  std::string templ = (fs::temp_directory_path() / ("velkaron-" + tag + "-XXXXXX")).string();
  // mkdtemp replaces the six X's in place with a unique suffix and creates the folder; without it
  // no test can go on, so failure aborts.
  if (!::mkdtemp(templ.data())) std::abort();
  tempDirs().dirs.push_back(templ);
  return templ;
}

void removeFolder(const std::string& dir) {
  std::error_code ignored;
  fs::remove_all(dir, ignored);
}

// Files are written as new files (the old name unlinked first), so a folder whose files are
// links to the shared fixture never changes the fixture.
ScopedEnv::ScopedEnv(const char* n, const char* value) : name(n) {
  // Keeps whether the variable existed and its value, so the destructor can restore it exactly or
  // unset it again; a null value unsets it for the scope.
  const char* o = std::getenv(n);
  had = o != nullptr;
  if (had) old = o;
  if (value) ::setenv(n, value, 1);
  else ::unsetenv(n);
}

ScopedEnv::~ScopedEnv() {
  if (had) ::setenv(name.c_str(), old.c_str(), 1);
  else ::unsetenv(name.c_str());
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeText(const std::string& path, const std::string& text) {
  fs::create_directories(fs::path(path).parent_path());
  std::error_code ec;
  fs::remove(path, ec);
  // The stream is a temporary, so the file is flushed and closed by the end of this statement.
  std::ofstream(path, std::ios::binary) << text;
}

void writePicture(const std::string& dir, const std::string& gamePath, int w, int h, uint32_t fill) {
  const std::string host = hostPath(dir, gamePath);
  fs::create_directories(fs::path(host).parent_path());
  std::error_code ec;
  fs::remove(host, ec);
  saveBmp(Surface(w, h, fill), host);
}

std::string makeDataDir(const std::string& tag) {
  // The template is built on the first call only; every later folder links the same files.
  static const std::string shared = makeTemplate();
  const std::string d = makeTempDir(tag);
  for (const auto& entry : fs::recursive_directory_iterator(shared)) {
    const fs::path rel = fs::relative(entry.path(), shared);
    if (entry.is_directory()) {
      fs::create_directories(fs::path(d) / rel);
    } else {
      std::error_code ec;
      // Where a hard link cannot be made, for instance across file systems, the file is copied
      // instead.
      fs::create_hard_link(entry.path(), fs::path(d) / rel, ec);
      if (ec) fs::copy_file(entry.path(), fs::path(d) / rel);
    }
  }
  return d;
}

namespace {

std::string makeTemplate() {
  const std::string d = makeTempDir("fixture");
  struct Pic { const char* name; int w, h; };
  const Pic common[] = {
      {"jibun.bmp", 360, 90},  {"missile.bmp", 660, 120}, {"crash.bmp", 1320, 720}, {"opt.bmp", 1320, 480},
      {"stage.bmp", 270, 450}, {"cont.bmp", 500, 140},    {"abc.bmp", 1200, 90},    {"title.bmp", 400, 200}};
  for (const Pic& p : common) {
    // Each common picture is written twice at the same size, dark grey under cara and black under
    // caraM.
    writePicture(d, std::string("cara\\") + p.name, p.w, p.h, 0x404040);
    writePicture(d, std::string("caraM\\") + p.name, p.w, p.h, 0x000000);
  }
  writePicture(d, "caraM\\zkage.bmp", 1320, 40, 0x000000);
  for (const char* full : {"title.bmp", "option.bmp", "rank.bmp"}) writePicture(d, full, 600, 450, 0x101010);
  for (int s = 1; s <= 6; ++s) {
    const std::string f = "stage" + std::to_string(s) + "\\";
    writePicture(d, f + "haikei.bmp", 720, 300, 0x203040);
    writePicture(d, f + "chijo.bmp", 800, 60, 0x505050);
    writePicture(d, f + "chijoM.bmp", 800, 60, 0);
    writePicture(d, f + "teki.bmp", 1320, 720, 0x606060);
    writePicture(d, f + "tekiM.bmp", 1320, 720, 0);
    writePicture(d, f + "boss.bmp", 120, 180, 0x707070);
    writePicture(d, f + "bossM.bmp", 120, 180, 0);
    // ceiling flag, chijoy, bossh, ground colour, stripe colour, hp, score, six enemy scores
    writeText(hostPath(d, f + "stage.txt"),
              std::string(s == 3 ? "1" : "0") + "\r\n160\r\n0\r\n2\r\n10\r\n3\r\n300\r\n100,150,200,250,0,500\r\n");
  }
  writePicture(d, "boss\\haikei.bmp", 720, 300, 0x300030);
  writePicture(d, "boss\\teki.bmp", 1320, 480, 0x606060);
  writePicture(d, "boss\\tekiM.bmp", 1320, 480, 0);
  writePicture(d, "boss\\end.end", 600, 450, 0x000040);
  std::string ending;
  for (int ln = 0; ln < 12; ++ln) {
    for (int col = 0; col < 15; ++col) ending += (col ? "," : "") + std::to_string(ln == 5 ? col % 26 : 27);
    ending += "\r\n";
  }
  writeText(hostPath(d, "boss\\ending.txt"), ending);
  std::string score;
  // Ten ranking rows whose first values fall from 10000 by 1000 to 1000, each followed by the same
  // ten numbers.
  for (int r = 0; r < 10; ++r) score += std::to_string(10000 - 1000 * r) + ",0,1,2,27,27,27,27,27,27,27\r\n";
  writeText(hostPath(d, "score.txt"), score);
  return d;
}

}  // namespace

std::string realDataDir() { return VELKARON_GAME_DIR; }

// With startUp false, Form_Load is skipped and the record is left as constructed; a ProgramEnd
// thrown during start-up is caught.
HeadlessGame::HeadlessGame(const std::string& dataDir, bool startUp) {
  g.platform = &platform;
  g.dataDir = dataDir;
  if (startUp) {
    try {
      Form_Load(g);
    } catch (const ProgramEnd&) {
    }
  }
  g.random.seed(1);  // start-up seeds from the clock; tests draw the same numbers on every run
}

// Stops at the first pass that throws ProgramEnd and returns false, leaving the remaining passes
// unrun.
bool HeadlessGame::frames(int count) {
  for (int k = 0; k < count; ++k) {
    try {
      framePass(g);
    } catch (const ProgramEnd&) {
      return false;
    }
  }
  return true;
}

bool HeadlessGame::logged(const std::string& line) const { return countLogged(line) > 0; }

// Counts only events equal to the whole line.
int HeadlessGame::countLogged(const std::string& line) const {
  return static_cast<int>(std::count(platform.events.begin(), platform.events.end(), line));
}

}  // namespace velkaron::fixture
