// Helpers of the play and render tests: a game started at stage 1 over the small data folder
// (with effect sounds, so played effects show in the event log), and a quiet world in which
// nothing but the ship, its missiles, the stripes and what a test puts there moves.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/paths.h"
#include "play/play.h"
#include "support/fixture.h"

namespace velkaron::playtest {

// A 16-bit mono WAV of a few samples.
inline void writeWav(const std::string& path) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { for (int k = 0; k < 4; ++k) out.put(static_cast<char>(v >> (8 * k))); };
  auto u16 = [&](uint16_t v) { for (int k = 0; k < 2; ++k) out.put(static_cast<char>(v >> (8 * k))); };
  const uint32_t samples = 16;
  out.write("RIFF", 4);
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  u32(44100);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  for (uint32_t k = 0; k < samples; ++k) u16(static_cast<uint16_t>(k * 500));
}

// A small data folder (the fixture's, with the ten effects added), removed again when the
// test is over.
struct DataDir {
  std::string dir;
  explicit DataDir(const std::string& tag) : dir(fixture::makeDataDir("play-" + tag)) {
    for (const char* w : {"crash1", "crash2", "crash3", "missile", "don", "get", "pdown", "warning", "crash4",
                          "crash5"})
      writeWav(hostPath(dir, std::string("wave\\") + w + ".wav"));
  }
  ~DataDir() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  DataDir(const DataDir&) = delete;
  DataDir& operator=(const DataDir&) = delete;
};

// The data folder shared by the tests of one run that do not change it.
inline const std::string& dataDir() {
  static const DataDir shared("shared");
  return shared.dir;
}

// A game on the headless backend, started and at the first frame of stage 1.
struct PlayGame {
  std::unique_ptr<fixture::HeadlessGame> h;
  Game* gp;
  explicit PlayGame(const std::string& dir = dataDir())
      : h(std::make_unique<fixture::HeadlessGame>(dir)), gp(&h->g) {
    gamestart(*gp);
    stagesakusei(*gp);
    h->platform.events.clear();
  }
  Game& g() { return *gp; }
  int count(const std::string& line) const { return h->countLogged(line); }
};

// No waves (a banner that never ends stops the squads' clocks), no ground objects (they launch
// only while the last boss fights, sbossmode 0), every object slot empty.
inline void quiet(Game& g) {
  g.bannermode = 1;
  g.bannertime = 1e9;
  g.sbossmode = 1;
  g.tekistate.fill(0);
}

}  // namespace velkaron::playtest
