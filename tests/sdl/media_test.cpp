// The generated effects and tracks: what SDL and the mixer make of them, how the tracks
// loop, and that writing them again gives the same bytes.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "audio.h"

namespace fs = std::filesystem;

namespace {

// The ten effects under wave/; together with the ten tracks below, they are the exact list of
// files the generator test expects.
const char* const kEffects[] = {"crash1.wav", "crash2.wav", "crash3.wav", "missile.wav", "don.wav",
                                "get.wav",    "pdown.wav",  "warning.wav", "crash4.wav", "crash5.wav"};
const char* const kTracks[] = {"music1.mid", "music2.mid", "music3.mid", "music4.mid", "music5.mid",
                               "music6.mid", "musicb.mid", "musicbb.mid", "musice.mid", "ending.mid"};

std::vector<unsigned char> readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The folder name carries the tag and the process id, so that two calls in one run, and runs in
// parallel, never share a folder; remove_all first clears any leftover folder with the same name.
fs::path generate(const std::string& tag) {
  fs::path dir = fs::temp_directory_path() / ("velkaron_media_" + tag + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  assetgen::writeSounds(dir);
  assetgen::writeMusic(dir);
  return dir;
}

// The effects and tracks as the build wrote them into the game folder.
class Media : public ::testing::Test {
 protected:
  // VELKARON_GAME_DIR is a macro the build must define; these tests read the build's output, not
  // freshly generated files.
  const fs::path dir_ = VELKARON_GAME_DIR;
};

// ---- a small reader of standard MIDI files, independent of the writer ----

struct SmfEvent {
  // An absolute tick, the running sum of every delta time read so far in its track.
  uint32_t tick;
  int status;  // full status byte; 0xff for meta events
  int a, b;    // data bytes, or for a meta event: a = type
  // Payload bytes of a meta event; empty for channel events.
  std::vector<unsigned char> meta;
};

struct Smf {
  // format stays -1 when the header tag is not "MThd", so the callers' assertions that the format
  // is 1 fail instead of reading on.
  int format = -1, division = 0;
  std::vector<std::vector<SmfEvent>> tracks;
};

// Reads the header, then each MTrk chunk up to its stated length, and handles running status and
// meta events; every byte is read through d.at, so a truncated file throws instead of reading past
// the end.
Smf readSmf(const std::vector<unsigned char>& d) {
  Smf smf;
  size_t p = 0;
  // Reads n bytes big-endian and advances p past them; for example, bytes 01 E0 give 480.
  auto be = [&](int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | d.at(p++);
    return v;
  };
  // A variable-length quantity: 7 bits per byte, with the high bit set while more bytes follow;
  // for example, 81 00 gives 128.
  auto vlq = [&] {
    uint32_t v = 0;
    unsigned char c;
    do {
      c = d.at(p++);
      v = v << 7 | (c & 0x7f);
    } while (c & 0x80);
    return v;
  };
  if (std::string(d.begin(), d.begin() + 4) != "MThd") return smf;
  // Skips the four-byte tag and the header's length field; the format, track count and division
  // follow in that order.
  p = 8;
  smf.format = static_cast<int>(be(2));
  int count = static_cast<int>(be(2));
  smf.division = static_cast<int>(be(2));
  for (int t = 0; t < count; ++t) {
    EXPECT_EQ(std::string(d.begin() + p, d.begin() + p + 4), "MTrk");
    p += 4;
    // The chunk's end is its length plus the position just after the length field.
    size_t end = be(4);
    end += p;
    std::vector<SmfEvent> events;
    uint32_t tick = 0;
    int running = 0;
    while (p < end) {
      tick += vlq();
      // A byte without its high bit, where a status is due, is data, so the last channel status is
      // reused.
      int status = d.at(p) & 0x80 ? d.at(p++) : running;
      SmfEvent e{tick, status, 0, 0, {}};
      // A meta event is a type byte and a length, then that many payload bytes; it leaves running
      // unchanged.
      if (status == 0xff) {
        e.a = d.at(p++);
        uint32_t n = vlq();
        e.meta.assign(d.begin() + p, d.begin() + p + n);
        p += n;
      } else {
        running = status;
        e.a = d.at(p++);
        int kind = status & 0xf0;
        // Program change (0xC0) and channel pressure (0xD0) carry one data byte; every other
        // channel message carries two.
        if (kind != 0xc0 && kind != 0xd0) e.b = d.at(p++);
      }
      events.push_back(e);
    }
    smf.tracks.push_back(events);
  }
  return smf;
}

}  // namespace

TEST_F(Media, EveryEffectIsAudible16BitMonoPcmBelowFullScale) {
  struct Case {
    const char* file;
    double minSeconds, maxSeconds;
  };
  const Case cases[] = {{"crash1.wav", 0.2, 1.0},  {"crash2.wav", 0.4, 1.5}, {"crash3.wav", 0.05, 0.5},
                        {"missile.wav", 0.1, 0.6}, {"don.wav", 0.1, 0.8},    {"get.wav", 0.2, 1.0},
                        {"pdown.wav", 0.3, 1.2},   {"warning.wav", 1.2, 1.8}, {"crash4.wav", 0.1, 0.8},
                        {"crash5.wav", 0.8, 2.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path path = dir_ / "wave" / c.file;
    const std::vector<unsigned char> raw = readBytes(path);
    ASSERT_GT(raw.size(), 44u);
    // In a 44-byte header that has its fmt chunk first, bytes 20 and 21 hold the format code,
    // little-endian.
    EXPECT_EQ(raw[20] | raw[21] << 8, 1) << "format code of plain PCM";

    SDL_AudioSpec spec;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The second argument, 1, makes SDL close the file it opened, whether or not loading succeeds.
    ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromFile(path.string().c_str(), "rb"), 1, &spec, &buf, &len), nullptr)
        << SDL_GetError();
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    EXPECT_EQ(spec.channels, 1);
    EXPECT_TRUE(spec.freq == 22050 || spec.freq == 44100) << spec.freq;
    const Sint16* s = reinterpret_cast<const Sint16*>(buf);
    // The count is bytes over 2 because each mono 16-bit sample takes two bytes.
    const size_t n = len / 2;
    int peak = 0;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
      peak = std::max(peak, std::abs(static_cast<int>(s[i])));
      sum += static_cast<double>(s[i]) * s[i];
    }
    SDL_FreeWAV(buf);
    // For example, 11025 samples at 22050 Hz give 0.5 s.
    const double seconds = static_cast<double>(n) / spec.freq;
    EXPECT_GE(seconds, c.minSeconds);
    EXPECT_LE(seconds, c.maxSeconds);
    // For example, a peak of 23197 gives about -3.0 dB, within the range of -4 to -2.
    const double peakDb = 20 * std::log10(peak / 32768.0);
    EXPECT_LT(peakDb, -2.0) << "peaks near -3 dBFS leave headroom";
    EXPECT_GT(peakDb, -4.0);
    // The RMS level in dBFS; -30 corresponds to an RMS of about 1036.
    const double rmsDb = 20 * std::log10(std::sqrt(sum / n) / 32768.0);
    EXPECT_GT(rmsDb, -30.0) << "audible, not a click";
  }
}

// The game opens the mixer at 44100 Hz, 16-bit stereo, and the mixer resamples every 22050 Hz
// effect as it loads it; the resampled wave may ring above the file's own peak, but it must keep
// 2 dB from full scale, where it would clip.
TEST_F(Media, EveryEffectKeepsHeadroomOnceTheMixerHasResampledIt) {
  // The dummy driver lets the mixer open without a sound device.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  for (const char* e : kEffects) {
    Mix_Chunk* c = Mix_LoadWAV((dir_ / "wave" / e).string().c_str());
    ASSERT_NE(c, nullptr) << e << ": " << Mix_GetError();
    const Sint16* s = reinterpret_cast<const Sint16*>(c->abuf);
    int peak = 0;
    // abuf holds the mixer's converted stereo samples; alen is in bytes, so alen / 2 counts the
    // samples of both channels together.
    for (Uint32 i = 0; i < c->alen / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    Mix_FreeChunk(c);
    EXPECT_LT(20 * std::log10(peak / 32768.0), -2.0) << e;
  }
  Mix_CloseAudio();
  SDL_Quit();
}

TEST_F(Media, EveryTrackLoadsInTheMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
  for (const char* t : kTracks) {
    const fs::path path = dir_ / "midi" / t;
    Mix_Music* m = Mix_LoadMUS(path.string().c_str());
    EXPECT_NE(m, nullptr) << t << ": " << Mix_GetError();
    if (m) {
      EXPECT_EQ(Mix_GetMusicType(m), MUS_MID) << t;
      Mix_FreeMusic(m);
    }
  }
  Mix_CloseAudio();
  SDL_Quit();
}

// Every track is a type-1 file whose tracks all end on the same bar line, 30 to 90 s in,
// with drums on channel 10, an instrument on every other channel, and no hanging note.
TEST_F(Media, TracksLoopOnABarLineWithDrumsOnChannel10) {
  for (const char* t : kTracks) {
    SCOPED_TRACE(t);
    const Smf smf = readSmf(readBytes(dir_ / "midi" / t));
    ASSERT_EQ(smf.format, 1);
    ASSERT_GE(smf.tracks.size(), 3u);
    ASSERT_GT(smf.division, 0);

    uint32_t tempo = 0, barTicks = 0;
    for (const SmfEvent& e : smf.tracks[0]) {
      // The tempo meta event (0x51) holds three bytes: microseconds per quarter note.
      if (e.status == 0xff && e.a == 0x51) tempo = e.meta[0] << 16 | e.meta[1] << 8 | e.meta[2];
      // The time signature (0x58) gives the numerator, then the denominator as a power of two; for
      // 3/4 (3, 2) at division 480, 3 * 4 * 480 >> 2 gives 1440 ticks.
      if (e.status == 0xff && e.a == 0x58) barTicks = e.meta[0] * 4 * smf.division >> e.meta[1];
    }
    ASSERT_GT(tempo, 0u);
    ASSERT_GT(barTicks, 0u);

    // The loop's end is taken from the first track; below, every track must end on the same tick.
    const uint32_t end = smf.tracks[0].back().tick;
    std::map<int, bool> programmed, playing;
    int drumNotes = 0;
    for (const auto& track : smf.tracks) {
      ASSERT_FALSE(track.empty());
      EXPECT_EQ(track.back().status, 0xff);
      EXPECT_EQ(track.back().a, 0x2f) << "ends with end-of-track";
      EXPECT_EQ(track.back().tick, end) << "every track ends at the loop's end";
      std::map<int, int> held;  // channel * 128 + key -> notes sounding
      for (const SmfEvent& e : track) {
        const int kind = e.status & 0xf0, ch = e.status & 0x0f;
        if (kind == 0xc0) programmed[ch] = true;
        // A note-on with velocity 0 is not counted here but below, where it is treated as a
        // note-off.
        if (kind == 0x90 && e.b > 0) {
          ++held[ch * 128 + e.a];
          playing[ch] = true;
          // Channel index 9 is MIDI channel 10, the drum channel.
          if (ch == 9) ++drumNotes;
        }
        if (kind == 0x80 || (kind == 0x90 && e.b == 0)) --held[ch * 128 + e.a];
      }
      for (const auto& [key, n] : held) EXPECT_EQ(n, 0) << "note " << key % 128 << " left hanging";
    }
    EXPECT_EQ(end % barTicks, 0u) << "loop ends on a bar line";
    // Ticks over division give quarter notes, and the tempo gives microseconds per quarter note;
    // for example, 38400 / 480 * 500000 / 1e6 gives 40 s.
    const double seconds = static_cast<double>(end) / smf.division * tempo / 1e6;
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 90.0);
    if (std::string(t) == "ending.mid") {
      EXPECT_GE(seconds, 40.0);
      EXPECT_LE(seconds, 60.0);
    }
    EXPECT_GT(drumNotes, 0) << "drums on channel 10";
    for (const auto& [ch, on] : playing) {
      if (ch != 9) {
        // programmed[ch] is false for any channel that never saw a program change, because
        // operator[] inserts false.
        EXPECT_TRUE(programmed[ch]) << "channel " << ch + 1 << " plays without an instrument";
      }
    }
  }
}

TEST_F(Media, TracksDifferInTempoOrMetre) {
  std::map<std::string, std::string> seen;  // tempo and metre -> track
  for (const char* t : kTracks) {
    const Smf smf = readSmf(readBytes(dir_ / "midi" / t));
    std::string sig;
    for (const SmfEvent& e : smf.tracks.at(0))
      if (e.status == 0xff && (e.a == 0x51 || e.a == 0x58 || e.a == 0x59))
        sig += std::string(e.meta.begin(), e.meta.end());
    // emplace fails on a repeated signature; the message is evaluated only then, when seen[sig]
    // already names the earlier track.
    EXPECT_TRUE(seen.emplace(sig, t).second) << t << " has the tempo, metre and key of " << seen[sig];
  }
}

// Within one run too: writing twice gives the same bytes (no state kept between calls).
TEST(MediaGenerator, WritesTheSameFilesTwiceInOneRun) {
  const fs::path once = generate("once"), again = generate("again");
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(once))
    if (e.is_regular_file()) names.push_back(fs::relative(e.path(), once).generic_string());
  std::vector<std::string> expected;
  for (const char* w : kEffects) expected.push_back(std::string("wave/") + w);
  for (const char* m : kTracks) expected.push_back(std::string("midi/") + m);
  std::sort(names.begin(), names.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  // Byte-for-byte equality between the two folders, file by file.
  for (const std::string& n : names) EXPECT_EQ(readBytes(once / n), readBytes(again / n)) << n;
  fs::remove_all(once);
  fs::remove_all(again);
}
