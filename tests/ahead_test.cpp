// A host whose files arrive while the game runs: each golden game plays to its verification from
// a data folder that starts without the stages' sheets, the last boss's pictures and the tracks'
// renderings, when every file the next frame may open (filesAhead) is put in just before that
// frame and nothing else is; every track the game opens has its rendering by then; and the
// files are asked for no earlier than the stage that needs them is reached.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/headless.h"
#include "platform/paths.h"
#include "replay/replay.h"
#include "shell/ahead.h"
#include "shell/run.h"
#include "shell/shell.h"
#include "support/fixture.h"
#include "support/golden.h"

using namespace velkaron;
namespace fs = std::filesystem;

namespace {

// What a web page fetches after the title: everything of stage1..stage6 and boss, and the
// renderings of the tracks.
bool arrivesLater(const fs::path& rel) {
  const std::string top = rel.begin()->string();
  if (top == "boss" || (top.size() == 6 && top.compare(0, 5, "stage") == 0)) return true;
  return top == "midi" && rel.extension() == ".ogg";
}

// The game's data linked into a fresh folder, without the files that arrive later.
std::string startUpData(const std::string& from) {
  const std::string dir = fixture::makeTempDir("ahead");
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path rel = fs::relative(entry.path(), from);
    if (entry.is_directory()) continue;
    if (arrivesLater(rel)) continue;
    fs::create_directories((fs::path(dir) / rel).parent_path());
    std::error_code ec;
    fs::create_hard_link(entry.path(), fs::path(dir) / rel, ec);
    if (ec) fs::copy_file(entry.path(), fs::path(dir) / rel);
  }
  return dir;
}

// A file of the game arrives: linked in from the full data folder (a track with its rendering).
void arrive(const std::string& from, const std::string& to, const std::string& gamePath) {
  std::vector<std::string> paths{gamePath};
  if (fs::path(hostPath(from, gamePath)).extension() == ".mid")
    paths.push_back(fs::path(gamePath).replace_extension(".ogg").string());
  for (const std::string& p : paths) {
    const fs::path src = hostPath(from, p), dst = hostPath(to, p);
    if (fs::exists(dst)) continue;
    fs::create_directories(dst.parent_path());
    std::error_code ec;
    fs::create_hard_link(src, dst, ec);
    if (ec) fs::copy_file(src, dst);
  }
}

// A group of files by its folder or track: "stage2", "boss", "music2" (from midi\music2.mid).
std::string groupOf(const std::string& gamePath) {
  const size_t slash = gamePath.find('\\');
  std::string g = gamePath.substr(0, slash);
  if (g == "midi") g = fs::path(gamePath.substr(slash + 1)).stem().string();
  return g;
}

}  // namespace

class FilesAhead : public ::testing::TestWithParam<const char*> {};

TEST_P(FilesAhead, AGameVerifiesWithEachFileArrivingJustBeforeTheFrameThatMayOpenIt) {
  const std::string full = fixture::realDataDir();
  const std::string data = startUpData(full);
  fixture::RemoveAtEnd cleanup(data);
  const replay::Recording rec = fixture::goldenRecording(GetParam());
  HeadlessPlatform p;
  replay::Player player(rec);
  Game g;
  g.platform = &p;
  g.dataDir = data;
  g.replay = &player;
  OncePerFrame driver(g);
  std::set<std::string> arrived;                 // game paths put in so far
  std::map<std::string, double> firstAskedInStage;  // group -> the stage the game was in
  size_t eventsSeen = 0;
  for (long call = 0; call < 1000000; ++call) {
    if (!driver.due(p.clock)) p.clock = driver.nextDue();
    std::string missing;
    const std::vector<std::string> ahead = filesAhead(g);
    bool allIn = true;
    for (const std::string& f : ahead) allIn &= arrived.count(f) > 0;
    ASSERT_EQ(filesArrived(g, missing), allIn) << "frame " << player.frame() << ": " << missing;
    for (const std::string& f : ahead) {
      firstAskedInStage.emplace(groupOf(f), g.stage);
      arrive(full, data, f);
      arrived.insert(f);
    }
    ASSERT_TRUE(filesArrived(g, missing)) << missing;
    const bool goesOn = driver.frame();
    for (; eventsSeen < p.events.size(); ++eventsSeen) {
      const std::string& e = p.events[eventsSeen];
      if (e.rfind("music open ", 0) == 0) {
        EXPECT_EQ(arrived.count(e.substr(11)), 1u) << "frame " << player.frame() << ": " << e << " had not arrived";
      }
    }
    if (!goesOn) break;
  }
  const replay::Player::Outcome o = player.outcome(g, driver.run());
  EXPECT_EQ(o.kind, replay::Player::Outcome::Kind::Verified) << o.message;
  if (o.kind != replay::Player::Outcome::Kind::Verified)
    for (size_t k = p.events.size() > 12 ? p.events.size() - 12 : 0; k < p.events.size(); ++k) ADD_FAILURE() << p.events[k];
  // Each stage's files are asked for once the stage before it is reached (the first on the
  // title), and its track while it is under way.
  ASSERT_TRUE(firstAskedInStage.count("stage1"));
  for (const auto& [group, stage] : firstAskedInStage) {
    SCOPED_TRACE(group);
    const bool numbered = group.size() == 6 && std::isdigit(static_cast<unsigned char>(group[5]));
    if (numbered && group.compare(0, 5, "stage") == 0) EXPECT_EQ(stage, group[5] - '0' - 1);
    if (numbered && group.compare(0, 5, "music") == 0) EXPECT_EQ(stage, group[5] - '0');
    if (group == "boss" || group == "musicbb" || group == "ending") EXPECT_GE(stage, 6);
  }
  if (std::string(GetParam()) == "whole-game") {
    for (const char* group : {"stage6", "boss", "music6", "musicb", "musicbb", "ending", "musice"})
      EXPECT_TRUE(firstAskedInStage.count(group)) << group;
  }
}

INSTANTIATE_TEST_SUITE_P(Games, FilesAhead, ::testing::ValuesIn(fixture::kGoldenReplays), fixture::goldenTestName);

// Without the hold the frame that starts the game would end it: the first stage's sheets are
// missing, and the title's START names them before that frame runs.
TEST(FilesAheadOnTheTitle, TheFrameThatStartsAGameNamesTheFirstStageAndFailsWithoutIt) {
  const std::string data = startUpData(fixture::realDataDir());
  fixture::RemoveAtEnd cleanup(data);
  fixture::HeadlessGame h(data);
  ASSERT_EQ(h.g.mode, Mode::Title);
  std::string missing;
  EXPECT_TRUE(filesAhead(h.g).empty());
  EXPECT_TRUE(filesArrived(h.g, missing));
  ASSERT_TRUE(h.frames(1));
  h.g.fire = 1;  // Space on START
  EXPECT_FALSE(filesArrived(h.g, missing));
  EXPECT_EQ(missing, "stage1\\haikei.bmp");
  EXPECT_FALSE(h.frames(1));  // the program ends with the picture's message
  EXPECT_TRUE(h.logged("exit"));
}
