// The list that ties each rendering of a track to the MIDI bytes it was made from, and the
// game's data folder holding a rendering of every track it plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/renderings.h"
#include "support/fixture.h"

using namespace velkaron;
namespace fs = std::filesystem;

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, since the
// stream then yields nothing.
std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Hashes a string's bytes with trackDigest, so in-memory text and file contents are digested the
// same way.
std::string digestOf(const std::string& bytes) {
  return trackDigest(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

// Fixes the digest's form as 16 lowercase hex digits; with no bytes, FNV-1a returns its starting
// value unchanged.
TEST(Renderings, TheDigestIsFnv1aOfTheBytes) {
  EXPECT_EQ(trackDigest(nullptr, 0), "cbf29ce484222325");
  const uint8_t a[] = {'a'};
  EXPECT_EQ(trackDigest(a, 1), "af63dc4c8601ec8c");
  const uint8_t one[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6}, other[] = {'M', 'T', 'h', 'd', 0, 0, 0, 7};
  // The two headers differ only in their last byte, so equal digests here would mean some input
  // bytes were ignored.
  EXPECT_NE(trackDigest(one, sizeof one), trackDigest(other, sizeof other));
}

TEST(Renderings, ARenderingIsFoundOnlyForItsOwnNameAndBytes) {
  // renderingsText writes the header line and then one line per triple of MIDI name, digest and
  // rendering name; the header-less case below shows that findRendering needs that header.
  const std::string list = renderingsText({{"music1.mid", "0123456789abcdef", "music1.ogg"},
                                           {"music2.mid", "fedcba9876543210", "music2.ogg"}});
  struct Case {
    const char* what;
    std::string text;
    const char* midi;
    const char* digest;
    const char* found;
  };
  // Only an exact match of name and digest, in a version-1 list, gives the rendering's name; every
  // other case gives "". A damaged line is skipped, so a good line after it still counts.
  const Case cases[] = {
      {"its own track", list, "music2.mid", "fedcba9876543210", "music2.ogg"},
      {"other bytes under the name (a player's own track)", list, "music1.mid", "fedcba9876543210", ""},
      {"a name not listed", list, "music3.mid", "0123456789abcdef", ""},
      {"a name that only begins like a listed one", list, "music1.m", "0123456789abcdef", ""},
      {"lines ending in CR LF", "VELKARON renderings 1\r\nmusic1.mid 0123456789abcdef music1.ogg\r\n", "music1.mid",
       "0123456789abcdef", "music1.ogg"},
      {"no header: not a list", "music1.mid 0123456789abcdef music1.ogg\n", "music1.mid", "0123456789abcdef", ""},
      {"a newer list", "VELKARON renderings 2\nmusic1.mid 0123456789abcdef music1.ogg\n", "music1.mid",
       "0123456789abcdef", ""},
      {"a rendering outside the folder", "VELKARON renderings 1\nmusic1.mid 0123456789abcdef ../x.ogg\n", "music1.mid",
       "0123456789abcdef", ""},
      {"a rendering in a subfolder", "VELKARON renderings 1\nmusic1.mid 0123456789abcdef sub/x.ogg\n", "music1.mid",
       "0123456789abcdef", ""},
      {"a line with a fourth field", "VELKARON renderings 1\nmusic1.mid 0123456789abcdef a.ogg b.ogg\n", "music1.mid",
       "0123456789abcdef", ""},
      {"a damaged line before a good one",
       "VELKARON renderings 1\nmusic1.mid\nmusic1.mid 0123456789abcdef music1.ogg", "music1.mid", "0123456789abcdef",
       "music1.ogg"},
      {"an empty list", "", "music1.mid", "0123456789abcdef", ""},
  };
  for (const Case& c : cases) {
    // Every case shares one assertion, so the trace names the case that failed.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(findRendering(c.text, c.midi, c.digest), c.found);
  }
}

// The data folder the generator wrote: every track of the game has its rendering, made from
// the bytes of its MIDI file as they are now. A MIDI file changed without rendering it again
// fails here.
TEST(Renderings, EveryTrackOfTheDataHasARenderingOfItsBytes) {
  const fs::path midi = fs::path(fixture::realDataDir()) / "midi";
  const std::string list = bytesOf(midi / kRenderingsList);
  // rfind at position 0 checks that the list starts with the header line; without it, every track
  // would fail below with a less clear message.
  ASSERT_EQ(list.rfind(std::string(kRenderingsHeader) + "\n", 0), 0u) << "no list of renderings";
  size_t tracks = 0;
  for (const auto& entry : fs::directory_iterator(midi)) {
    // Only .mid files count as tracks; the list, the renderings and any other files are skipped.
    if (entry.path().extension() != ".mid") continue;
    ++tracks;
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    const std::string rendering = findRendering(list, name, digestOf(bytesOf(entry.path())));
    // An ASSERT inside the loop returns from the whole test, so no file named by an empty
    // rendering is read.
    ASSERT_FALSE(rendering.empty()) << "no rendering of these bytes";
    const std::string ogg = bytesOf(midi / rendering);
    // The Ogg capture pattern, a Vorbis marker and a size floor together reject an empty or wrong
    // file that only carries the right name.
    EXPECT_EQ(ogg.substr(0, 4), "OggS");
    EXPECT_NE(ogg.find("vorbis"), std::string::npos);
    EXPECT_GT(ogg.size(), 100000u) << "a rendering of a track of 30 s or more";
  }
  // The count catches a track added or removed, and also a folder with no tracks, which would
  // otherwise pass the loop without checking anything.
  EXPECT_EQ(tracks, 10u);
}

TEST(Renderings, TheListBesideTheTrackNamesItsRendering) {
  const fs::path dir = fixture::makeTempDir("renderings");
  const std::string ours = "MThd our own track", theirs = "MThd a player's own track";
  std::ofstream(dir / "music1.mid", std::ios::binary) << ours;
  const std::string track = (dir / "music1.mid").string();
  // With no list beside the track there is nothing to find.
  EXPECT_EQ(renderingOf(track, digestOf(ours)), "") << "no list";
  std::ofstream(dir / kRenderingsList, std::ios::binary) << renderingsText({{"music1.mid", digestOf(ours), "music1.ogg"}});
  // The result is the rendering's path in the track's own folder, not the bare name from the list.
  EXPECT_EQ(renderingOf(track, digestOf(ours)), (dir / "music1.ogg").string());
  // Other bytes under a listed name get no rendering, and neither does a name missing from the
  // list.
  EXPECT_EQ(renderingOf(track, digestOf(theirs)), "");
  EXPECT_EQ(renderingOf((dir / "music2.mid").string(), digestOf(ours)), "");
  fs::remove_all(dir);
}
