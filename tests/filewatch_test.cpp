// The watch of files: whatever happens to a watched file or to a folder on its path moves the
// generation; a look at the file does not.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/filewatch.h"
#include "support/fixture.h"

using namespace velkaron;
namespace fs = std::filesystem;

// Each case builds a fresh tree top/a/wave/get.wav, watches that file, applies one change and
// checks that only the cases marked seen move the generation.
TEST(FileWatch, AChangeToTheFileOrToAFolderOnItsPathIsSeen) {
#if !defined(__linux__)
  GTEST_SKIP() << "every look is a change where nothing can be watched";
#endif
  struct Case {
    const char* what;
    // Receives the temporary top folder and the watched file's full path, so a case can act on the
    // file or on any folder above it.
    std::function<void(const std::string& top, const std::string& file)> change;
    bool seen;
  };
  const Case cases[] = {
      {"nothing", [](const std::string&, const std::string&) {}, false},
      {"read", [](const std::string&, const std::string& f) { (void)fs::file_size(f), std::ifstream(f).get(); }, false},
      {"written", [](const std::string&, const std::string& f) { fixture::writeText(f, "other"); }, true},
      {"removed", [](const std::string&, const std::string& f) { fs::remove(f); }, true},
      {"its permissions", [](const std::string&, const std::string& f) { ::chmod(f.c_str(), 0); }, true},
      {"another file moved over it",
       [](const std::string&, const std::string& f) {
         // Writing a side file and renaming it over the watched name swaps in a new file, so the
         // watch has to see the name being replaced, not just writes to the old file.
         fixture::writeText(f + ".new", "new");
         fs::rename(f + ".new", f);
       },
       true},
      {"its folder moved away", [](const std::string& top, const std::string&) { fs::rename(top + "/a/wave", top + "/a/w2"); },
       true},
      {"a folder above moved away", [](const std::string& top, const std::string&) { fs::rename(top + "/a", top + "/b"); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string top = fixture::makeTempDir("watch");
    fixture::RemoveAtEnd gone(top);
    // Two folder levels let one case move the file's own folder and another move a folder above
    // it.
    fs::create_directories(top + "/a/wave");
    const std::string file = top + "/a/wave/get.wav";
    fixture::writeText(file, "sound");
    FileWatch w;
    ASSERT_TRUE(w.add(file));
    const uint64_t before = w.generation();
    // Nothing happens between the two reads, so reading the generation must not itself count as a
    // change.
    EXPECT_EQ(w.generation(), before) << "a look is no change";
    c.change(top, file);
    EXPECT_EQ(w.generation() != before, c.seen);
  }
}

TEST(FileWatch, AFileThatIsNotThereCannotBeWatched) {
  const std::string top = fixture::makeTempDir("watch-none");
  fixture::RemoveAtEnd gone(top);
  FileWatch w;
  EXPECT_FALSE(w.add(top + "/nothing.wav"));
}
