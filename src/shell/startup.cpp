// Start-up of the game window: common pictures, status strip, sound, tables, ranking, title.
#include <algorithm>
#include <ctime>
#include <iterator>

#include "frontend/frontend.h"
#include "platform/bmp.h"
#include "shell/hooks.h"
#include "shell/preload.h"
#include "shell/shell.h"
#include "sound/sound.h"

namespace velkaron {

void fatalError(Game& g, const std::string& text) {
  g.platform->boxes->show("VELKARON", text);
  endProgram(g, 1);
}

void endProgram(Game& g, int status) {
  g.ended = true;
  g.platform->log("exit");
  throw ProgramEnd{status};
}

std::string pictureMessage(const Game& g, const std::string& path, const std::string& why) {
  return "画像ファイル \"" + path + "\" を読み込めません。 (Cannot load the picture " + path + ": " + why +
         fileNote(g, path) + ")";
}

void loadPicture(Game& g, Surface& dst, const std::string& path) {
  if (&dst == &g.Picture2) g.backBufferBehind = false;  // it holds this picture now
  try {
    // Decoded ahead of time (shell/preload.h), or now.
    if (!takePreparedPicture(g, path, dst)) loadBmp(gamePath(g, path), dst, path);
    holdLoadedPicture(g, dst);
  } catch (const MediaError& e) {
    fatalError(g, pictureMessage(g, path, e.what()));
  }
}

void holdLoadedPicture(const Game& g, Surface& dst) {
  const Surface* masks[] = {&g.Picture5,  &g.Picture7,  &g.Picture9,  &g.Picture10, &g.Picture12, &g.Picture14,
                            &g.Picture16, &g.Picture18, &g.Picture20, &g.Picture23, &g.Picture25};
  if (std::find(std::begin(masks), std::end(masks), &dst) == std::end(masks)) dst.pixels();  // (made 32-bit if gray)
}

void checkPicture(Game& g, const std::string& path) {
  try {
    checkBmp(gamePath(g, path), path);
  } catch (const MediaError& e) {
    fatalError(g, pictureMessage(g, path, e.what()));
  }
}

void setCaption(Game& g, const std::string& text) {
  if (g.controls.caption == text) return;
  g.controls.caption = text;
  g.platform->log("caption " + text);
}

void setLabel(Game& g, int k, const std::string& text) { g.controls.label[k] = text; }

void setLabelNumber(Game& g, int k, double value) {
  // Decimal digits without allocating (the score is shown on every award of points).
  char buf[32];
  const long long v = static_cast<long long>(value);
  if (static_cast<double>(v) == value) std::snprintf(buf, sizeof buf, "%lld", v);
  else std::snprintf(buf, sizeof buf, "%.15g", value);
  g.controls.label[k].assign(buf);
}

void Form_Load(Game& g) {
  // 1-2. The window is a fixed 600 x 510 client area; the play field and the back buffer.
  g.Picture1.resize(600, 450);
  g.Picture2.resize(600, 450);
  // 3. The common sheets. The title shows none of them: where the platform allows, only their
  // headers are checked now (a file that cannot be used ends the program here as always) and
  // their pixels are decoded right after the first frame.
  const std::vector<std::pair<Surface*, std::string>> sheets = {
      {&g.Picture4, "cara\\jibun.bmp"},   {&g.Picture5, "caraM\\jibun.bmp"},   {&g.Picture6, "cara\\missile.bmp"},
      {&g.Picture7, "caraM\\missile.bmp"}, {&g.Picture8, "cara\\crash.bmp"},    {&g.Picture9, "caraM\\crash.bmp"},
      {&g.Picture10, "caraM\\zkage.bmp"},  {&g.Picture15, "cara\\opt.bmp"},     {&g.Picture16, "caraM\\opt.bmp"},
      {&g.Picture19, "cara\\stage.bmp"},   {&g.Picture20, "caraM\\stage.bmp"},  {&g.Picture22, "cara\\cont.bmp"},
      {&g.Picture23, "caraM\\cont.bmp"},   {&g.Picture24, "cara\\abc.bmp"},     {&g.Picture25, "caraM\\abc.bmp"},
  };
  if (g.platform->window->decodeSheetsLater()) {
    for (const auto& [surface, path] : sheets) checkPicture(g, path);
    decodeSheetsLater(g, sheets);
  } else {
    for (const auto& [surface, path] : sheets) loadPicture(g, *surface, path);
  }
  // 4. The status strip: the life bar on the window's background colour 7, the labels.
  g.Picture21.resize(200, 30, paletteColor(7));
  setLabel(g, 1, "0");
  setLabel(g, 2, "SCORE");
  setLabel(g, 3, "LIFE");
  // 5. Slot groups and the boss time.
  g.slotend[0] = 5;
  g.slotend[1] = 9;
  g.slotend[2] = 13;
  g.slotend[3] = 15;
  g.bosstime = 5000;
  // 6. The sound module.
  seinit(g);
  // 7. Effects.
  for (int k = 0; k < 10; ++k) g.sefile[k] = kEffectFiles[k];
  // 8. Tracks: 0 boss, 4..9 stages 1..6, 10 unused, 11 name entry, 12 ending, 13 last boss.
  g.midifile[0] = "midi\\musicb.mid";
  for (int k = 4; k <= 9; ++k) g.midifile[k] = "midi\\music" + std::to_string(k - 3) + ".mid";
  g.midifile[10] = "midi\\musicb.mid";
  g.midifile[11] = "midi\\musice.mid";
  g.midifile[12] = "midi\\ending.mid";
  g.midifile[13] = "midi\\musicbb.mid";
  // 9. The ranking (a playback brings the table of its recording).
  if (!g.replay || !g.replay->loadTable(g)) readScoreFile(g);
  // 10. The window is shown.
  g.controls.windowShown = true;
  g.platform->window->show(windowView(g));
  // 11. The random generator is seeded from the clock.
  const uint64_t clockSeed =
      static_cast<uint64_t>(std::time(nullptr)) ^ (static_cast<uint64_t>(g.platform->timer->ticks()) << 32);
  g.random.seed(g.replay ? g.replay->startSeed(clockSeed) : clockSeed);
  // 12. The best score in the strip.
  setLabel(g, 5, "HI-SCORE");
  setLabelNumber(g, 4, g.rankscore[0]);
  // 13. The title screen.
  titles(g);
}

}  // namespace velkaron
