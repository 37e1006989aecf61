// The sound module: the load-and-play step of the ten effects and its three failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "platform/paths.h"
#include "shell/shell.h"
#include "sound/sound.h"
#include "support/fixture.h"
#include "support/media.h"

using namespace velkaron;
using fixture::HeadlessGame;

namespace {

// Counts the message boxes in the platform's event log. rfind with position 0 matches the "msgbox
// " prefix only at the start of each line.
int boxes(const HeadlessGame& h) {
  return static_cast<int>(std::count_if(h.platform.events.begin(), h.platform.events.end(),
                                        [](const std::string& e) { return e.rfind("msgbox ", 0) == 0; }));
}
// The same count for played sounds, whose log lines start with "sound ".
int sounds(const HeadlessGame& h) {
  return static_cast<int>(std::count_if(h.platform.events.begin(), h.platform.events.end(),
                                        [](const std::string& e) { return e.rfind("sound ", 0) == 0; }));
}
// A new fixture data folder with the effect files added. The tag is passed on to makeDataDir.
std::string withEffects(const std::string& tag) {
  const std::string d = fixture::makeDataDir(tag);
  fixture::addEffects(d);
  return d;
}

// A WAV of the same length as tinyWav(50) with other samples.
std::vector<uint8_t> otherWav() {
  std::vector<uint8_t> w = fixture::tinyWav(50);
  // Flipping bits in the last byte keeps the file's length and header but changes its samples.
  // Size alone therefore cannot tell this file from tinyWav(50).
  w.back() ^= 0x55;
  return w;
}

}  // namespace

// Buffers are made lazily: sebuf[k] stays 0 until effect k is first played, then holds a nonzero
// handle. Ten effects played once each leave exactly ten live buffers and no box.
TEST(Effects, FirstPlayOfEachEffectMakesOneBufferAndPlaysIt) {
  fixture::RemoveAtEnd data(withEffects("fx-first"));
  HeadlessGame h(data.dir);
  ASSERT_NE(h.g.dsobj, 0);
  for (int k = 0; k < 10; ++k) {
    ASSERT_EQ(h.g.sebuf[k], 0) << "no buffer before the first play";
    playEffect(h.g, k);
    EXPECT_NE(h.g.sebuf[k], 0) << k;
    EXPECT_TRUE(h.logged(std::string("sound ") + fixture::kEffectFiles[k])) << k;
  }
  EXPECT_EQ(h.platform.liveBuffers.size(), 10u) << "one buffer per effect";
  EXPECT_EQ(boxes(h), 0);
}

// Replaying effect 3 frees its earlier buffer before making a new one, so the first volley stops.
// The explosion's buffer in slot 0 stays live. The missile file is logged as played twice.
TEST(Effects, ASecondPlayCutsTheFirstWhileAnotherEffectKeepsSounding) {
  fixture::RemoveAtEnd data(withEffects("fx-cut"));
  HeadlessGame h(data.dir);
  playEffect(h.g, 3);  // a volley
  const int first = h.g.sebuf[3];
  playEffect(h.g, 0);  // an explosion overlaps it
  const int explosion = h.g.sebuf[0];
  h.frames(7);
  playEffect(h.g, 3);  // the next volley, 7 frames later
  EXPECT_NE(h.g.sebuf[3], first);
  const auto& live = h.platform.liveBuffers;
  EXPECT_EQ(std::count(live.begin(), live.end(), first), 0) << "the first missile sound is freed, so it stops";
  EXPECT_EQ(std::count(live.begin(), live.end(), int(h.g.sebuf[3])), 1);
  EXPECT_EQ(std::count(live.begin(), live.end(), explosion), 1) << "the explosion goes on";
  EXPECT_EQ(h.countLogged("sound wave\\missile.wav"), 2);
}

// The wave folder is missing, but dsobj is still set. Every effect stays silent over two rounds:
// no buffer, no sound line, no box, and frames still run.
TEST(Effects, WithoutTheWaveFolderTheGameRunsSilentlyAndShowsNothing) {
  fixture::RemoveAtEnd data(fixture::makeDataDir("fx-nowave"));
  HeadlessGame h(data.dir);
  ASSERT_NE(h.g.dsobj, 0) << "the sound interface exists; only the files are missing";
  for (int round = 0; round < 2; ++round)
    for (int k = 0; k < 10; ++k) playEffect(h.g, k);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(h.g.sebuf[k], 0);
  EXPECT_EQ(sounds(h), 0);
  EXPECT_EQ(boxes(h), 0);
  EXPECT_TRUE(h.frames(3)) << "the game goes on";
}

// A missing file is not remembered as missing. Once it is written, the very next play of effect 5
// loads it and sounds.
TEST(Effects, AMissingFileIsSilentAndTheNextPlayTriesAgain) {
  fixture::RemoveAtEnd data(withEffects("fx-later"));
  const std::string& d = data.dir;
  std::filesystem::remove(hostPath(d, "wave\\get.wav"));
  HeadlessGame h(d);
  playEffect(h.g, 5);
  EXPECT_EQ(h.g.sebuf[5], 0);
  EXPECT_EQ(sounds(h) + boxes(h), 0);
  fixture::writeBytes(hostPath(d, "wave\\get.wav"), fixture::tinyWav(50));
  playEffect(h.g, 5);
  EXPECT_NE(h.g.sebuf[5], 0);
  EXPECT_TRUE(h.logged("sound wave\\get.wav"));
}

// Unlike a missing file, a file that exists but cannot be decoded shows a box at every play, with
// text starting with the file's path. Slot 4 never gets a buffer, and effect 5 still plays.
TEST(Effects, AFileThatCannotBeUsedShowsItsErrorAtEveryPlay) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  const std::vector<uint8_t> wav = fixture::tinyWav(100);
  const Case cases[] = {
      {"not a WAV at all", {'h', 'e', 'l', 'l', 'o'}},
      {"an empty file", {}},
      {"a WAV cut off in its header", std::vector<uint8_t>(wav.begin(), wav.begin() + 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::RemoveAtEnd data(withEffects("fx-bad"));
    const std::string& d = data.dir;
    fixture::writeBytes(hostPath(d, "wave\\don.wav"), c.bytes);
    HeadlessGame h(d);
    // Clearing the log after construction makes boxes and sounds count only the plays below.
    h.platform.events.clear();
    for (int play = 1; play <= 3; ++play) {
      playEffect(h.g, 4);
      EXPECT_EQ(h.g.sebuf[4], 0);
      // ASSERT stops the case at the first miss, so the back() check below only runs when the last
      // event is a box.
      ASSERT_EQ(boxes(h), play) << "one box at every play";
      EXPECT_EQ(h.platform.events.back().rfind("msgbox VbDSnd.Dll|wave\\don.wav: ", 0), 0u)
          << h.platform.events.back();
    }
    playEffect(h.g, 5);  // the other effects are not concerned
    EXPECT_EQ(boxes(h), 3);
    EXPECT_TRUE(h.logged("sound wave\\get.wav"));
    EXPECT_EQ(sounds(h), 1);
  }
}

// Without a device, Form_Load shows one warning and leaves dsobj 0. After that, even don.wav,
// which holds one byte, plays silently and shows no box, since nothing is loaded without an
// interface.
TEST(Effects, NoSoundDeviceShowsOneWarningAtStartUpAndEveryPlayIsSilent) {
  fixture::RemoveAtEnd data(withEffects("fx-nodev"));
  const std::string& d = data.dir;
  fixture::writeBytes(hostPath(d, "wave\\don.wav"), {'x'});  // would show a box with a device
  // The fixture is built with false and Form_Load is called explicitly, so soundDevice can be
  // switched off before loading.
  HeadlessGame h(d, false);
  h.platform.soundDevice = false;
  Form_Load(h.g);
  EXPECT_EQ(h.g.dsobj, 0);
  ASSERT_EQ(boxes(h), 1);
  EXPECT_TRUE(h.logged(
      "msgbox VbDSnd.Dll|Direct Soundインターフェースが作成できません。 (The sound device cannot be opened: no sound device)"));
  for (int k = 0; k < 10; ++k) playEffect(h.g, k);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(h.g.sebuf[k], 0);
  EXPECT_EQ(boxes(h), 1) << "only the one warning, at start-up";
  EXPECT_EQ(sounds(h), 0);
  EXPECT_TRUE(h.frames(5));
}

// seload gives a nonzero handle for a readable file, and 0 for a missing file or when dsobj is 0.
// No case shows a box.
TEST(Effects, SeloadReturnsZeroWithoutAnInterfaceAndAHandleWithOne) {
  fixture::RemoveAtEnd data(withEffects("fx-seload"));
  HeadlessGame h(data.dir);
  const int buffer = seload(h.g, "wave\\crash1.wav", 1);
  EXPECT_NE(buffer, 0);
  EXPECT_EQ(seload(h.g, "wave\\nothing.wav", 1), 0);
  h.g.dsobj = 0;
  EXPECT_EQ(seload(h.g, "wave\\crash1.wav", 1), 0);
  EXPECT_EQ(boxes(h), 0);
}

// An unchanged file is decoded once; a file changed, damaged or removed between two plays does
// at its next play what a first play of it does.
TEST(Effects, TheFileIsDecodedAgainOnlyWhenItHasChanged) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    void (*between)(const std::string& file);  // what happens to wave\get.wav after the first play
    int decodes, boxes, sounds;                  // after the second play
  };
  // Reading the counts: a decode count of 1 means the first decode was reused, and 2 means the
  // file was read again. A same-size file with a later time, a longer file, and a same-time file
  // renamed over the old one all decode again.
  const Case cases[] = {
      {"unchanged", [](const std::string&) {}, 1, 0, 2},
      {"rewritten with other bytes of the same size, one second later",
       [](const std::string& f) {
         const auto t = fs::last_write_time(f);
         fixture::writeBytes(f, otherWav());
         // The size is unchanged, so only the bytes and this later modification time differ from
         // the first file.
         fs::last_write_time(f, t + std::chrono::seconds(1));
       },
       2, 0, 2},
      {"rewritten longer", [](const std::string& f) { fixture::writeBytes(f, fixture::tinyWav(400)); }, 2, 0, 2},
      {"damaged", [](const std::string& f) { fixture::writeBytes(f, {'R', 'I', 'F', 'F', 1, 2}); }, 2, 1, 1},
      {"removed", [](const std::string& f) { fs::remove(f); }, 1, 0, 1},
      {"replaced by a folder", [](const std::string& f) { fs::remove(f), fs::create_directory(f); }, 1, 0, 1},
      {"replaced by another file moved over it",
       [](const std::string& f) {
         // The replacement has the old file's size and modification time and arrives by rename,
         // yet this case still expects a second decode.
         const auto t = fs::last_write_time(f);
         fixture::writeBytes(f + ".new", otherWav());
         fs::last_write_time(f + ".new", t);
         fs::rename(f + ".new", f);
       },
       2, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::RemoveAtEnd data(withEffects("fx-keep"));
    const std::string file = hostPath(data.dir, "wave\\get.wav");
    fixture::writeBytes(file, fixture::tinyWav(50));
    HeadlessGame h(data.dir);
    h.platform.events.clear();
    // decodes is read before the first play, so the difference counts only this case's two plays.
    const int before = h.platform.decodes;
    playEffect(h.g, 5);
    ASSERT_NE(h.g.sebuf[5], 0);
    const int first = h.g.sebuf[5];
    c.between(file);
    playEffect(h.g, 5);
    EXPECT_EQ(h.platform.decodes - before, c.decodes);
    EXPECT_EQ(boxes(h), c.boxes);
    EXPECT_EQ(sounds(h), c.sounds);
    EXPECT_EQ(h.g.sebuf[5] != 0, c.sounds == 2) << "a buffer exactly when it sounds";
    if (h.g.sebuf[5] != 0) {
      EXPECT_NE(h.g.sebuf[5], first) << "every play makes a new buffer";
    }
    // Only the second play's buffer may stay live: one when it sounded, none when it did not.
    EXPECT_EQ(h.platform.liveBuffers.size(), c.sounds == 2 ? 1u : 0u) << "the first play's buffer is freed";
    EXPECT_LE(h.platform.liveSounds.size(), 1u) << "a sound of a changed file is let go";
    // The third play: a damaged file shows its box again, a removed one stays silent.
    playEffect(h.g, 5);
    // Worked: a damaged file gives one box per play from the second on, so 2 after the third play.
    // Every other case stays at 0.
    EXPECT_EQ(boxes(h), 2 * c.boxes);
    // When the second play sounded, the third adds one more (2 + 1 = 3). Otherwise the count stays
    // at the first play's 1.
    EXPECT_EQ(sounds(h), c.sounds + (c.sounds == 2 ? 1 : 0));
  }
}

// After removal the cached sound is dropped. Two bad bytes then written under the same name are
// decoded and show a box, rather than the old sound being replayed.
TEST(Effects, AFileRemovedAndWrittenAgainSoundsWithItsNewBytes) {
  fixture::RemoveAtEnd data(withEffects("fx-back"));
  const std::string file = hostPath(data.dir, "wave\\get.wav");
  HeadlessGame h(data.dir);
  playEffect(h.g, 5);
  std::filesystem::remove(file);
  playEffect(h.g, 5);
  EXPECT_EQ(h.g.sebuf[5], 0);
  EXPECT_TRUE(h.platform.liveSounds.empty()) << "a removed file's sound is let go";
  fixture::writeBytes(file, {'n', 'o'});
  h.platform.events.clear();
  playEffect(h.g, 5);
  EXPECT_EQ(h.g.sebuf[5], 0);
  EXPECT_EQ(boxes(h), 1) << "the new bytes are read, not the old sound reused";
}

// The file is not looked at while nothing on its path changed; a folder on its path moved away
// (the wave folder, the data folder) makes it silent as a removed file does, and moved back it
// sounds again.
TEST(Effects, AFolderOnTheFilesPathMovedAwayIsSilentAndMovedBackSoundsAgain) {
  namespace fs = std::filesystem;
  // The empty name stands for moving the whole data folder; "wave" moves only the wave subfolder.
  for (const char* folder : {"wave", ""}) {
    SCOPED_TRACE(*folder ? "the wave folder" : "the data folder");
    fixture::RemoveAtEnd data(withEffects("fx-folder"));
    const std::string moved = *folder ? hostPath(data.dir, folder) : data.dir;
    HeadlessGame h(data.dir);
    playEffect(h.g, 5);
    ASSERT_NE(h.g.sebuf[5], 0);
    // While the folder is renamed away the play is silent with no buffer, as for a removed file.
    // Renaming it back lets the next play sound again.
    fs::rename(moved, moved + ".away");
    playEffect(h.g, 5);
    EXPECT_EQ(h.g.sebuf[5], 0);
    fs::rename(moved + ".away", moved);
    playEffect(h.g, 5);
    EXPECT_NE(h.g.sebuf[5], 0);
  }
}
