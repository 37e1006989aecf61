// Two simulators over one data folder, as two games a player started over one table: each
// reads the table at its start and writes it at its end; neither loses the other's new entry.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "frontend/scoretable.h"
#include "platform/paths.h"
#include "platform/valuefile.h"
#include "support/fixture.h"

using namespace velkaron;

namespace {

// velkaron-sim over `dataDir`, its script fed through a pipe as the test goes.
class SimProcess {
 public:
  explicit SimProcess(const std::string& dataDir) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[1]);
      ::close(out[0]);
      const std::string sim = std::string(VELKARON_GAME_DIR) + "/velkaron-sim";
      ::execl(sim.c_str(), "velkaron-sim", "--data", dataDir.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    in_ = in[1];
    out_ = out[0];
  }
  ~SimProcess() { finish(); }
  SimProcess(const SimProcess&) = delete;
  SimProcess& operator=(const SimProcess&) = delete;

  void say(const std::string& lines) {
    for (size_t done = 0; done < lines.size();) {
      const ssize_t n = ::write(in_, lines.data() + done, lines.size() - done);
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }
  // The output up to and with `marker`.
  std::string readUntil(const std::string& marker) {
    char c;
    while (output_.find(marker) == std::string::npos && ::read(out_, &c, 1) == 1) output_ += c;
    return output_;
  }
  // Ends the script and waits for the program: its exit status.
  int finish() {
    if (pid_ <= 0) return -1;
    ::close(in_);
    char buf[4096];
    ssize_t n;
    while ((n = ::read(out_, buf, sizeof buf)) > 0) output_.append(buf, static_cast<size_t>(n));
    ::close(out_);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  const std::string& output() const { return output_; }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string output_;
};

// The game over with `score`: the closing banner's last row, then the name entry, where one
// letter (code `letter`) is taken and END ends the name; back on the title.
std::string enterScore(int score, int letter) {
  std::string s = "set mode 2\nset menutime 10\nset menusel 448\nset rankscore(10) " + std::to_string(score) +
                  "\nframes 1\nprint mode\n";
  for (int k = 0; k < letter; ++k) s += "down right\nframes 1\nup right\nframes 1\n";
  s += "down space\nframes 1\nup space\nframes 1\n";
  for (int k = 0; k <= letter; ++k) s += "down left\nframes 1\nup left\nframes 1\n";  // to END (29)
  s += "down space\nframes 1\nup space\nframes 1\nprint mode\n";
  return s;
}

ScoreTable readTableAt(const std::string& path) {
  ScoreTable t;
  ValueReader in;
  EXPECT_TRUE(ValueReader::fromFile(path, in));
  EXPECT_EQ(readEntries(in, t), TableRead::Good);
  return t;
}

}  // namespace

TEST(TwoGames, BothNewEntriesAreKeptInTheTable) {
  const std::string dir = fixture::makeDataDir("twogames");
  fixture::RemoveAtEnd removeDir(dir);
  // B starts and has read the table.
  SimProcess b(dir);
  b.say("print rankscore(0)\n");
  ASSERT_NE(b.readUntil("rankscore(0)=10000\n").find("rankscore(0)=10000\n"), std::string::npos) << b.output();
  // A starts, enters 60000 and leaves, writing the table.
  {
    SimProcess a(dir);
    a.say(enterScore(60000, 4) + "close\nevents\n");
    EXPECT_EQ(a.finish(), 0) << a.output();
    EXPECT_NE(a.output().find("mode=3\n"), std::string::npos) << a.output();
    EXPECT_NE(a.output().find("write score.txt\n"), std::string::npos) << a.output();
  }
  ASSERT_EQ(readTableAt(hostPath(dir, "score.txt"))[0].score, 60000);
  // B enters 50000 and leaves.
  b.say(enterScore(50000, 5) + "close\nevents\n");
  EXPECT_EQ(b.finish(), 0) << b.output();
  EXPECT_NE(b.output().find("mode=3\nmode=0\n"), std::string::npos) << b.output();
  const ScoreTable t = readTableAt(hostPath(dir, "score.txt"));
  EXPECT_EQ(t[0].score, 60000);
  EXPECT_EQ(t[0].name[0], 4);
  EXPECT_EQ(t[1].score, 50000);
  EXPECT_EQ(t[1].name[0], 5);
  for (int r = 2; r < 10; ++r) EXPECT_EQ(t[r].score, 10000 - 1000 * (r - 2)) << r;
}
