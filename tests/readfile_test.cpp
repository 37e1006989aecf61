// Files read whole: a regular file up to its kind's limit; anything else refused with the reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/readfile.h"
#include "support/fixture.h"

using namespace velkaron;

TEST(ReadWholeFile, RefusesWhatIsNotABoundedRegularFile) {
  const std::string dir = fixture::makeTempDir("readfile");
  fixture::writeText(dir + "/small", "12345");
  fixture::writeText(dir + "/big", "x");
  // One byte over the limit of 1000 passed to readWholeFile below.
  std::filesystem::resize_file(dir + "/big", 1001);
  // A link to a character device, which is refused as not a regular file.
  std::filesystem::create_symlink("/dev/zero", dir + "/zero");
  ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
  struct Case { std::string name; ReadStatus status; size_t size; const char* why; };
  const Case cases[] = {
      {"small", ReadStatus::Ok, 5, ""},
      {"big", ReadStatus::TooLarge, 0, "larger than"},
      {"zero", ReadStatus::NotAFile, 0, "not a regular file"},
      {"pipe", ReadStatus::NotAFile, 0, "not a regular file"},
      {"missing", ReadStatus::Missing, 0, "not found"},
      {".", ReadStatus::NotAFile, 0, "folder"},
  };
  for (const Case& c : cases) {
    // The buffer starts non-empty, so the size check shows that a refusal leaves it empty and a
    // good read replaces its contents.
    std::vector<uint8_t> bytes{1, 2, 3};
    std::string why;
    EXPECT_EQ(readWholeFile(dir + "/" + c.name, 1000, bytes, why), c.status) << c.name;
    EXPECT_EQ(bytes.size(), c.size) << c.name;
    // For "small" the expected reason is empty, and find("") is 0, so any reason passes.
    EXPECT_NE(why.find(c.why), std::string::npos) << c.name << ": " << why;
  }
}
