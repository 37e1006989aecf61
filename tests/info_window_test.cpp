// The info window: its button menu, the three pages, the presses on the pages, EXIT and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "info/info.h"
#include "platform/paths.h"
#include "shell/shell.h"
#include "support/fixture.h"
#include "support/media.h"
#include "sim.h"

using namespace velkaron;

namespace {

// The page's background is white and its lines and texts are black, so pixel checks on a page
// compare against these two colours.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;
// Each work picture gets its own fill, so one pixel inside a card's picture box tells which file
// was drawn there, or that none was.
const uint32_t kWorkFill[3] = {0x112233, 0x445566, 0x778899};

// The headless backend, noting every text drawn: "X,Y POINTS TEXT".
struct TextPlatform : HeadlessPlatform {
  // Gets one entry per text draw, in draw order. deliver clears it before each event, so a test
  // sees only what that one event drew.
  std::vector<std::string> texts;
  struct Noting : HeadlessText {
    std::vector<std::string>& texts;
    explicit Noting(std::vector<std::string>& t) : texts(t) {}
    // Notes position, point size and text and draws nothing. Points goes through default stream
    // formatting, so 12.0 prints as "12", which every expected string relies on.
    void draw(Surface&, int x, int y, const std::string& utf8, double points, int) override {
      std::ostringstream s;
      s << x << "," << y << " " << points << " " << utf8;
      texts.push_back(s.str());
    }
  } noting{texts};
  // Routes the platform's text renderer to the noting member, so each text the game draws through
  // platform.text is noted.
  TextPlatform() { text = &noting; }
};

std::string readmeText(int lines) {
  std::string t;
  for (int n = 1; n <= lines; ++n) t += "line " + std::to_string(n) + "\r\n";
  return t;
}

// A data folder with a read-me of `readmeLines` lines (none when negative) and the three
// pictures of the other works, each filled with its own colour.
std::string infoDir(const std::string& tag, int readmeLines = 30, bool pictures = true) {
  const std::string d = fixture::makeDataDir(tag);
  // A negative count writes no read-me file at all, which the missing read-me test needs. Zero
  // would still write a file.
  if (readmeLines >= 0) fixture::writeText(hostPath(d, "Readme.txt"), readmeText(readmeLines));
  if (pictures)
    for (int k = 0; k < 3; ++k)
      fixture::writePicture(d, "sonota\\work" + std::to_string(k + 1) + ".bmp", 160, 120, kWorkFill[k]);
  return d;
}

// Gives each test a game on the noting platform, with the main form loaded and the info window
// already open on its button menu.
struct InfoGame {
  // Declared first, so it is built first and destroyed last, after the game and platform are gone.
  // The data folder is removed when the object ends.
  fixture::RemoveAtEnd data;
  TextPlatform platform;
  Game g;
  explicit InfoGame(const std::string& dir) : data(dir) {
    // The platform and data folder must be set before Form_Load runs, because loading reads
    // through both.
    g.platform = &platform;
    g.dataDir = dir;
    Form_Load(g);
    showInfoWindow(g);
  }
  void button(const char* name) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::Button;
    // Window 2 is the info window. The button is named like the window's own controls.
    ev.window = 2;
    ev.button = name;
    deliver(ev);
  }
  // A press at a point of the info window; true if the program ended.
  bool press(int x, int y) {
    InputEvent ev;
    ev.kind = InputEvent::Kind::MouseDown;
    ev.window = 2;
    ev.x = x;
    ev.y = y;
    return deliver(ev);
  }
  bool deliver(const InputEvent& ev) {
    // Both logs are cleared first, so afterwards they hold only what this event caused.
    platform.events.clear();
    platform.texts.clear();
    try {
      infoEvent(g, ev);
    } catch (const ProgramEnd&) {
      return true;
    }
    return false;
  }
  std::string visibleButtons() const {
    std::string s;
    // One character each for Command1 to Command5, '1' when visible. Index 0 is never read.
    for (int k = 1; k <= 5; ++k) s += g.info.buttonVisible[k] ? '1' : '0';
    return s;
  }
  bool logged(const std::string& line) const {
    return std::find(platform.events.begin(), platform.events.end(), line) != platform.events.end();
  }
  bool drew(const std::string& text) const {
    // Matches a whole noted line, so position, size and text must all agree.
    for (const auto& t : platform.texts)
      if (t == text) return true;
    return false;
  }
};

// Compared with visibleButtons(): Command4 is hidden on the menu.
const char* const kMenuButtons = "11101";  // Command1, 2, 3 and 5
// Only Command4 is visible on a page.
const char* const kPageButtons = "00010";  // Command4, "戻る"

}  // namespace

TEST(InfoWindow, OpensOnTheButtonMenu) {
  InfoGame i(infoDir("info-menu"));
  EXPECT_TRUE(i.g.info.loaded);
  EXPECT_TRUE(i.g.info.shown);
  EXPECT_EQ(i.g.info.caption, "お読みください");
  EXPECT_EQ(i.visibleButtons(), kMenuButtons);
  EXPECT_FALSE(i.g.info.pageVisible);
  // rfind with position 0 is a starts-with test.
  EXPECT_EQ(i.g.info.dlurl[0].rfind("https://", 0), 0u);
  EXPECT_NE(i.g.info.dlurl[0], i.g.info.dlurl[1]);
  EXPECT_TRUE(i.logged("info shown"));
}

TEST(InfoWindow, EachPageHasItsCaptionAndBackReturnsToTheMenu) {
  InfoGame i(infoDir("info-pages"));
  const struct { const char* button; const char* caption; } pages[] = {
      {"Command1", "説明書"}, {"Command2", "その他の作品"}, {"Command3", "Kelpaのページ"}};
  for (const auto& p : pages) {
    SCOPED_TRACE(p.caption);
    i.button(p.button);
    EXPECT_EQ(i.g.info.caption, p.caption);
    EXPECT_EQ(i.visibleButtons(), kPageButtons);
    EXPECT_TRUE(i.g.info.pageVisible);
    EXPECT_EQ(i.g.info.page.width(), 600);
    EXPECT_EQ(i.g.info.page.height(), 500);
    // Command1 and Command5 are hidden on a page, so their clicks leave the caption as it was.
    i.button("Command1");  // hidden now: nothing happens
    i.button("Command5");
    EXPECT_EQ(i.g.info.caption, p.caption);
    i.button("Command4");  // "戻る"
    EXPECT_EQ(i.g.info.caption, "お読みください");
    EXPECT_EQ(i.visibleButtons(), kMenuButtons);
    EXPECT_FALSE(i.g.info.pageVisible);
  }
  i.button("Command4");  // hidden on the menu
  EXPECT_EQ(i.visibleButtons(), kMenuButtons);
}

TEST(InfoWindow, APressOnAVisibleButtonClicksItAndOnAHiddenOneFallsOnThePage) {
  InfoGame i(infoDir("info-press-buttons"));
  // Presses use window coordinates. (300, 150) falls on Command2 while the menu shows.
  EXPECT_FALSE(i.press(300, 150));  // "その他の作品"
  EXPECT_EQ(i.g.info.caption, "その他の作品");
  EXPECT_FALSE(i.press(300, 50));  // where "説明書" was: on the page now, outside every cell
  EXPECT_EQ(i.g.info.caption, "その他の作品");
  // The press at (599, 519) still counts as on the back button, so that pixel belongs to its area.
  EXPECT_FALSE(i.press(599, 519));  // "戻る", its last pixel
  EXPECT_EQ(i.g.info.caption, "お読みください");
  EXPECT_FALSE(i.press(300, 95));  // between two menu buttons
  EXPECT_EQ(i.g.info.caption, "お読みください");
}

TEST(InfoWindow, ReadmePrintsThirtyItemsLineByLineIn12Points) {
  const std::string d = infoDir("info-readme", 31);
  fixture::writeText(hostPath(d, "Readme.txt"), "first, second\r\n\"quoted, one item\"\r\n" + readmeText(30));
  InfoGame i(d);
  i.button("Command1");
  ASSERT_EQ(i.platform.texts.size(), 30u);
  // The row step is the renderer's height at 12 points, so the checks follow the headless text's
  // height rather than a fixed number.
  const int step = i.platform.text->height(12);
  EXPECT_EQ(i.platform.texts[0], "0,0 12 first");
  EXPECT_EQ(i.platform.texts[1], "0," + std::to_string(step) + " 12 second");
  EXPECT_EQ(i.platform.texts[2], "0," + std::to_string(2 * step) + " 12 quoted, one item");
  EXPECT_EQ(i.platform.texts[29], "0," + std::to_string(29 * step) + " 12 line 27");
  // rmline holds the last item read.
  EXPECT_EQ(i.g.info.rmline, "line 27");
  EXPECT_EQ(i.g.info.page.pixel(300, 250), kWhite);
}

TEST(InfoWindow, AMissingOrShortReadmeShowsWhatThereIsAndSaysSo) {
  {
    InfoGame i(infoDir("info-noreadme", -1));
    i.button("Command1");
    ASSERT_EQ(i.platform.texts.size(), 1u);
    EXPECT_NE(i.platform.texts[0].find("Readme.txt が見つかりません"), std::string::npos) << i.platform.texts[0];
  }
  {
    InfoGame i(infoDir("info-shortreadme", 5));
    i.button("Command1");
    ASSERT_EQ(i.platform.texts.size(), 6u);
    EXPECT_EQ(i.platform.texts[4], "0," + std::to_string(4 * i.platform.text->height(12)) + " 12 line 5");
    // After the five lines that exist, a sixth text reports how many of the 30 were found, and the
    // game goes on.
    EXPECT_NE(i.platform.texts[5].find("5 of 30 lines"), std::string::npos) << i.platform.texts[5];
    EXPECT_FALSE(i.g.ended);
  }
}

TEST(InfoWindow, OtherWorksPageDrawsThreeCards) {
  InfoGame i(infoDir("info-cards"));
  i.button("Command2");
  const Surface& p = i.g.info.page;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // Cards are 165 pixels apart: their top rows are at 0, 165 and 330.
    const int top = 165 * k;
    // the outline and the rows and columns
    for (auto [x, y] : {std::pair{10, top + 5}, {590, top + 5}, {10, top + 165}, {590, top + 165}, {300, top + 5},
                        {300, top + 45}, {590, top + 45}, {90, top + 100}, {430, top + 20}, {200, top + 85},
                        {200, top + 125}, {10, top + 100}, {590, top + 100}})
      EXPECT_EQ(p.pixel(x, y), kBlack) << x << "," << y;
    // x = 9 is just left of the outline at x = 10, which shows where the box starts.
    for (auto [x, y] : {std::pair{50, top + 25}, {500, top + 25}, {200, top + 65}, {200, top + 145}, {9, top + 100}})
      EXPECT_EQ(p.pixel(x, y), kWhite) << x << "," << y;
    // the picture, 160 x 120 at (430, top + 45), over the column line
    EXPECT_EQ(p.pixel(430, top + 45), kWorkFill[k]);
    // A 160 × 120 picture at (430, top + 45) covers x 430 to 589 and y top + 45 to top + 164. So x
    // = 590 keeps the box's black edge.
    EXPECT_EQ(p.pixel(589, top + 164), kWorkFill[k]);
    EXPECT_EQ(p.pixel(590, top + 100), kBlack) << "the box's right edge stays";
    // labels and values at their places and sizes
    const std::string t = std::to_string(top);
    EXPECT_TRUE(i.drew("10," + std::to_string(top + 5) + " 20 TITLE"));
    EXPECT_TRUE(i.drew("10," + std::to_string(top + 45) + " 12 ゲーム内容"));
    EXPECT_TRUE(i.drew("10," + std::to_string(top + 85) + " 12 必要なもの"));
    EXPECT_TRUE(i.drew("10," + std::to_string(top + 125) + " 10 ダウンロード"));
    EXPECT_TRUE(i.drew("430," + std::to_string(top + 5) + " 20 イメージ"));
  }
  EXPECT_TRUE(i.drew("95,5 15 BLOX"));
  EXPECT_TRUE(i.drew("95,415 18 SDL2が動くパソコン"));
  EXPECT_TRUE(i.drew("95,455 20 saucer.zip (398KB)"));
  // Three cards with nine texts each.
  EXPECT_EQ(i.platform.texts.size(), 27u);
  EXPECT_EQ(p.pixel(300, 497), kWhite) << "nothing below the last card";
}

TEST(InfoWindow, AMissingWorkPictureLeavesItsBoxEmpty) {
  const std::string d = infoDir("info-nopic");
  // With work2 deleted, card 1 (top 165) shows white at its picture box while cards 0 and 2 still
  // show their fills.
  std::remove(hostPath(d, "sonota\\work2.bmp").c_str());
  InfoGame i(d);
  i.button("Command2");
  EXPECT_EQ(i.g.info.page.pixel(500, 165 + 100), kWhite);
  EXPECT_EQ(i.g.info.page.pixel(500, 100), kWorkFill[0]);
  EXPECT_EQ(i.g.info.page.pixel(500, 330 + 100), kWorkFill[2]);
  EXPECT_FALSE(i.g.ended);
}

TEST(InfoWindow, DownloadCellsReactOnlyStrictlyInside) {
  InfoGame i(infoDir("info-cells"));
  i.button("Command2");
  for (int k = 0; k < 3; ++k) {
    const int top = 165 * k;
    const std::string opened = "browse " + i.g.info.dlurl[k];
    // A cell opens only for x strictly between 90 and 430 and y strictly between top + 125 and top
    // + 165. For card 0, (91, 126) opens, while the border points (90, 145) and (250, 125) do not.
    const struct { int x, y; bool opens; } presses[] = {
        {91, top + 126, true},   {429, top + 164, true},  {250, top + 145, true},
        {90, top + 145, false},  {430, top + 145, false}, {250, top + 125, false},
        {250, top + 165, false}, {50, top + 145, false},  {500, top + 145, false},
        {250, top + 105, false}, {250, top + 20, false}};
    for (const auto& p : presses) {
      EXPECT_FALSE(i.press(p.x, p.y));
      EXPECT_EQ(i.logged(opened), p.opens) << "work " << k << " at " << p.x << "," << p.y;
      // An opening press logs exactly one event, its browse line. Any other press logs none.
      EXPECT_EQ(i.platform.events.size(), p.opens ? 1u : 0u);
    }
  }
  EXPECT_EQ(i.g.info.caption, "その他の作品") << "a download keeps the page open";
}

TEST(InfoWindow, PressesOnTheReadmePageDoNothing) {
  InfoGame i(infoDir("info-readme-press"));
  i.button("Command1");
  for (auto [x, y] : {std::pair{250, 145}, {300, 225}, {0, 0}, {499, 499}}) {
    EXPECT_FALSE(i.press(x, y));
    EXPECT_TRUE(i.platform.events.empty()) << x << "," << y;
  }
  EXPECT_EQ(i.g.info.caption, "説明書");
}

TEST(InfoWindow, TheLinkBoxReactsOnlyStrictlyInsideAndSavesTheTableBeforeTheEnd) {
  InfoGame i(infoDir("info-link"));
  i.button("Command3");
  EXPECT_TRUE(i.drew("120,150 30 プログラムを終了し、"));
  EXPECT_TRUE(i.drew("100,200 30 ＫｅｌｐａのページへＧｏ！"));
  EXPECT_EQ(i.g.info.page.pixel(100, 200), kBlack);
  EXPECT_EQ(i.g.info.page.pixel(500, 250), kBlack);
  // The link box reacts only strictly inside x 100 to 500 and y 200 to 250. Points on its border
  // or outside it log nothing.
  for (auto [x, y] : {std::pair{100, 225}, {500, 225}, {300, 200}, {300, 250}, {50, 225}, {250, 145}}) {
    EXPECT_FALSE(i.press(x, y)) << x << "," << y;
    EXPECT_TRUE(i.platform.events.empty()) << x << "," << y;
  }
  // This score must come back as the first field of the saved file's first line.
  i.g.rankscore[0] = 123456;
  ASSERT_TRUE(i.press(101, 249));
  const std::vector<std::string> want = {"browse https://www.example.com/kelpa/", "write score.txt", "exit"};
  // The order is required: browse, then the score file is written, then the program exits.
  EXPECT_EQ(i.platform.events, want);
  std::ifstream in(hostPath(i.data.dir, "score.txt"));
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.rfind("123456,", 0), 0u) << first;
}

TEST(InfoWindow, ABrowserThatCannotStartIsReportedAndTheGameGoesOn) {
  InfoGame i(infoDir("info-nobrowser"));
  // Makes the platform's browser start fail.
  i.platform.browserWorks = false;
  i.button("Command3");
  EXPECT_FALSE(i.press(300, 225));
  EXPECT_FALSE(i.g.ended);
  EXPECT_FALSE(i.logged("write score.txt"));
  ASSERT_EQ(i.platform.events.size(), 2u);
  // events[1] must be the message box. The failed press neither saves the table nor ends the game.
  EXPECT_EQ(i.platform.events[1].rfind("msgbox お読みください|ブラウザを起動できません。 (no web browser)", 0), 0u)
      << i.platform.events[1];
  i.button("Command4");
  i.button("Command2");
  // (200, 140) lies inside card 0's download cell. With no browser it again logs two events and
  // keeps the page open.
  EXPECT_FALSE(i.press(200, 140));
  EXPECT_EQ(i.platform.events.size(), 2u);
  EXPECT_EQ(i.g.info.caption, "その他の作品");
}

TEST(InfoWindow, ExitAndClosingUnloadSoTheNextShowingStartsAfresh) {
  InfoGame i(infoDir("info-exit"));
  // One pass leaves through back and then EXIT, the other by closing the window. Both must unload
  // it.
  for (bool close : {false, true}) {
    i.button("Command2");
    if (close) {
      InputEvent ev;
      ev.kind = InputEvent::Kind::CloseInfo;
      ev.window = 2;
      i.deliver(ev);
    } else {
      i.button("Command4");
      i.button("Command5");  // "EXIT"
    }
    EXPECT_FALSE(i.g.info.loaded);
    EXPECT_FALSE(i.g.info.shown);
    EXPECT_TRUE(i.g.info.page.empty()) << "its state is lost";
    // Once unloaded, the window ignores presses and logs nothing.
    EXPECT_FALSE(i.press(300, 150)) << "an unloaded window takes no presses";
    EXPECT_TRUE(i.platform.events.empty());
    // Showing the window again rebuilds it from scratch on the button menu.
    showInfoWindow(i.g);
    EXPECT_EQ(i.g.info.caption, "お読みください");
    EXPECT_EQ(i.visibleButtons(), kMenuButtons);
    EXPECT_FALSE(i.g.info.pageVisible);
  }
}

TEST(InfoWindow, EveryChangeIsCountedSoTheWindowIsRedrawn) {
  InfoGame i(infoDir("info-version"));
  // The test requires only that version rises after each button and after showing again.
  int last = i.g.info.version;
  for (const char* b : {"Command1", "Command4", "Command2", "Command4", "Command3", "Command4", "Command5"}) {
    i.button(b);
    EXPECT_GT(i.g.info.version, last) << b;
    last = i.g.info.version;
  }
  showInfoWindow(i.g);
  EXPECT_GT(i.g.info.version, last);
}

TEST(InfoWindow, TheComposedWindowShowsThePageAndTheVisibleButtons) {
  InfoGame i(infoDir("info-compose"));
  // The whole kInfoWidth × kInfoHeight window is composed: the menu buttons, or the page with the
  // visible back button over it.
  Surface menu = composeInfoWindow(i.g);
  ASSERT_EQ(menu.width(), kInfoWidth);
  ASSERT_EQ(menu.height(), kInfoHeight);
  // Palette entries 7, 15 and black are used here as the button face, its light edge and its dark
  // edge.
  const uint32_t face = paletteColor(7);
  EXPECT_EQ(menu.pixel(300, 50), face) << "Command1";
  EXPECT_EQ(menu.pixel(100, 10), paletteColor(15)) << "its light edge";
  EXPECT_EQ(menu.pixel(499, 89), kBlack) << "its dark edge";
  EXPECT_EQ(menu.pixel(300, 100), face) << "the window between two buttons";
  i.button("Command2");
  Surface page = composeInfoWindow(i.g);
  EXPECT_EQ(page.pixel(300, 25), kWhite) << "the page over the menu";
  EXPECT_EQ(page.pixel(10, 5), kBlack);
  EXPECT_EQ(page.pixel(550, 500), face) << "戻る";
  EXPECT_EQ(page.pixel(300, 510), face) << "below the page";
}

// Closing the info window at the title leaves the title exactly as it would have run.
TEST(InfoWindow, OpeningAndClosingAtTheTitleLeavesTheTitleRunning) {
  fixture::RemoveAtEnd data(infoDir("info-title"));
  // Both games share one folder and one seed. plain runs 30 frames straight, while with runs 10,
  // opens, 10, closes, 10, so both stand at frame 30 when compared.
  fixture::HeadlessGame plain(data.dir), with(data.dir);
  plain.g.random.seed(7);
  with.g.random.seed(7);
  ASSERT_EQ(with.g.mode, Mode::Title);
  ASSERT_TRUE(with.g.controls.command1Visible);
  plain.frames(30);
  with.frames(10);
  InputEvent open;
  open.kind = InputEvent::Kind::Button;
  open.button = "Command1";
  // Queued on the platform, so the frame loop delivers it like real input.
  with.platform.queue.push_back(open);
  with.frames(10);
  EXPECT_TRUE(with.g.info.shown);
  InputEvent close;
  close.kind = InputEvent::Kind::CloseInfo;
  close.window = 2;
  with.platform.queue.push_back(close);
  with.frames(10);
  EXPECT_FALSE(with.g.info.shown);
  EXPECT_EQ(with.g.mode, Mode::Title);
  EXPECT_FALSE(with.g.ended);
  EXPECT_EQ(with.g.controls.caption, plain.g.controls.caption);
  EXPECT_EQ(with.g.Picture1.pixels(), plain.g.Picture1.pixels());
  EXPECT_EQ(with.g.b, plain.g.b);
  // The game window still takes its keys.
  Form_KeyDown(with.g, kDown);
  // keyy becomes 1 after Down, which shows the game window still handles its keys.
  EXPECT_EQ(with.g.keyy, 1);
}

TEST(InfoWindow, SimulatorDrivesTheWindowByButtonsAndClicks) {
  fixture::RemoveAtEnd data(infoDir("info-sim"));
  Simulator sim(data.dir);
  // Card 1's cell starts at y = 165 + 125 = 290. So the click at 290 lies on the border and does
  // nothing, while the one at 291 opens the second download.
  std::istringstream script(
      "frames 2\n"
      "button Command1\n"
      "button Form2.Command2\n"
      "print Form2.caption\n"
      "click 300 290\n"
      "click 300 291\n"
      "button Form2.Command4\n"
      "button Form2.Command3\n"
      "click 300 225\n"
      "events\n"
      "print ended\n");
  std::ostringstream out, err;
  sim.run(script, out, err);
  EXPECT_EQ(err.str(), "") << out.str();
  const std::string o = out.str();
  EXPECT_NE(o.find("Form2.caption=その他の作品\n"), std::string::npos) << o;
  const std::string download = "browse https://www.example.com/kelpa/roadburn.zip\n";
  const size_t roadburn = o.find(download);
  const size_t home = o.find("browse https://www.example.com/kelpa/\n");
  const size_t write = o.find("write score.txt\n");
  EXPECT_NE(roadburn, std::string::npos) << o;
  // The download is logged only once.
  EXPECT_EQ(o.find(download, roadburn + download.size()), std::string::npos) << "the press on the border did nothing";
  // The home page opens before the table is written, and the write comes before the exit.
  EXPECT_LT(home, write);
  EXPECT_LT(write, o.find("exit\n"));
  EXPECT_NE(o.find("ended=1"), std::string::npos);
}
