// Where the game finds its data and keeps its table: the portable folder, the installed layout
// (bin/ and share/velkaron/), --data, nothing found; the player's table made from the
// installed one at the first start, the installed one never written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "frontend/frontend.h"
#include "platform/places.h"
#include "support/fixture.h"

using namespace velkaron;
namespace fs = std::filesystem;

namespace {

// A folder that holds the data as far as finding it goes: its first picture and a table.
void makeData(const std::string& dir, const std::string& table = "1,0,0,0,0,0,0,0,0,0,0\r\n") {
  fixture::writeText(dir + "/cara/jibun.bmp", "BM");
  fixture::writeText(dir + "/score.txt", table);
}

// Sets or clears environment variables for one scope.
class Env {
 public:
  Env(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~Env() {
    if (had_) ::setenv(name_, old_.c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

}  // namespace

TEST(DataPlace, FoundInOrder) {
  const std::string root = fixture::makeTempDir("places");
  // root/portable: the program and its data in one folder.
  makeData(root + "/portable");
  // root/usr/bin holds the program, root/usr/share/velkaron the data.
  fs::create_directories(root + "/usr/bin");
  makeData(root + "/usr/share/velkaron");
  // root/empty/bin: a program with no data anywhere.
  fs::create_directories(root + "/empty/bin");
  // root/own: a folder named with --data.
  makeData(root + "/own");
  // root/linked/bin: a link to the installed program's folder; its real location counts.
  fs::create_directories(root + "/linked");
  fs::create_directory_symlink(root + "/usr/bin", root + "/linked/bin");

  const std::string share = fs::canonical(root + "/usr/share/velkaron").string();
  const struct Case {
    const char* what;
    std::string option, programDir, dir;
    bool installed;
    std::vector<std::string> tried;
  } cases[] = {
      {"portable", "", root + "/portable", root + "/portable", false, {root + "/portable"}},
      {"installed", "", root + "/usr/bin", share, true, {root + "/usr/bin", share}},
      {"--data first", root + "/own", root + "/portable", root + "/own", false, {root + "/own"}},
      {"--data without the data: nothing else is tried", root + "/empty", root + "/portable", "", false, {root + "/empty"}},
      {"nothing found", "", root + "/empty/bin", "", false, {root + "/empty/bin", root + "/empty/bin/../share/velkaron"}},
      {"unknown program folder", "", "", "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DataPlace p = findData(c.option, c.programDir);
    EXPECT_EQ(p.dir, c.dir);
    EXPECT_EQ(p.installed, c.installed);
    EXPECT_EQ(p.tried, c.tried);
  }
}

TEST(DataPlace, MessageNamesEveryPlaceTried) {
  const DataPlace p = findData("", "/nowhere/bin");
  const std::string text = noDataMessage(p);
  EXPECT_NE(text.find("/nowhere/bin"), std::string::npos);
  EXPECT_NE(text.find("/nowhere/bin/../share/velkaron"), std::string::npos);
  EXPECT_NE(text.find("--data"), std::string::npos);
}

TEST(UserDataDir, FromXdgDataHomeOrHome) {
  const struct Case {
    const char* xdg;
    const char* home;
    const char* dir;
  } cases[] = {
      {"/x/data", "/home/p", "/x/data/velkaron"},
      {nullptr, "/home/p", "/home/p/.local/share/velkaron"},
      {"", "/home/p", "/home/p/.local/share/velkaron"},
      {"relative/data", "/home/p", "/home/p/.local/share/velkaron"},  // only absolute paths count
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " " + (c.home ? c.home : "(unset)"));
    Env xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
    EXPECT_EQ(userDataDir(), c.dir);
  }
}

TEST(TablePlace, PortableTableIsBesideTheData) {
  const std::string root = fixture::makeTempDir("table");
  makeData(root);
  const TablePlace t = placeTable(findData("", root));
  EXPECT_EQ(t.file, root + "/score.txt");
  EXPECT_EQ(t.readFrom, "");
  EXPECT_EQ(t.unsaved, "");
}

TEST(TablePlace, InstalledTableIsCopiedForThePlayerOnce) {
  const std::string root = fixture::makeTempDir("table");
  fs::create_directories(root + "/usr/bin");
  makeData(root + "/usr/share/velkaron", "installed\r\n");
  const std::string share = fs::canonical(root + "/usr/share/velkaron").string();
  Env xdg("XDG_DATA_HOME", (root + "/home/.data").c_str());
  const DataPlace place = findData("", root + "/usr/bin");

  const TablePlace first = placeTable(place);
  EXPECT_EQ(first.file, root + "/home/.data/velkaron/score.txt");
  EXPECT_EQ(first.readFrom, share + "/score.txt");
  EXPECT_EQ(first.warning, "");
  EXPECT_EQ(fixture::readText(first.file), "installed\r\n");
  struct stat st {};
  ASSERT_EQ(::stat((root + "/home/.data").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);  // a data folder made for the player is theirs alone

  // The player's table is theirs from then on: a later start keeps it.
  fixture::writeText(first.file, "mine\r\n");
  const TablePlace second = placeTable(place);
  EXPECT_EQ(fixture::readText(second.file), "mine\r\n");
  EXPECT_EQ(fixture::readText(share + "/score.txt"), "installed\r\n");
  EXPECT_FALSE(fs::exists(first.file + ".tmp"));
}

TEST(TablePlace, NoFolderForThePlayerLeavesTheInstalledTableUnwritten) {
  const std::string root = fixture::makeTempDir("table");
  fs::create_directories(root + "/usr/bin");
  makeData(root + "/usr/share/velkaron");
  {
    Env xdg("XDG_DATA_HOME", nullptr), home("HOME", nullptr);
    const TablePlace t = placeTable(findData("", root + "/usr/bin"));
    EXPECT_NE(t.unsaved, "");
    EXPECT_NE(t.warning, "");
  }
  {
    // The player's folder cannot be made (a file stands in its way): the installed table is read.
    fixture::writeText(root + "/blocked", "");
    Env xdg("XDG_DATA_HOME", (root + "/blocked").c_str());
    const TablePlace t = placeTable(findData("", root + "/usr/bin"));
    EXPECT_EQ(t.file, root + "/blocked/velkaron/score.txt");
    EXPECT_NE(t.warning, "");
    EXPECT_EQ(t.unsaved, "");  // the save at the end tries, and its box says why it fails
  }
}

// The game reads the installed table until the player has one, and saves to the player's.
TEST(TablePlace, GameReadsTheDefaultAndSavesThePlayers) {
  const std::string data = fixture::makeDataDir("tablegame");
  const std::string user = fixture::makeTempDir("tableuser") + "/score.txt";
  const std::string before = fixture::readText(data + "/score.txt");
  fixture::HeadlessGame h(data, false);
  h.g.scoreFile = user;
  h.g.scoreDefault = data + "/score.txt";
  readScoreFile(h.g);
  EXPECT_EQ(h.g.rankscore[0], 10000);
  h.g.rankscore[0] = 12345;
  kiroku(h.g);
  EXPECT_TRUE(h.logged("write score.txt"));
  EXPECT_EQ(fixture::readText(user).substr(0, 6), "12345,");
  EXPECT_EQ(fixture::readText(data + "/score.txt"), before);

  h.g.scoreUnsaved = "no folder for the high scores";
  kiroku(h.g);
  EXPECT_TRUE(h.logged("msgbox VELKARON|ハイスコアを保存できませんでした。 (The high scores could not be saved: no folder for the high scores)"));
}

// A damaged table of the player's own (installed layout) is set aside beside it, the game starts
// again from the installed table and says where both are; the save at the end makes the player's
// table anew. A second damaged table the same day takes the next free name.
TEST(TablePlace, ADamagedTableOfThePlayersIsSetAsideAndTheInstalledOneRead) {
  const std::string data = fixture::makeDataDir("tabledamaged");
  const std::string installed = data + "/score.txt";
  const std::string dir = fixture::makeTempDir("tabledamageduser");
  const std::string user = dir + "/score.txt";
  const struct Case {
    const char* what;
    std::string table, problem;
  } cases[] = {
      {"a value that is not a number", "1000,1,2,x,4\r\n", "holds a value that is not a number"},
      {"fewer than ten entries", "1000,1,2,3,4,5,6,7,8,9,10\r\n", "holds fewer than ten complete entries"},
  };
  std::vector<std::string> asides;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::writeText(user, c.table);
    fixture::HeadlessGame h(data, false);
    h.g.scoreFile = user;
    h.g.scoreDefault = installed;
    readScoreFile(h.g);  // no end of the program
    EXPECT_EQ(h.g.rankscore[0], 10000) << "the installed table's first score";
    EXPECT_FALSE(fs::exists(user));
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir)) found.push_back(e.path().string());
    ASSERT_EQ(found.size(), asides.size() + 1);
    std::string aside;
    for (const std::string& f : found)
      if (std::find(asides.begin(), asides.end(), f) == asides.end()) aside = f;
    EXPECT_EQ(aside.rfind(user + ".damaged-", 0), 0u) << aside;
    EXPECT_EQ(fixture::readText(aside), c.table) << "kept as it was";
    asides.push_back(aside);
    ASSERT_EQ(h.platform.events.size(), 1u);
    const std::string& box = h.platform.events[0];
    EXPECT_EQ(box.rfind("msgbox VELKARON|", 0), 0u) << box;
    for (const std::string& words : {user + " " + c.problem, "kept as " + aside, "installed table " + installed})
      EXPECT_NE(box.find(words), std::string::npos) << words << "\n" << box;
    kiroku(h.g);
    EXPECT_EQ(fixture::readText(user).substr(0, 6), "10000,");
  }
  EXPECT_EQ(asides[1], asides[0] + "-2");
}

// A damaged table that cannot be set aside (every name of the day taken) is never written over:
// the game starts from the installed table and its save at the end says why it saves nothing.
TEST(TablePlace, ADamagedTableThatCannotBeSetAsideIsLeftAsItIs) {
  const std::string data = fixture::makeDataDir("tablestuck");
  const std::string user = fixture::makeTempDir("tablestuckuser") + "/score.txt";
  fixture::writeText(user, "damaged\r\n");
  std::string first;
  ASSERT_EQ(setAsideDamaged(user, first), "");
  fixture::writeText(user, "damaged\r\n");
  for (int n = 2; n <= 99; ++n) fixture::writeText(first + "-" + std::to_string(n), "");
  fixture::HeadlessGame h(data, false);
  h.g.scoreFile = user;
  h.g.scoreDefault = data + "/score.txt";
  readScoreFile(h.g);
  EXPECT_EQ(h.g.rankscore[0], 10000);
  ASSERT_EQ(h.platform.events.size(), 1u);
  EXPECT_NE(h.platform.events[0].find("could not be set aside"), std::string::npos) << h.platform.events[0];
  kiroku(h.g);
  EXPECT_EQ(fixture::readText(user), "damaged\r\n");
  EXPECT_NE(h.platform.events.back().find("could not be saved: the damaged table " + user), std::string::npos)
      << h.platform.events.back();
}

// The portable layout keeps its one table: a damaged one ends the program with a message naming
// the file where the player finds it.
TEST(TablePlace, ADamagedPortableTableEndsTheProgramNamingTheFile) {
  const std::string data = fixture::makeDataDir("tableportable");
  fixture::writeText(data + "/score.txt", "1000,1,2,x\r\n");
  fixture::HeadlessGame h(data, false);
  int status = 0;
  try {
    readScoreFile(h.g);
  } catch (const ProgramEnd& e) {
    status = e.status;
  }
  EXPECT_EQ(status, 1);
  ASSERT_EQ(h.platform.events.size(), 2u);
  EXPECT_NE(h.platform.events[0].find("score.txt holds a value that is not a number; file: " + data + "/score.txt"),
            std::string::npos)
      << h.platform.events[0];
  EXPECT_EQ(h.platform.events[1], "exit");
  EXPECT_EQ(fixture::readText(data + "/score.txt"), "1000,1,2,x\r\n");
}
