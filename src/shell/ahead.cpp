#include "shell/ahead.h"

#include <cstdint>

#include "platform/paths.h"
#include "platform/readfile.h"
#include "platform/renderings.h"
#include "shell/game.h"
#include "shell/states.h"

namespace velkaron {

namespace {

// What starting stage k reads (play/gamestart.cpp: stagesakusei); stage 7 is the last boss's.
void addStage(std::vector<std::string>& out, int k) {
  if (k == 7) {
    for (const char* f : {"boss\\haikei.bmp", "boss\\teki.bmp", "boss\\tekiM.bmp"}) out.push_back(f);
    return;
  }
  if (k < 1 || k > 6) return;
  const std::string folder = "stage" + std::to_string(k) + "\\";
  for (const char* f : {"haikei.bmp", "chijo.bmp", "chijoM.bmp", "teki.bmp", "tekiM.bmp", "boss.bmp", "bossM.bmp",
                        "stage.txt"})
    out.push_back(folder + f);
}

void addTrack(std::vector<std::string>& out, const Game& g, int b) {
  if (b >= 0 && b <= 13 && !g.midifile[b].empty()) out.push_back(g.midifile[b]);
}

}  // namespace

std::vector<std::string> filesAhead(const Game& g) {
  std::vector<std::string> out;
  const int stage = static_cast<int>(g.stage);
  switch (static_cast<int>(g.mode)) {
    case Mode::Title:
      // Space on the menu page with the cursor on START starts a game at stage 1.
      if (g.menusel == 0 && g.menutime == 0 && g.fire == 1) addStage(out, 1);
      break;
    case Mode::Play:
      // The stage banner's last frame starts the stage's track (the last boss's in stage 7),
      // the warning's last frame the boss's.
      if (g.bannermode == Banner::Stage && g.bannertime <= 1) addTrack(out, g, stage == 7 ? 13 : stage + 3);
      if (g.bannermode == Banner::BossWarning && g.bannertime <= 1) addTrack(out, g, 0);
      // A cleared boss counts down to the next stage.
      if (g.bossmode == BossMode::Cleared) addStage(out, stage + 1);
      // After the serpent's head has exploded the ending comes: its picture, text and track.
      if (stage == 7 && g.sbossmode == Sboss::ClosingPause) {
        out.push_back("boss\\end.end");
        out.push_back("boss\\ending.txt");
        addTrack(out, g, 12);
      }
      break;
    case Mode::Continue:
      // The closing banner ends in the name entry and its track.
      if (g.menutime == 10) addTrack(out, g, 11);
      break;
    default:
      break;
  }
  return out;
}

bool filesArrived(const Game& g, std::string& missing) {
  for (const std::string& path : filesAhead(g)) {
    const std::string host = gamePath(g, path);
    std::string why;
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".mid") == 0) {
      std::vector<uint8_t> bytes;
      if (readWholeFile(host, kMaxTrackBytes, bytes, why) != ReadStatus::Ok) {
        missing = path;
        return false;
      }
      const std::string rendering = renderingOf(host, trackDigest(bytes.data(), bytes.size()));
      if (!rendering.empty() && !fileExists(rendering)) {
        missing = rendering;
        return false;
      }
    } else if (!fileExists(host)) {
      missing = path;
      return false;
    }
  }
  return true;
}

}  // namespace velkaron
