// assetgen OUTDIR [--review DIR] [--extras DIR]: writes every picture, sound, track and text file
// of the game under OUTDIR; with --review also one PNG per picture into DIR; with --extras also
// what only an installation needs into DIR: the desktop icons (icon-16.png ...) and the starting
// high-score table as written, never played on (the one in OUTDIR keeps the developer's scores).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>

#include "audio.h"
#include "gfx.h"
#include "pictures.h"

int main(int argc, char** argv) {
  using namespace assetgen;
  fs::path out, reviewDir, extrasDir;
  for (int k = 1; k < argc; ++k) {
    if (std::strcmp(argv[k], "--review") == 0 && k + 1 < argc)
      reviewDir = argv[++k];
    else if (std::strcmp(argv[k], "--extras") == 0 && k + 1 < argc)
      extrasDir = argv[++k];
    else if (out.empty() && argv[k][0] != '-')
      out = argv[k];
    else {
      std::fprintf(stderr, "usage: assetgen OUTDIR [--review DIR] [--extras DIR]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: assetgen OUTDIR [--review DIR] [--extras DIR]\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  try {
    setReviewDir(reviewDir);
    writeCommonSheets(out);
    writeScreens(out);
    writeStages(out);
    writeLastBoss(out);
    writeTexts(out);
    writeSounds(out);
    writeMusic(out);
    writeMusicRenderings(out);
    writeWindowIcon(out);
    if (!extrasDir.empty()) {
      writeIcons(extrasDir);
      writeTexts(extrasDir);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "assetgen: %s\n", e.what());
    return 1;
  }
  if (!reviewDir.empty()) {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("assetgen: data written to %s in %.0f ms\n", out.string().c_str(), ms);
  }
  return 0;
}
