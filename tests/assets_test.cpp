// The data folder written by tools/assetgen: every file present with its size and cell layout,
// binary masks with black sheets behind them, text files that the game's readers accept, and
// the same bytes on every run of the generator.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/bmp.h"
#include "platform/valuefile.h"
#include "support/fixture.h"

using namespace velkaron;
namespace fs = std::filesystem;

namespace {

std::string dataPath(const std::string& rel) { return fixture::realDataDir() + "/" + rel; }

Surface picture(const std::string& rel) { return loadBmp(dataPath(rel)); }

bool black(const Surface& s, int x, int y) { return (s.pixel(x, y) & 0xFFFFFF) == 0; }

// A sheet and its mask: same size, a pure black-and-white mask, a sheet that is black wherever
// the mask is white.
struct SheetPair {
  Surface sheet, mask;
};

SheetPair sheetPair(const std::string& sheetRel, const std::string& maskRel, int w, int h) {
  SheetPair p{picture(sheetRel), picture(maskRel)};
  EXPECT_EQ(p.sheet.width(), w) << sheetRel;
  EXPECT_EQ(p.sheet.height(), h) << sheetRel;
  EXPECT_EQ(p.mask.width(), w) << maskRel;
  EXPECT_EQ(p.mask.height(), h) << maskRel;
  int notBinary = 0, litTransparent = 0;
  for (int y = 0; y < std::min(h, p.mask.height()); ++y)
    for (int x = 0; x < std::min(w, p.mask.width()); ++x) {
      const uint32_t m = p.mask.pixel(x, y) & 0xFFFFFF;
      if (m != 0 && m != 0xFFFFFF) ++notBinary;
      if (m == 0xFFFFFF && !black(p.sheet, x, y)) ++litTransparent;
    }
  EXPECT_EQ(notBinary, 0) << maskRel << " is not pure black and white";
  EXPECT_EQ(litTransparent, 0) << sheetRel << " is not black where its mask is white";
  return p;
}

// Sprite pixels (black in the mask) inside the rectangle, and sprite pixels of the cell
// (cx, cy, cw, ch) that lie outside its used w x h top-left part.
struct CellCount {
  int inside = 0, outside = 0;
};

CellCount countCell(const Surface& mask, int cx, int cy, int cw, int ch, int w, int h) {
  CellCount c;
  for (int y = cy; y < cy + ch && y < mask.height(); ++y)
    for (int x = cx; x < cx + cw && x < mask.width(); ++x)
      if (black(mask, x, y)) (x - cx < w && y - cy < h ? c.inside : c.outside)++;
  return c;
}

// Every cell of a grid holds a sprite, and only inside its pre-scaled part.
void expectCells(const Surface& mask, const std::string& what, int cols, int rows, int cw, int ch,
                 const std::function<std::pair<int, int>(int col)>& used) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const auto [w, h] = used(c);
      const CellCount n = countCell(mask, c * cw, r * ch, cw, ch, w, h);
      EXPECT_GT(n.inside, 0) << what << " cell " << c << " of row " << r << " is empty";
      EXPECT_EQ(n.outside, 0) << what << " cell " << c << " of row " << r << " spills out of its " << w << "x" << h;
    }
}

auto depthSquare(int unit) {
  return [unit](int a) { return std::pair{unit - unit / 15 * a, unit - unit / 15 * a}; };
}

std::vector<double> numbers(const std::string& rel) {
  ValueReader r;
  EXPECT_TRUE(ValueReader::fromFile(dataPath(rel), r)) << rel;
  std::vector<double> out;
  double v = 0;
  while (r.nextNumber(v)) out.push_back(v);
  EXPECT_FALSE(r.bad()) << rel << " holds a value that is not a number";
  return out;
}

std::string fileBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(Assets, CommonSheetsAndTheirCells) {
  const SheetPair ship = sheetPair("cara/jibun.bmp", "caraM/jibun.bmp", 360, 90);
  expectCells(ship.mask, "ship", 3, 1, 120, 90, [](int) { return std::pair{120, 90}; });

  const SheetPair missile = sheetPair("cara/missile.bmp", "caraM/missile.bmp", 660, 120);
  expectCells(missile.mask, "missile", 11, 2, 60, 60, depthSquare(60));

  const SheetPair crash = sheetPair("cara/crash.bmp", "caraM/crash.bmp", 1320, 720);
  expectCells(crash.mask, "explosion", 11, 6, 120, 120, depthSquare(120));

  const SheetPair balls = sheetPair("cara/opt.bmp", "caraM/opt.bmp", 1320, 480);
  expectCells(balls.mask, "item ball", 11, 4, 120, 120, depthSquare(120));

  const Surface shadow = picture("caraM/zkage.bmp");
  ASSERT_EQ(shadow.width(), 1320);
  ASSERT_EQ(shadow.height(), 40);
  expectCells(shadow, "shadow", 11, 1, 120, 40, [](int a) { return std::pair{120 - 8 * a, 40 - 2 * a}; });
  // a shadow fills its ellipse: the centre of every class is dark
  for (int a = 0; a <= 10; ++a) EXPECT_TRUE(black(shadow, 120 * a + 60 - 4 * a, 20 - a)) << a;

  const SheetPair logos = sheetPair("cara/title.bmp", "caraM/title.bmp", 400, 200);
  expectCells(logos.mask, "logo", 1, 2, 400, 100, [](int) { return std::pair{400, 100}; });
}

TEST(Assets, BannersContinueAndLetters) {
  const SheetPair banners = sheetPair("cara/stage.bmp", "caraM/stage.bmp", 270, 450);
  // nine 270 x 45 pictures at y = 50k; the closing banner (k = 1) is shown only 250 wide
  expectCells(banners.mask, "banner", 1, 9, 270, 50, [](int) { return std::pair{270, 45}; });
  EXPECT_EQ(countCell(banners.mask, 0, 50, 270, 45, 250, 45).outside, 0) << "closing banner wider than 250";

  const SheetPair cont = sheetPair("cara/cont.bmp", "caraM/cont.bmp", 500, 140);
  EXPECT_GT(countCell(cont.mask, 0, 0, 500, 60, 400, 60).inside, 0);
  EXPECT_EQ(countCell(cont.mask, 0, 0, 500, 60, 400, 60).outside, 0) << "caption wider than 400";
  // Digit cells: the options screen shows skip s by the 48 x 78 rectangle at (451 - 50s, 61),
  // which lies in cell 9 - s, the cell of digit s; every digit stays within that rectangle.
  for (int j = 0; j < 10; ++j) {
    const CellCount n = countCell(cont.mask, 50 * j, 60, 50, 80, 50, 80);
    const CellCount shown = countCell(cont.mask, 50 * j + 1, 61, 48, 78, 48, 78);
    EXPECT_GT(shown.inside, 0) << "digit cell " << j;
    EXPECT_EQ(shown.inside, n.inside) << "digit cell " << j << " reaches outside the options' 48 x 78 view";
  }
  for (int s = 0; s <= 3; ++s) EXPECT_EQ((451 - 50 * s) / 50, 9 - s);

  const SheetPair abc = sheetPair("cara/abc.bmp", "caraM/abc.bmp", 1200, 90);
  for (int code = 0; code < 30; ++code) {
    const CellCount n = countCell(abc.mask, 40 * code, 0, 40, 45, 40, 45);
    if (code == 27)
      EXPECT_EQ(n.inside, 0) << "the blank must stay empty";
    else
      EXPECT_GT(n.inside, 0) << "letter code " << code;
  }
  expectCells(abc.mask, "digit", 11, 1, 20, 45, [](int) { return std::pair{20, 45}; });
  // Each digit, and the two of the rank number 10, whole in its cell: its ink (outline included)
  // clear of the cell's first and last column, where a neighbour or the cell's edge would cut it.
  for (int d = 0; d <= 10; ++d)
    EXPECT_EQ(countCell(abc.mask, 20 * d + 1, 45, 18, 45, 18, 45).inside,
              countCell(abc.mask, 20 * d, 45, 20, 45, 20, 45).inside)
        << "digit cell " << d << " is cut at its edge";
  EXPECT_EQ(countCell(abc.mask, 0, 45, 1200, 45, 220, 45).outside, 0) << "row 1 holds more than 0..9 and 10";
}

TEST(Assets, FullPictures) {
  struct Pic {
    const char* rel;
    int w, h;
  };
  const Pic pics[] = {{"title.bmp", 600, 450},       {"option.bmp", 600, 450},      {"rank.bmp", 600, 450},
                      {"boss/end.end", 600, 450},     {"sonota/work1.bmp", 160, 120}, {"sonota/work2.bmp", 160, 120},
                      {"sonota/work3.bmp", 160, 120}, {"boss/haikei.bmp", 720, 300}};
  for (const Pic& p : pics) {
    const Surface s = picture(p.rel);
    EXPECT_EQ(s.width(), p.w) << p.rel;
    EXPECT_EQ(s.height(), p.h) << p.rel;
  }
  // The options screen keeps the skip digit's place dark so that the digit reads.
  const Surface opt = picture("option.bmp");
  int lit = 0;
  for (int y = 140; y < 218; ++y)
    for (int x = 350; x < 398; ++x) lit += (opt.pixel(x, y) & 0xFFFFFF) > 0x404040 ? 1 : 0;
  EXPECT_LT(lit, 48 * 78 / 20);

  const SheetPair serpent = sheetPair("boss/teki.bmp", "boss/tekiM.bmp", 1320, 480);
  expectCells(serpent.mask, "serpent", 11, 4, 120, 120, depthSquare(120));
}

TEST(Assets, StageFoldersMatchTheirStageFiles) {
  int ceilings = 0;
  for (int stage = 1; stage <= 6; ++stage) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    const std::string dir = "stage" + std::to_string(stage) + "/";
    const Surface bg = picture(dir + "haikei.bmp");
    EXPECT_GE(bg.width(), 720);
    EXPECT_GE(bg.height(), 300);

    const std::vector<double> v = numbers(dir + "stage.txt");
    ASSERT_EQ(v.size(), 13u);
    const double chijoy = v[1], bossh = v[2];
    const int ground = int(v[3]), stripe = int(v[4]);
    ceilings += v[0] != 0 ? 1 : 0;
    EXPECT_TRUE(ground >= 0 && ground <= 15 && ground == v[3]);
    EXPECT_TRUE(stripe >= 0 && stripe <= 15 && stripe == v[4]);
    EXPECT_NE(ground, stripe);
    EXPECT_GT(v[5], 0);  // ground-object hit points
    for (int k = 6; k < 13; ++k) EXPECT_GE(v[k], 0);
    // ground objects travel on the ground's side of the view
    EXPECT_LT(std::abs(chijoy), 225);
    EXPECT_EQ(chijoy > 0, v[0] == 0);
    // The last boss flies over ground below and keeps stage 6's ground objects and their chijoy,
    // so stage 6's objects must stand on ground below too.
    if (stage == 6) {
      EXPECT_EQ(v[0], 0) << "stage 6 has ground below, like the last boss after it";
    }

    const Surface chijo = picture(dir + "chijo.bmp");
    ASSERT_EQ(chijo.width() % 10, 0) << "ground-object frames of whole pixels";
    const int cw = chijo.width() / 10, ch = chijo.height();
    const SheetPair g = sheetPair(dir + "chijo.bmp", dir + "chijoM.bmp", chijo.width(), ch);
    expectCells(g.mask, "ground object", 10, 1, cw, ch,
                [cw, ch](int a) { return std::pair{cw * (15 - a) / 15, ch * (15 - a) / 15}; });
    // They sit on the ground: the edge of the object towards the ground (chijoy + chijoh / 2 below,
    // chijoy - chijoh / 2 above) lies just beyond the ground line at y 200 (-200), and the full-size
    // picture touches the cell's edge on that side (its last rows, or its first ones under a ceiling).
    const double foot = std::abs(chijoy) + ch / 2.0;
    EXPECT_TRUE(foot >= 200 && foot <= 220) << "ground objects' foot at " << foot;
    const int edgeRow = v[0] == 0 ? ch - 3 : 0;
    EXPECT_GT(countCell(g.mask, 0, edgeRow, cw, 3, cw, 3).inside, 0) << "ground object off its ground edge";

    const SheetPair teki = sheetPair(dir + "teki.bmp", dir + "tekiM.bmp", 1320, 720);
    expectCells(teki.mask, "enemy", 11, 6, 120, 120, depthSquare(120));

    // the boss's hit centre (60, 90 + bossh) of its picture lies on the boss itself
    const SheetPair boss = sheetPair(dir + "boss.bmp", dir + "bossM.bmp", 120, 180);
    ASSERT_TRUE(90 + bossh >= 0 && 90 + bossh < 180);
    EXPECT_TRUE(black(boss.mask, 60, int(90 + bossh)));
  }
  EXPECT_GE(ceilings, 1);
}

TEST(Assets, TextFilesParse) {
  // score.txt: ten lines of a score and ten letter codes, best first
  const std::string score = fileBytes(dataPath("score.txt"));
  size_t lines = 0;
  for (size_t p = score.find("\r\n"); p != std::string::npos; p = score.find("\r\n", p + 2)) ++lines;
  EXPECT_EQ(lines, 10u);
  const std::vector<double> s = numbers("score.txt");
  ASSERT_EQ(s.size(), 110u);
  for (int r = 0; r < 10; ++r) {
    if (r > 0) {
      EXPECT_GT(s[11 * (r - 1)], s[11 * r]);
    }
    for (int p = 1; p <= 10; ++p) {
      const double c = s[11 * r + p];
      EXPECT_TRUE(c == int(c) && c >= 0 && c <= 27) << "rank " << r;
    }
  }

  // ending.txt: twelve lines of fifteen letter codes
  const std::vector<double> e = numbers("boss/ending.txt");
  ASSERT_EQ(e.size(), 180u);
  int letters = 0;
  for (double c : e) {
    EXPECT_TRUE(c == int(c) && c >= 0 && c <= 27);
    letters += c != 27 ? 1 : 0;
  }
  EXPECT_GT(letters, 30);

  // Readme.txt: exactly 30 items for the info window's reader
  ValueReader r;
  ASSERT_TRUE(ValueReader::fromFile(dataPath("Readme.txt"), r));
  std::string item;
  int items = 0;
  while (r.next(item)) {
    ++items;
    EXPECT_FALSE(item.empty()) << "item " << items;
  }
  EXPECT_EQ(items, 30);
}

TEST(Assets, GeneratorWritesTheSameBytesEveryRun) {
  const fs::path tool = fs::path(fixture::realDataDir()) / ".." / "tools" / "assetgen" / "assetgen";
  ASSERT_TRUE(fs::exists(tool)) << tool;
  // The two runs go side by side: each renders every track of music, which takes most of its time.
  const std::string toolPath = tool.string();
  auto start = [&](const std::string& out) {
    char* argv[] = {const_cast<char*>(toolPath.c_str()), const_cast<char*>(out.c_str()), nullptr};
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, toolPath.c_str(), nullptr, nullptr, argv, environ), 0);
    return pid;
  };
  auto finish = [](pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  };
  const std::string a = fixture::makeTempDir("assets_a"), b = fixture::makeTempDir("assets_b");
  const pid_t first = start(a), second = start(b);
  finish(first);
  finish(second);
  size_t files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(a)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const fs::path rel = fs::relative(entry.path(), a);
    EXPECT_EQ(fileBytes(entry.path()), fileBytes(fs::path(b) / rel)) << rel;
    // the build's data folder is this generator's output too
    EXPECT_EQ(fileBytes(entry.path()), fileBytes(fs::path(fixture::realDataDir()) / rel)) << rel;
  }
  EXPECT_GT(files, 70u);
  fs::remove_all(a);
  fs::remove_all(b);
}
