// The table writer in every kind of folder: a writable folder, a read-only folder with a
// writable file, a read-only file, a shared file of another owner, a link; and a write ended at
// each of its steps. The writes run in a child process as a user without root rights (nobody,
// when the suite runs as root), since root may write where a player may not.
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/valuefile.h"
#include "support/fixture.h"

using namespace velkaron;
namespace fs = std::filesystem;

namespace {

struct Player {
  uid_t uid;
  gid_t gid;
};

// The user the writes run as: ourselves, or nobody when we are root.
Player player() {
  if (::geteuid() != 0) return {::geteuid(), ::getegid()};
  if (const passwd* pw = ::getpwnam("nobody")) return {pw->pw_uid, pw->pw_gid};
  return {65534, 65534};
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const std::vector<std::vector<double>> kNew = {{20000, 1, 2, 3}, {500, 4, 5, 6}};
const char* const kNewText = "20000,1,2,3\r\n500,4,5,6\r\n";
const char* const kOldText = "10000,7,7,7\r\n9000,8,8,8\r\n8000,9,9,9\r\n";

// Runs `body` in a child process as the player; returns what the child wrote to its pipe.
template <typename Body>
std::string asPlayer(Body body, int* status = nullptr) {
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    const Player p = player();
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(p.gid) != 0 || ::setuid(p.uid) != 0)) ::_exit(99);
    const std::string out = body(fds[1]);
    if (::write(fds[1], out.data(), out.size()) < 0) ::_exit(98);
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string out;
  char buf[512];
  ssize_t n;
  while ((n = ::read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  ::close(fds[0]);
  int st = 0;
  ::waitpid(pid, &st, 0);
  if (status) *status = st;
  else EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << "child status " << st;
  return out;
}

enum class File { None, Own, OwnReadOnly, OtherGroupWritable, OtherReadOnly };

struct Layout {
  std::string folder, table;
};

// A folder of the player's with (or without) a table, then the folder made read-only if asked.
Layout makeLayout(const std::string& tag, File file, bool folderWritable, mode_t mode, bool viaLink) {
  const std::string base = fixture::makeTempDir(tag);
  ::chmod(base.c_str(), 0755);
  const Player p = player();
  Layout l{base + "/tables", base + "/tables/score.txt"};
  fs::create_directory(l.folder);
  if (file != File::None) {
    fixture::writeText(l.table, kOldText);
    const bool other = file == File::OtherGroupWritable || file == File::OtherReadOnly;
    // Another owner: root's file in the player's group (only root can give a file away).
    if (::chown(l.table.c_str(), other ? 0 : p.uid, p.gid) != 0 && ::geteuid() == 0) ADD_FAILURE();
    ::chmod(l.table.c_str(), mode);
  }
  std::string link;
  if (viaLink) {  // the player's table is a link into another folder of theirs
    fs::create_directory(base + "/elsewhere");
    fs::rename(l.table, base + "/elsewhere/score.txt");
    fs::create_symlink(base + "/elsewhere/score.txt", l.table);
    if (::lchown(l.table.c_str(), p.uid, p.gid) != 0 && ::geteuid() == 0) ADD_FAILURE();
    if (::chown((base + "/elsewhere").c_str(), p.uid, p.gid) != 0 && ::geteuid() == 0) ADD_FAILURE();
  }
  if (::chown(l.folder.c_str(), p.uid, p.gid) != 0 && ::geteuid() == 0) ADD_FAILURE();
  ::chmod(l.folder.c_str(), folderWritable ? 0755 : 0555);
  return l;
}

}  // namespace

TEST(TableWrite, EveryKindOfFolder) {
  enum class Ends { Written, Refused };
  const struct Case {
    const char* what;
    File file;
    mode_t mode;
    bool folderWritable;
    bool viaLink;
    Ends ends;
  } cases[] = {
      {"a new table in a writable folder", File::None, 0, true, false, Ends::Written},
      {"a table in a writable folder", File::Own, 0640, true, false, Ends::Written},
      {"a table in a read-only folder is rewritten in place", File::Own, 0644, false, false, Ends::Written},
      {"a read-only table in a writable folder", File::OwnReadOnly, 0444, true, false, Ends::Refused},
      {"a read-only table in a read-only folder", File::OwnReadOnly, 0444, false, false, Ends::Refused},
      {"no table in a read-only folder", File::None, 0, false, false, Ends::Refused},
      {"a shared table of another owner, writable by the group", File::OtherGroupWritable, 0664, true, false, Ends::Written},
      {"a shared table of another owner, read-only", File::OtherReadOnly, 0644, true, false, Ends::Refused},
      {"a link to the table in another folder", File::Own, 0600, true, true, Ends::Written},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if ((c.file == File::OtherGroupWritable || c.file == File::OtherReadOnly) && ::geteuid() != 0) continue;
    const Layout l = makeLayout("write", c.file, c.folderWritable, c.mode, c.viaLink);
    const std::string real = c.viaLink ? fs::read_symlink(l.table).string() : l.table;
    struct stat before {};
    const bool existed = ::stat(real.c_str(), &before) == 0;

    const std::string why = asPlayer([&](int) { return writeNumberLines(l.table, kNew); });

    if (c.ends == Ends::Written) {
      EXPECT_EQ(why, "");
      EXPECT_EQ(readAll(real), kNewText);
    } else {
      EXPECT_NE(why, "");
      if (existed) {
        EXPECT_EQ(readAll(real), kOldText);
      } else {
        EXPECT_FALSE(fs::exists(l.table));
      }
    }
    struct stat after {};
    if (existed || c.ends == Ends::Written) {
      ASSERT_EQ(::stat(real.c_str(), &after), 0) << "the table is gone";
    }
    if (existed) {  // a save never changes who owns the table or who may write it
      EXPECT_EQ(after.st_uid, before.st_uid);
      EXPECT_EQ(after.st_gid, before.st_gid);
      EXPECT_EQ(after.st_mode, before.st_mode);
    } else if (c.ends == Ends::Written) {
      EXPECT_EQ(after.st_uid, player().uid);
    }
    if (!c.folderWritable && existed) {
      EXPECT_EQ(after.st_ino, before.st_ino);  // rewritten in place
    }
    if (c.viaLink) {
      EXPECT_TRUE(fs::is_symlink(l.table));
    }
    EXPECT_FALSE(fs::exists(real + ".tmp"));  // no temporary file left behind
    ::chmod(l.folder.c_str(), 0755);
  }
}

// A write ended at each of its steps (as by a crash or a kill) leaves a table that reads as the
// old one or as the new one, never a mixture and never nothing.
static const char* stopAt = nullptr;
static void stopHere(const char* step) {
  if (std::strcmp(step, stopAt) == 0) ::_exit(7);
}

// Runs `write` as the player and ends it at its step `step`.
template <typename Write>
void endedAt(const char* step, Write write) {
  int status = 0;
  asPlayer(
      [&](int) {
        stopAt = step;
        setWriteStepHook(stopHere);
        write();
        return std::string();
      },
      &status);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << "the write never reached this step";
}

TEST(TableWrite, EndedAtEveryStep) {
  const struct Case {
    const char* step;
    bool folderWritable;
    bool newTable;  // the table reads as the new one afterwards
  } cases[] = {
      {"temp open", true, false},       {"temp written", true, false},       {"temp synced", true, false},
      {"renamed", true, true},          {"folder synced", true, true},       {"in-place open", false, false},
      {"in-place written", false, true}, {"in-place synced", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const Layout l = makeLayout("kill", File::Own, c.folderWritable, 0644, false);
    ASSERT_NO_FATAL_FAILURE(endedAt(c.step, [&] { writeNumberLines(l.table, kNew); }));
    // The game reads the first values of the table; what follows them is never read.
    ValueReader in;
    ASSERT_TRUE(ValueReader::fromFile(l.table, in));
    std::vector<double> values;
    double v = 0;
    for (int k = 0; k < 8 && in.nextNumber(v); ++k) values.push_back(v);
    const std::vector<double> oldValues{10000, 7, 7, 7, 9000, 8, 8, 8}, newValues{20000, 1, 2, 3, 500, 4, 5, 6};
    EXPECT_EQ(values, c.newTable ? newValues : oldValues);
    ::chmod(l.folder.c_str(), 0755);
  }
}

// The first copy of the player's table: ended at each of its steps it leaves no table or the
// whole one, and a table that is there already is never replaced.
TEST(TableWrite, TheFirstCopyIsWholeOrAbsentAndNeverReplaces) {
  const struct Case {
    const char* step;
    bool there;  // the copy is in place afterwards
  } cases[] = {
      {"temp open", false}, {"temp written", false}, {"temp synced", false}, {"linked", true}, {"folder synced", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const Layout l = makeLayout("first", File::None, true, 0, false);
    ASSERT_NO_FATAL_FAILURE(endedAt(c.step, [&] { writeNewDurably(l.table, kNewText); }));
    if (c.there) EXPECT_EQ(readAll(l.table), kNewText);
    else EXPECT_FALSE(fs::exists(l.table));
  }
  const Layout l = makeLayout("first-there", File::Own, true, 0644, false);
  EXPECT_EQ(asPlayer([&](int) { return writeNewDurably(l.table, kNewText); }), "");
  EXPECT_EQ(readAll(l.table), kOldText);
  EXPECT_FALSE(fs::exists(l.table + ".tmp"));
}
