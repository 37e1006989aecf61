#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/valuefile.h"
#include "support/fixture.h"

using namespace velkaron;

static std::vector<std::string> items(const std::string& text) {
  ValueReader r(text);
  std::vector<std::string> out;
  std::string item;
  while (r.next(item)) out.push_back(item);
  return out;
}

TEST(ValueReader, Separators) {
  using V = std::vector<std::string>;
  EXPECT_EQ(items("1,2\r\n3\r\n"), (V{"1", "2", "3"}));
  EXPECT_EQ(items("1,2\n3"), (V{"1", "2", "3"}));       // LF only, no final line end
  EXPECT_EQ(items("  7 , 8 \r\n"), (V{"7", "8"}));        // spaces around items are dropped
  EXPECT_EQ(items("a,,b"), (V{"a", "", "b"}));            // an empty item between two commas
  EXPECT_EQ(items("\r\n\r\n5"), (V{"5"}));                // empty lines hold no item
  EXPECT_EQ(items(""), V{});
}

TEST(ValueReader, QuotedItemsKeepCommas) {
  using V = std::vector<std::string>;
  EXPECT_EQ(items("\"Space, then fire\",next\r\n"), (V{"Space, then fire", "next"}));
  EXPECT_EQ(items("\"unterminated, quote\r\nx"), (V{"unterminated, quote", "x"}));
  EXPECT_EQ(items("\"  kept  \""), (V{"  kept  "}));
}

TEST(ValueReader, NumbersAndBadValues) {
  ValueReader r("10000,-2.5,1e3,abc,12x");
  double v = 0;
  ASSERT_TRUE(r.nextNumber(v));
  EXPECT_EQ(v, 10000);
  ASSERT_TRUE(r.nextNumber(v));
  EXPECT_EQ(v, -2.5);
  ASSERT_TRUE(r.nextNumber(v));
  EXPECT_EQ(v, 1000);
  EXPECT_FALSE(r.nextNumber(v));
  EXPECT_TRUE(r.bad());
  EXPECT_FALSE(r.nextNumber(v));
  EXPECT_TRUE(r.bad());
  EXPECT_FALSE(r.nextNumber(v));
  EXPECT_FALSE(r.bad());  // the end of the text, not a bad value
}

// The same items from a file, read piece by piece, as from the text in memory; items cross the
// pieces the file is read in.
TEST(ValueReader, FileReadPieceByPieceGivesTheSameItems) {
  std::string text;
  for (int k = 0; k < 3000; ++k) text += (k % 7 == 0 ? "\"q, " + std::to_string(k) + "\"" : std::to_string(k * 37)) + (k % 11 ? "," : "\r\n");
  const std::string path = fixture::makeTempDir("values") + "/values.txt";
  fixture::writeText(path, text);
  ValueReader file;
  ASSERT_TRUE(ValueReader::fromFile(path, file));
  std::vector<std::string> fromFile;
  std::string item;
  while (file.next(item)) fromFile.push_back(item);
  EXPECT_EQ(fromFile, items(text));
  EXPECT_EQ(fromFile.size(), 3000u);
}

// One item (blanks before it included) may be up to kMaxItem characters; a longer run ends the
// reading and, read as a number, is not a number. Endless files and pipes end at once.
TEST(ValueReader, OverlongItemsAndEndlessFiles) {
  const size_t max = ValueReader::kMaxItem;
  struct Case { std::string text; size_t items; bool overlong; };
  const Case cases[] = {
      {std::string(max, '7') + ",1", 2, false},
      {std::string(max + 1, '7') + ",1", 0, true},
      {"1," + std::string(max + 1, ' ') + "2", 1, true},
      {"\"" + std::string(max + 5, 'x') + "\",1", 0, true},
      {std::string(max + 1, '\0'), 0, true},
  };
  for (const Case& c : cases) {
    ValueReader r(c.text);
    std::string item;
    size_t n = 0;
    while (r.next(item)) ++n;
    EXPECT_EQ(n, c.items) << c.text.size();
    EXPECT_EQ(r.overlong(), c.overlong) << c.text.size();
  }
  ValueReader zero;
  ASSERT_TRUE(ValueReader::fromFile("/dev/zero", zero));
  double v = 0;
  EXPECT_FALSE(zero.nextNumber(v));
  EXPECT_TRUE(zero.bad());  // an endless value is not a number
  const std::string pipe = fixture::makeTempDir("values") + "/pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ValueReader fifo;
  ASSERT_TRUE(ValueReader::fromFile(pipe, fifo));  // opens without waiting for a writer
  EXPECT_FALSE(fifo.nextNumber(v));
  EXPECT_FALSE(fifo.bad());  // no writer: the end of the text
  ValueReader folder;
  EXPECT_FALSE(ValueReader::fromFile(fixture::makeTempDir("values"), folder));
}

TEST(NumberFormat, ShortestRoundTrip) {
  const struct { double v; const char* text; } cases[] = {
      {0, "0"}, {10000, "10000"}, {100000, "100000"}, {12345678, "12345678"}, {148.6, "148.6"}, {-3, "-3"},
      {0.1, "0.1"}, {2.2, "2.2"}};
  for (const auto& c : cases) EXPECT_EQ(formatNumber(c.v), c.text);
}

TEST(NumberLines, WritesCrLfThroughATemporaryFile) {
  const std::string dir = fixture::makeTempDir("lines");
  const std::string path = dir + "/score.txt";
  fixture::writeText(path, "old contents\r\n");
  ASSERT_EQ(writeNumberLines(path, {{10000, 7, 8, 27}, {12.5, 0}}), "");
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  EXPECT_EQ(ss.str(), "10000,7,8,27\r\n12.5,0\r\n");
  std::ifstream tmp(path + ".tmp");
  EXPECT_FALSE(tmp.good());  // no temporary file left behind
}

TEST(NumberLines, FailedWriteKeepsTheOldFile) {
  const std::string dir = fixture::makeTempDir("lines");
  const std::string path = dir + "/score.txt";
  fixture::writeText(path, "old\r\n");
  // A folder in the way of the temporary file makes the write fail before the rename.
  std::filesystem::create_directory(path + ".tmp");
  EXPECT_NE(writeNumberLines(path, {{1}}), "");
  std::ifstream in(path, std::ios::binary);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "old\r");
}
