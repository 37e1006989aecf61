// Replays: a run of the game recorded as its start-up seed, the high-score table it started
// with and every input in the frame it arrived, with digests of the game record at regular
// frames, so that a playback can tell whether it plays the same game and where it parted.
//
// The file is plain text, one item a line (the format is described in the README):
//
//   VELKARON replay 1
//   game 1.0.0
//   data 0f1e2d3c4b5a6978
//   seed 1765632000
//   rank 0 10000 7 8 27 27 27 27 27 27 27 27          (ten lines: entry, score, ten letters)
//   0 down space
//   50 digest 89ab01cd23ef4567
//   120 up space
//   end 3120 exit 0 digest 0123456789abcdef
//   check 76543210fedcba98
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "replay/digest.h"
#include "shell/hooks.h"

namespace velkaron {

struct Game;
class GameRun;

namespace replay {

constexpr int kFormat = 1;        // the version of the file format this game reads and writes
constexpr long kDigestEvery = 50; // a digest of the record every this many frames
const char* gameVersion();

// One line of the body: an input in frame `frame`, or the digest of the record in that frame.
struct Entry {
  enum class Kind { KeyDown, KeyUp, Button, Click, Close, CloseInfo, Pause, FocusLost, Digest };
  long long frame = 0;
  Kind kind = Kind::KeyDown;
  int key = 0;          // KeyDown/KeyUp: one of the game's keys (platform/keys.h)
  int window = 1;       // Button: 1 the game window's Command1, 2 the info window's buttons
  int button = 1;       // Button: 1..5 (Command1..Command5)
  int x = 0, y = 0;     // Click: page position in the info window
  uint64_t digest = 0;  // Digest
};

struct Recording {
  std::string game;        // the game's version that recorded it (for the reader; not checked)
  uint64_t data = 0;       // digest of the data that decides play (dataDigest)
  uint64_t seed = 0;       // the random seed start-up used
  double rankscore[10] = {};
  int32_t rankname[10][10] = {};  // [p][r]: letter p of entry r
  std::vector<Entry> entries;
  long long end = 0;       // the number of frames
  bool exited = false;     // the program ended (else the recording stopped with it running)
  int status = 0;          // the exit status when it ended
  uint64_t endDigest = 0;  // digest of the record at the end
};

// The text of a recording, with its closing check line.
std::string toText(const Recording& r);
// Reads a recording; false with a message saying what is wrong (not a replay, a newer format,
// damaged, truncated...). Never throws.
bool fromText(const std::string& text, Recording& r, std::string& error);
bool readFile(const std::string& path, Recording& r, std::string& error);
bool writeFile(const std::string& path, const Recording& r, std::string& error);

// Records a run: install with game.replay = &recorder before start-up.
class Recorder : public ReplayHooks {
 public:
  uint64_t startSeed(uint64_t clockSeed) override;
  bool loadTable(Game& g) override;
  bool writeTable() override { return true; }
  void beginEvents(Game& g) override;
  bool nextEvent(Game& g, InputEvent& ev) override;

  // Notes an input delivered in the current frame (the simulator's, which it delivers itself).
  void note(const InputEvent& ev);
  // The recording so far, closed at the end: the program ended with `status`, or stopped.
  const Recording& finish(Game& g, bool exited, int status);
  long long frame() const { return frame_; }

 private:
  Recording rec_;
  long long frame_ = 0;
};

// Plays a recording back: install with game.replay = &player, then play().
class Player : public ReplayHooks {
 public:
  explicit Player(const Recording& r) : rec_(r) {}
  uint64_t startSeed(uint64_t clockSeed) override;
  bool loadTable(Game& g) override;
  bool writeTable() override { return false; }
  void beginEvents(Game& g) override;
  bool nextEvent(Game& g, InputEvent& ev) override;
  void started(Game& g) override;
  bool ownFrame(Game& g, uint32_t& start) override;
  bool finished(Game& g) override;

  // An empty message when the data folder holds the data the recording was made with.
  std::string checkData(const std::string& dataDir) const;

  struct Outcome {
    enum class Kind { Verified, Diverged, Stopped } kind = Kind::Verified;
    long long frame = 0;  // Verified: the frames played; Diverged: where; Stopped: where
    std::string message;  // "replay verified 3120 frames", "replay diverged at frame 150", ...
    int status = 0;       // 0 verified, 3 diverged, 1 stopped by the viewer
  };
  // Start-up and the frame loop until the recording's end, on the desktop's driver (the game
  // runs on g.platform).
  Outcome play(Game& g);
  // How a run of the playback on any driver came out, once it is over.
  Outcome outcome(Game& g, const GameRun& run);
  long long frame() const { return frame_; }

 private:
  [[noreturn]] void diverge(Game& g, long long frame);
  Outcome conclude(Game& g, bool ended, int status);

  Recording rec_;
  size_t next_ = 0;          // the next entry to deliver or compare
  long long frame_ = 0;
  long long diverged_ = -1;  // the frame of the first difference
  bool viewerClosed_ = false;
  bool viewerPaused_ = false;  // the viewer pressed P: the playback holds
  bool viewerHolds_ = false;   // the frames of the viewer's hold have begun
  bool viewerResumes_ = false; // the viewer pressed P again: the next frame plays on
  bool pausedBeforeViewer_ = false;  // a pause of the recording's own, to go on after the hold
  bool done_ = false;        // played to the end: the game's own input from here on
};

}  // namespace replay
}  // namespace velkaron
