// Two games over one high-score table (and one settings file) each keep what they wrote.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/settings.h"
#include "frontend/frontend.h"
#include "frontend/scoretable.h"
#include "platform/durable.h"
#include "platform/valuefile.h"
#include "support/fixture.h"

using namespace velkaron;

namespace {

ScoreEntry entry(double score, int32_t letter) {
  ScoreEntry e;
  e.score = score;
  e.name.fill(27);
  e.name[0] = letter;
  return e;
}

// Scores 10000, 9000, ..., 1000 named by letters 0..9.
ScoreTable startTable() {
  ScoreTable t;
  for (int r = 0; r < 10; ++r) t[r] = entry(10000 - 1000 * r, r);
  return t;
}

std::string describe(const ScoreTable& t) {
  std::string s;
  for (const ScoreEntry& e : t) s += formatNumber(e.score) + ":" + std::to_string(e.name[0]) + " ";
  return s;
}

ScoreTable with(ScoreTable t, std::initializer_list<ScoreEntry> added) {
  for (const ScoreEntry& e : added) placeEntry(t, e);
  return t;
}

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

TEST(ScoreTable, ANewScoreGoesBelowHigherAndAboveEqualScores) {
  const struct { double score; const char* table; } cases[] = {
      {12000, "12000:20 10000:0 9000:1 8000:2 7000:3 6000:4 5000:5 4000:6 3000:7 2000:8 "},
      {7000, "10000:0 9000:1 8000:2 7000:20 7000:3 6000:4 5000:5 4000:6 3000:7 2000:8 "},
      {1500, "10000:0 9000:1 8000:2 7000:3 6000:4 5000:5 4000:6 3000:7 2000:8 1500:20 "},
      {1000, "10000:0 9000:1 8000:2 7000:3 6000:4 5000:5 4000:6 3000:7 2000:8 1000:20 "},
      {500, "10000:0 9000:1 8000:2 7000:3 6000:4 5000:5 4000:6 3000:7 2000:8 1000:9 "},
  };
  for (const auto& c : cases) EXPECT_EQ(describe(with(startTable(), {entry(c.score, 20)})), c.table) << c.score;
}

TEST(ScoreTable, AWriteKeepsWhatAnotherGameWroteMeanwhile) {
  const ScoreTable base = startTable();
  const struct {
    const char* what;
    ScoreTable ours, now;
    const char* merged;
  } cases[] = {
      {"no other game: ours as it stands", with(base, {entry(50000, 20)}), base,
       "50000:20 10000:0 9000:1 8000:2 7000:3 6000:4 5000:5 4000:6 3000:7 2000:8 "},
      {"the other's higher entry stays above ours", with(base, {entry(50000, 20)}), with(base, {entry(60000, 21)}),
       "60000:21 50000:20 10000:0 9000:1 8000:2 7000:3 6000:4 5000:5 4000:6 3000:7 "},
      {"the other's lower entry stays below ours", with(base, {entry(60000, 20)}), with(base, {entry(50000, 21)}),
       "60000:20 50000:21 10000:0 9000:1 8000:2 7000:3 6000:4 5000:5 4000:6 3000:7 "},
      {"a tie: ours, written later, above", with(base, {entry(8000, 20)}), with(base, {entry(8000, 21)}),
       "10000:0 9000:1 8000:20 8000:21 8000:2 7000:3 6000:4 5000:5 4000:6 3000:7 "},
      {"nothing new of ours: the file as it is", base, with(base, {entry(3500, 21)}),
       "10000:0 9000:1 8000:2 7000:3 6000:4 5000:5 4000:6 3500:21 3000:7 2000:8 "},
      {"two of ours with one score keep their order", with(base, {entry(4000, 20), entry(4000, 22)}),
       with(base, {entry(9500, 21)}),
       "10000:0 9500:21 9000:1 8000:2 7000:3 6000:4 5000:5 4000:22 4000:20 4000:6 "},
      {"ours fell off the other's longer table", with(base, {entry(1500, 20)}),
       with(base, {entry(60000, 21), entry(50000, 23)}),
       "60000:21 50000:23 10000:0 9000:1 8000:2 7000:3 6000:4 5000:5 4000:6 3000:7 "},
      {"an entry of ours alike to one of base is still ours", with(base, {entry(5000, 5)}),
       with(base, {entry(9500, 21)}),
       "10000:0 9500:21 9000:1 8000:2 7000:3 6000:4 5000:5 5000:5 4000:6 3000:7 "},
  };
  for (const auto& c : cases) EXPECT_EQ(describe(mergeTables(base, c.ours, c.now)), c.merged) << c.what;
}

// A page writes its table at every letter of a name entry: the entry written with its first
// letter is the same entry when its later letters come, not a second one.
TEST(ScoreTable, ANameEntrysLaterLettersReplaceItsEarlierOnes) {
  const ScoreTable firstLetter = with(startTable(), {entry(50000, 27)});
  ScoreTable moreLetters = firstLetter;
  moreLetters[0].name[0] = 20;
  const ScoreTable other = with(firstLetter, {entry(60000, 21)});  // another page wrote meanwhile
  const ScoreTable written = mergeTables(firstLetter, moreLetters, other);
  EXPECT_EQ(describe(written), "60000:21 50000:20 10000:0 9000:1 8000:2 7000:3 6000:4 5000:5 4000:6 3000:7 ");
  EXPECT_EQ(written[1].name[1], 27);
  // The page reads the table back into its ranking, and the entry goes on.
  const ScoreTable read = mergeTables(moreLetters, moreLetters, written);
  EXPECT_EQ(read, written);
  ScoreTable done = read;
  done[1].name[1] = 22;
  EXPECT_EQ(mergeTables(read, done, written), done);
}

TEST(ScoreTable, ATableReadsBackAsItsTextWasWritten) {
  ScoreTable t = with(startTable(), {entry(1234567.5, 3)});
  const std::string text = tableText(t);
  EXPECT_EQ(text.substr(0, 36), "1234567.5,3,27,27,27,27,27,27,27,27,");
  ScoreTable back;
  ValueReader in(text);
  EXPECT_EQ(readEntries(in, back), TableRead::Good);
  EXPECT_EQ(describe(back), describe(t));
  EXPECT_EQ(tableText(back), text);
}

// Several processes each add one to a number in a file, many times over: with the update under
// its lock no addition is lost, though every write replaces the file the others wait on.
TEST(DurableUpdate, ProcessesUpdatingOneFileLoseNoUpdate) {
  const std::string dir = fixture::makeTempDir("update");
  const std::string path = dir + "/count.txt";
  fixture::writeText(path, "0");
  constexpr int kProcesses = 4, kUpdates = 40;
  std::vector<pid_t> children;
  for (int k = 0; k < kProcesses; ++k) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int u = 0; u < kUpdates; ++u) {
        const std::string why = updateDurably(path, [](const std::string* now) {
          const long n = now ? std::stol(*now) : -1000000;
          ::usleep(200);  // the reading and the writing a while apart
          return std::to_string(n + 1);
        });
        if (!why.empty()) ::_exit(1);
      }
      ::_exit(0);
    }
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(readText(path), std::to_string(kProcesses * kUpdates));
  fixture::removeFolder(dir);
}

TEST(DurableUpdate, AMissingFileIsMadeAndTheFileIsHandedAsItIs) {
  const std::string dir = fixture::makeTempDir("update");
  const std::string path = dir + "/new.txt";
  std::vector<std::string> seen;
  auto add = [&](const std::string* now) {
    seen.push_back(now ? *now : "(none)");
    return (now ? *now : std::string()) + "x";
  };
  EXPECT_EQ(updateDurably(path, add), "");
  EXPECT_EQ(updateDurably(path, add), "");
  EXPECT_EQ(seen, (std::vector<std::string>{"(none)", "x"}));
  EXPECT_EQ(readText(path), "xx");
  fixture::removeFolder(dir);
}

TEST(SettingsMerge, OnlyWhatThisGameChangedGoesOverTheFile) {
  WindowSettings base;
  base.scale = 2;
  base.musicVolume = 70;
  WindowSettings ours = base;
  ours.smooth = true;  // this game: smooth scaling on
  WindowSettings now = base;
  now.scale = 3;  // the other game: resized, the effects quieter, keys of its own
  now.effectsVolume = 40;
  now.keys = {{"fire", "X"}};
  const WindowSettings m = mergeSettings(base, ours, now);
  EXPECT_EQ(m.scale, 3);
  EXPECT_TRUE(m.smooth);
  EXPECT_EQ(m.musicVolume, 70);
  EXPECT_EQ(m.effectsVolume, 40);
  EXPECT_EQ(m.keys, now.keys);
  // Both changed one setting: the later write wins it.
  ours.scale = 1;
  EXPECT_EQ(mergeSettings(base, ours, now).scale, 1);
}

TEST(SettingsMerge, TheFileWrittenKeepsAnotherGamesChange) {
  const std::string dir = fixture::makeTempDir("settings");
  const std::string path = dir + "/velkaron/settings.ini";
  WindowSettings base;
  base.scale = 2;
  std::string error;
  ASSERT_TRUE(writeSettings(path, base, error)) << error;
  // Another game turned the music down meanwhile; this one goes fullscreen.
  WindowSettings other = base;
  other.musicVolume = 30;
  ASSERT_TRUE(writeSettings(path, other, error, &base)) << error;
  WindowSettings ours = base;
  ours.fullscreen = true;
  ASSERT_TRUE(writeSettings(path, ours, error, &base)) << error;
  WindowSettings read;
  std::string warning;
  ASSERT_EQ(readSettings(path, read, warning), SettingsFile::Read) << warning;
  EXPECT_TRUE(read.fullscreen);
  EXPECT_EQ(read.musicVolume, 30);
  EXPECT_EQ(read.scale, 2);
  // With no other game about, the file is this game's settings alone, as it always was written.
  WindowSettings alone = read;
  alone.smooth = true;
  ASSERT_TRUE(writeSettings(path, alone, error, &read)) << error;
  EXPECT_EQ(readText(path), formatSettings(alone));
  fixture::removeFolder(dir);
}

// A game that looks at the table again (a page shown again) takes in another game's entry and
// keeps its own; its next write keeps both.
TEST(ScoreTable, AGameReadingTheTableAgainTakesInAnotherGamesEntry) {
  const std::string dir = fixture::makeDataDir("reread");
  fixture::RemoveAtEnd removeDir(dir);
  fixture::HeadlessGame game(dir);
  EXPECT_FALSE(rereadScoreFile(game.g)) << "nothing changed yet";
  const ScoreTable base = game.g.scoreBase;
  setRanking(game.g, with(base, {entry(5500, 22)}));  // this game's own entry
  fixture::writeText(dir + "/score.txt", tableText(with(base, {entry(60000, 21)})));
  EXPECT_TRUE(rereadScoreFile(game.g));
  EXPECT_EQ(game.g.rankscore[0], 60000);
  EXPECT_EQ(game.g.rankname[0][0], 21);
  EXPECT_EQ(game.g.rankscore[6], 5500);
  EXPECT_EQ(game.g.rankname[0][6], 22);
  EXPECT_EQ(game.g.rankscore[9], 3000);
  kiroku(game.g);
  EXPECT_EQ(readText(dir + "/score.txt"), tableText(rankingOf(game.g)));
}
