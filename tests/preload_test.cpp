// Pictures decoded ahead of time: the window's game decodes the sheets of stage 1 while the title
// shows; the first stage then holds the same pixels as when it loads them itself, and a picture
// that cannot be used fails as it does without the preparation.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "play/play.h"
#include "shell/preload.h"
#include "shell/shell.h"
#include "support/fixture.h"

using namespace velkaron;

namespace {

const char* const kStageSheets[] = {"Picture3", "Picture11", "Picture12", "Picture13", "Picture14", "Picture17",
                                    "Picture18"};

std::vector<const Surface*> stageSheets(const Game& g) {
  return {&g.Picture3, &g.Picture11, &g.Picture12, &g.Picture13, &g.Picture14, &g.Picture17, &g.Picture18};
}

// Start-up, `titleFrames` frames of the title, then stage 1; the message boxes shown.
std::vector<std::string> startStage1(fixture::HeadlessGame& h, bool prepareAhead, int titleFrames) {
  h.g.prepareAhead = prepareAhead;
  try {
    Form_Load(h.g);
    h.frames(titleFrames);
    gamestart(h.g);
    stagesakusei(h.g);
  } catch (const ProgramEnd&) {
  }
  std::vector<std::string> boxes;
  for (const std::string& e : h.platform.events)
    if (e.rfind("msgbox ", 0) == 0) boxes.push_back(e);
  return boxes;
}

}  // namespace

TEST(Preload, TheFirstStageHoldsTheSamePixelsAsWhenItLoadsThemItself) {
  const std::string dir = fixture::realDataDir();
  for (int titleFrames : {1, 0}) {  // decoded during the title, or not started before the stage
    SCOPED_TRACE(titleFrames);
    fixture::HeadlessGame prepared(dir, false), loaded(dir, false);
    EXPECT_TRUE(startStage1(prepared, true, titleFrames).empty());
    EXPECT_EQ(prepared.g.preparedPictures != nullptr, titleFrames > 0);
    EXPECT_TRUE(startStage1(loaded, false, titleFrames).empty());
    EXPECT_EQ(loaded.g.preparedPictures, nullptr);  // only a game that asks for it prepares
    const std::vector<const Surface*> a = stageSheets(prepared.g), b = stageSheets(loaded.g);
    for (size_t k = 0; k < a.size(); ++k) {
      EXPECT_FALSE(a[k]->empty()) << kStageSheets[k];
      EXPECT_EQ(a[k]->width(), b[k]->width()) << kStageSheets[k];
      EXPECT_EQ(a[k]->height(), b[k]->height()) << kStageSheets[k];
      EXPECT_TRUE(a[k]->pixels() == b[k]->pixels()) << kStageSheets[k];
    }
    EXPECT_EQ(prepared.g.chijow, loaded.g.chijow);
    // Each prepared picture is taken once: the next stage 1 loads its own.
    Surface again;
    EXPECT_FALSE(takePreparedPicture(prepared.g, "stage1\\teki.bmp", again));
    EXPECT_TRUE(again.empty());
  }
}

TEST(Preload, APictureThatCannotBeUsedFailsAsWithoutThePreparation) {
  for (const char* broken : {"stage1/teki.bmp", "stage1/haikei.bmp"}) {
    SCOPED_TRACE(broken);
    std::vector<std::string> boxes[2];
    for (bool prepare : {true, false}) {
      const std::string dir = fixture::makeDataDir(std::string("preload") + (prepare ? "1" : "0"));
      fixture::writeText(dir + "/" + broken, "not a picture");
      fixture::HeadlessGame h(dir, false);
      boxes[prepare] = startStage1(h, prepare, 3);
      EXPECT_TRUE(h.g.ended);
      // The message names the file by its full path: each run has a folder of its own.
      for (std::string& box : boxes[prepare])
        for (size_t at; (at = box.find(dir)) != std::string::npos;) box.replace(at, dir.size(), "DATA");
    }
    ASSERT_EQ(boxes[1].size(), 1u);
    EXPECT_EQ(boxes[1], boxes[0]);
  }
}
