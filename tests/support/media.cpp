/*
 * Builds small sound and music files in memory and writes them into a test data folder under the
 * game's effect and track names. wavFile lays out a mono 16-bit WAV header field by field with the
 * little-endian helpers, then the samples, and tinyWav and silentWav only choose the samples.
 * tinyMidi wraps a fixed event list in a header chunk and one track chunk whose fields are
 * big-endian, as MIDI files need. addEffects writes one WAV under every name of kEffectFiles, and
 * addTracks writes a fresh tinyMidi under every name of kTrackFiles but one.
 */
#include "support/media.h"

#include <filesystem>
#include <fstream>

#include "platform/paths.h"
#include "support/fixture.h"

namespace velkaron::fixture {

const char* const kEffectFiles[10] = {"wave\\crash1.wav",  "wave\\crash2.wav", "wave\\crash3.wav",
                                      "wave\\missile.wav", "wave\\don.wav",    "wave\\get.wav",
                                      "wave\\pdown.wav",   "wave\\warning.wav", "wave\\crash4.wav",
                                      "wave\\crash5.wav"};
const char* const kTrackFiles[10] = {"midi\\music1.mid", "midi\\music2.mid", "midi\\music3.mid",
                                     "midi\\music4.mid", "midi\\music5.mid", "midi\\music6.mid",
                                     "midi\\musicb.mid", "midi\\musicbb.mid", "midi\\musice.mid",
                                     "midi\\ending.mid"};

namespace {
// Little-endian, low byte first: 0x12345678 goes in as 78 56 34 12.
void put32(std::vector<uint8_t>& v, uint32_t x) {
  for (int n = 0; n < 4; ++n) v.push_back(static_cast<uint8_t>(x >> (8 * n)));
}
void put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
// Most significant byte first: putBig(v, 480, 2) appends 01 E0.
void putBig(std::vector<uint8_t>& v, uint32_t x, int bytes) {
  for (int n = bytes - 1; n >= 0; --n) v.push_back(static_cast<uint8_t>(x >> (8 * n)));
}
}  // namespace

std::string wavFile(const std::vector<int16_t>& samples, std::optional<uint32_t> claimedBytes) {
  // Two bytes per mono 16-bit sample, so 8 samples give 16. A claimed count overrides this without
  // changing the samples written, so the header and the data can disagree.
  const uint32_t rate = 22050, bytes = claimedBytes.value_or(static_cast<uint32_t>(2 * samples.size()));
  std::vector<uint8_t> v = {'R', 'I', 'F', 'F'};
  // The RIFF size counts everything after this field: 4 for "WAVE", 24 for the fmt chunk, 8 for
  // the data chunk's header, plus the data.
  put32(v, 36 + bytes);
  for (char c : std::string("WAVEfmt ")) v.push_back(static_cast<uint8_t>(c));
  put32(v, 16);
  put16(v, 1);  // PCM
  put16(v, 1);  // mono
  put32(v, rate);
  // Byte rate is sample rate times 2 bytes a frame: 44100.
  put32(v, rate * 2);
  put16(v, 2);  // bytes per frame
  put16(v, 16);
  for (char c : std::string("data")) v.push_back(static_cast<uint8_t>(c));
  put32(v, bytes);
  for (int16_t s : samples) put16(v, static_cast<uint16_t>(s));
  return std::string(v.begin(), v.end());
}

std::vector<uint8_t> tinyWav(int ms) {
  // 120 ms gives 22050 * 120 / 1000 = 2646 samples.
  std::vector<int16_t> tone(22050 * static_cast<uint32_t>(ms) / 1000);
  // The level flips every 25 samples, a period of 50 samples: 22050 / 50 = 441 Hz.
  for (size_t n = 0; n < tone.size(); ++n) tone[n] = (n / 25) % 2 ? 0x2000 : -0x2000;
  const std::string w = wavFile(tone);
  return std::vector<uint8_t>(w.begin(), w.end());
}

std::string silentWav() { return wavFile(std::vector<int16_t>(8, 0)); }

std::vector<uint8_t> tinyMidi() {
  const std::vector<uint8_t> events = {
      0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 120 bpm
      0x00, 0xC0, 0x00,                          // piano
      0x00, 0x90, 0x3C, 0x64, 0x83, 0x60, 0x80, 0x3C, 0x40,  // C4, a quarter
      0x00, 0x90, 0x40, 0x64, 0x83, 0x60, 0x80, 0x40, 0x40,  // E4, a quarter
      0x87, 0x40, 0xFF, 0x2F, 0x00,              // end of the track a half note later
  };
  std::vector<uint8_t> v = {'M', 'T', 'h', 'd'};
  // Header chunk of length 6: format 0, one track, 480 ticks per quarter note.
  putBig(v, 6, 4);
  putBig(v, 0, 2);
  putBig(v, 1, 2);
  putBig(v, 480, 2);
  for (char c : std::string("MTrk")) v.push_back(static_cast<uint8_t>(c));
  // The track length field counts only the event bytes that follow it.
  putBig(v, static_cast<uint32_t>(events.size()), 4);
  v.insert(v.end(), events.begin(), events.end());
  return v;
}

void writeBytes(const std::string& hostFile, const std::vector<uint8_t>& bytes) {
  // Parent folders are made first because the stream does not create them; a failed open or write
  // is not reported.
  std::filesystem::create_directories(std::filesystem::path(hostFile).parent_path());
  std::ofstream(hostFile, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
}

void addEffects(const std::string& dir) {
  const std::vector<uint8_t> tone = tinyWav(120);
  addEffects(dir, std::string(tone.begin(), tone.end()));
}

void addEffects(const std::string& dir, const std::string& wav) {
  // The WAV is already held as a string, so it goes through writeText.
  for (const char* f : kEffectFiles) writeText(hostPath(dir, f), wav);
}

void addTracks(const std::string& dir, const std::string& leaveOut) {
  // Names are compared as strings, so the default "" matches none and all ten tracks are written.
  for (const char* f : kTrackFiles)
    if (leaveOut != f) writeBytes(hostPath(dir, f), tinyMidi());
}

}  // namespace velkaron::fixture
