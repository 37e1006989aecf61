// The info window: a button menu and three pages (the read-me text, the maker's other works
// with a download link each, and the link to the maker's home page, which ends the game).
// The page shown is told by the window's caption.
#include "info/info.h"

#include "frontend/frontend.h"
#include "platform/bmp.h"
#include "platform/valuefile.h"
#include "shell/shell.h"

namespace velkaron {

namespace {

// ---- fixed data: the maker's works and web addresses, kept here and nowhere else ----

const char* const kHomePage = "https://www.example.com/kelpa/";

struct Work {
  const char* title;
  const char* about;    // one line of what the game is
  const char* archive;  // archive name and its size in kilobytes
  const char* url;      // download address
  const char* picture;  // 160 x 120 picture in "sonota"
};
const Work kWorks[3] = {
    {"BLOX", "落ちてくるブロックをそろえて消すパズル", "blox.zip (245KB)", "https://www.example.com/kelpa/blox.zip",
     "sonota\\work1.bmp"},
    {"ROADBURNER", "ライバルを次々に抜き去るカーレース", "roadburn.zip (612KB)",
     "https://www.example.com/kelpa/roadburn.zip", "sonota\\work2.bmp"},
    {"SAUCER STORM", "円盤の群れを撃ち落とすシューティング", "saucer.zip (398KB)",
     "https://www.example.com/kelpa/saucer.zip", "sonota\\work3.bmp"},
};
const char* const kNeeds = "SDL2が動くパソコン";  // what every listed work needs to run

// ---- the window's layout ----

const char* const kMenuCaption = "お読みください";
const char* const kReadmeCaption = "説明書";
const char* const kWorksCaption = "その他の作品";
const char* const kLinkCaption = "Kelpaのページ";

struct Button {
  int x, y, w, h;
  const char* caption;
};
// Command1..Command5 by index 1..5; every caption in 30 points.
const Button kButtons[6] = {{0, 0, 0, 0, ""},
                            {100, 10, 400, 80, "説明書"},
                            {100, 110, 400, 80, "その他の作品"},
                            {100, 210, 400, 80, "Ｋｅｌｐａのページ"},
                            {500, 480, 100, 40, "戻る"},
                            {100, 310, 400, 80, "EXIT"}};
const char* const kButtonNames[6] = {"", "Command1", "Command2", "Command3", "Command4", "Command5"};
constexpr double kButtonPoints = 30;
constexpr int kPageWidth = 600, kPageHeight = 500;
constexpr int kBlack = 0, kWhite = 15, kButtonFace = 7, kButtonShadow = 8;
constexpr int kReadmeItems = 30;

void changed(Game& g) { ++g.info.version; }

void setInfoCaption(Game& g, const char* caption) {
  g.info.caption = caption;
  g.platform->log(std::string("info caption ") + caption);
}

void print(Game& g, int x, int y, const std::string& text, double points) {
  g.platform->text->draw(g.info.page, x, y, text, points, kBlack);
}

// The common start of the three pages: caption, buttons, a cleared white page.
void openPage(Game& g, const char* caption) {
  setInfoCaption(g, caption);
  form2::comkieru(g);
  g.info.pageVisible = true;
  g.info.page.clear(paletteColor(kWhite));
}

// Opens an address in the web browser; a browser that cannot be started is reported.
bool browse(Game& g, const std::string& url) {
  std::string error;
  if (g.platform->browser->open(url, error)) return true;
  g.platform->boxes->show(kMenuCaption, "ブラウザを起動できません。 (" + error + ")\n" + url);
  return false;
}

void clickButton(Game& g, int k) {
  switch (k) {
    case 1: form2::Command1_Click(g); break;
    case 2: form2::command2_click(g); break;
    case 3: form2::command3_click(g); break;
    case 4: form2::command4_click(g); break;
    case 5: form2::command5_click(g); break;
    default: break;
  }
}

// The visible button under a point of the client area, 0 if none.
int buttonAt(const Game& g, int x, int y) {
  for (int k = 1; k <= 5; ++k) {
    const Button& b = kButtons[k];
    if (g.info.buttonVisible[k] && x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h) return k;
  }
  return 0;
}

// A raised push button with its caption centred.
void drawButton(const Game& g, Surface& dst, const Button& b) {
  const int x2 = b.x + b.w - 1, y2 = b.y + b.h - 1;
  fillBox(dst, b.x, b.y, x2, y2, kButtonFace);
  line(dst, b.x, b.y, x2 - 1, b.y, kWhite);
  line(dst, b.x, b.y, b.x, y2 - 1, kWhite);
  line(dst, b.x, y2, x2, y2, kBlack);
  line(dst, x2, b.y, x2, y2, kBlack);
  line(dst, b.x + 1, y2 - 1, x2 - 1, y2 - 1, kButtonShadow);
  line(dst, x2 - 1, b.y + 1, x2 - 1, y2 - 1, kButtonShadow);
  int w = 0, h = 0;
  g.platform->text->size(b.caption, kButtonPoints, w, h);
  g.platform->text->draw(dst, b.x + (b.w - w) / 2, b.y + (b.h - h) / 2, b.caption, kButtonPoints, kBlack);
}

}  // namespace

namespace form2 {

void Form_Load(Game& g) {
  InfoWindow& w = g.info;
  const int version = w.version;
  w = InfoWindow{};
  w.version = version;
  w.loaded = true;
  setInfoCaption(g, kMenuCaption);
  w.page.resize(kPageWidth, kPageHeight, paletteColor(kWhite));
  w.pageVisible = false;
  comderu(g);
  for (int k = 0; k < 3; ++k) w.dlurl[k] = kWorks[k].url;
  changed(g);
}

void comkieru(Game& g) {
  for (int k : {1, 2, 3, 5}) g.info.buttonVisible[k] = false;
  g.info.buttonVisible[4] = true;
}

void comderu(Game& g) {
  for (int k : {1, 2, 3, 5}) g.info.buttonVisible[k] = true;
  g.info.buttonVisible[4] = false;
}

void Command1_Click(Game& g) {
  openPage(g, kReadmeCaption);
  ValueReader in;
  const int lineHeight = g.platform->text->height(12);
  int y = 0;
  if (!ValueReader::fromFile(gamePath(g, "Readme.txt"), in)) {
    print(g, 0, y, "Readme.txt が見つかりません。 (Readme.txt is missing.)", 12);
    changed(g);
    return;
  }
  for (g.info.k = 0; g.info.k < kReadmeItems; g.info.k = g.info.k + 1) {
    if (!in.next(g.info.rmline)) {
      print(g, 0, y, "Readme.txt は " + std::to_string(int(g.info.k)) + " 行で終わっています。 (Readme.txt is short: " +
                         std::to_string(int(g.info.k)) + " of 30 lines.)",
            12);
      break;
    }
    print(g, 0, y, g.info.rmline, 12);
    y += lineHeight;
  }
  changed(g);
}

void command2_click(Game& g) {
  openPage(g, kWorksCaption);
  Surface& page = g.info.page;
  for (int k = 0; k < 3; ++k) {
    try {
      loadBmp(gamePath(g, kWorks[k].picture), g.info.works[k], kWorks[k].picture);
    } catch (const MediaError&) {
      g.info.works[k] = Surface();  // a missing picture leaves its box empty
    }
  }
  for (g.info.k = 0; g.info.k <= 2; g.info.k = g.info.k + 1) {
    const int k = g.info.k;
    const int top = 165 * k;
    box(page, 10, top + 5, 590, top + 165, kBlack);
    line(page, 10, top + 45, 590, top + 45, kBlack);
    line(page, 90, top + 5, 90, top + 165, kBlack);
    line(page, 430, top + 5, 430, top + 165, kBlack);
    line(page, 10, top + 85, 430, top + 85, kBlack);
    line(page, 10, top + 125, 430, top + 125, kBlack);
    bitblt(page, 430, top + 45, 160, 120, g.info.works[k], 0, 0, Rop::Copy);
    print(g, 10, top + 5, "TITLE", 20);
    print(g, 10, top + 45, "ゲーム内容", 12);
    print(g, 10, top + 85, "必要なもの", 12);
    print(g, 10, top + 125, "ダウンロード", 10);
    print(g, 430, top + 5, "イメージ", 20);
    print(g, 95, top + 5, kWorks[k].title, 15);
    print(g, 95, top + 45, kWorks[k].about, 12);
    print(g, 95, top + 85, kNeeds, 18);
    print(g, 95, top + 125, kWorks[k].archive, 20);
  }
  changed(g);
}

void command3_click(Game& g) {
  openPage(g, kLinkCaption);
  box(g.info.page, 100, 200, 500, 250, kBlack);
  print(g, 120, 150, "プログラムを終了し、", 30);
  print(g, 100, 200, "ＫｅｌｐａのページへＧｏ！", 30);
  changed(g);
}

void command4_click(Game& g) {
  if (g.info.pageVisible) g.info.pageVisible = false;
  setInfoCaption(g, kMenuCaption);
  comderu(g);
  changed(g);
}

void command5_click(Game& g) {
  // Unloaded: the state goes, and the next showing loads the window afresh.
  const int version = g.info.version;
  g.info = InfoWindow{};
  g.info.version = version + 1;
  g.platform->log("info unloaded");
}

void Picture1_MouseDown(Game& g, int x, int y) {
  for (g.info.k = 0; g.info.k <= 2; g.info.k = g.info.k + 1) {
    const int top = 165 * g.info.k;
    if (g.info.caption == kWorksCaption && 90 < x && x < 430 && top + 125 < y && y < top + 165)
      browse(g, g.info.dlurl[g.info.k]);
  }
  if (g.info.caption == kLinkCaption && 100 < x && x < 500 && 200 < y && y < 250) {
    if (!browse(g, kHomePage)) return;  // no browser: the game goes on
    kiroku(g);
    endProgram(g);
  }
}

}  // namespace form2

void showInfoWindow(Game& g) {
  if (!g.info.loaded) form2::Form_Load(g);
  if (!g.info.shown) g.platform->log("info shown");
  g.info.shown = true;
  changed(g);
}

void infoEvent(Game& g, const InputEvent& ev) {
  if (!g.info.shown) return;
  switch (ev.kind) {
    case InputEvent::Kind::Button:
      for (int k = 1; k <= 5; ++k)
        if (std::string(ev.button) == kButtonNames[k] && g.info.buttonVisible[k]) clickButton(g, k);
      break;
    case InputEvent::Kind::MouseDown: {
      // A visible button lies over the page.
      const int k = buttonAt(g, ev.x, ev.y);
      if (k != 0) {
        clickButton(g, k);
      } else if (g.info.pageVisible && ev.x >= 0 && ev.x < kPageWidth && ev.y >= 0 && ev.y < kPageHeight) {
        form2::Picture1_MouseDown(g, ev.x, ev.y);
      }
      break;
    }
    case InputEvent::Kind::CloseInfo:
      form2::command5_click(g);  // closing the window unloads it, as EXIT does
      break;
    default:
      break;
  }
}

Surface composeInfoWindow(const Game& g) {
  Surface out(kInfoWidth, kInfoHeight, paletteColor(kButtonFace));
  if (g.info.pageVisible) bitblt(out, 0, 0, kPageWidth, kPageHeight, g.info.page, 0, 0, Rop::Copy);
  for (int k = 1; k <= 5; ++k)
    if (g.info.buttonVisible[k]) drawButton(g, out, kButtons[k]);
  return out;
}

InfoView infoView(const Game& g) {
  InfoView v;
  v.shown = g.info.shown;
  v.caption = g.info.caption;
  v.version = g.info.version;
  v.compose = [&g] { return composeInfoWindow(g); };
  return v;
}

}  // namespace velkaron
