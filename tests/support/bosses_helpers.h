// Helpers of the boss tests: a data folder whose effects can be played (so the event log shows
// them), and the event log read from a mark on.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "support/fixture.h"

namespace velkaron::bosstest {

// A short valid 16-bit mono PCM WAV file.
inline std::string tinyWav() {
  std::string w;
  const auto u32 = [&w](uint32_t v) { for (int k = 0; k < 4; ++k) w += static_cast<char>((v >> (8 * k)) & 0xFF); };
  const auto u16 = [&w](uint16_t v) { for (int k = 0; k < 2; ++k) w += static_cast<char>((v >> (8 * k)) & 0xFF); };
  const uint32_t samples = 8;
  w += "RIFF";
  u32(36 + 2 * samples);
  w += "WAVEfmt ";
  u32(16);
  u16(1);        // PCM
  u16(1);        // mono
  u32(22050);    // rate
  u32(44100);    // bytes per second
  u16(2);        // block
  u16(16);       // bits
  w += "data";
  u32(2 * samples);
  w += std::string(2 * samples, '\0');
  return w;
}

// The small fixture folder with the ten effects added; removed again when it goes out of scope
// (the pictures take tens of megabytes).
struct DataDir {
  std::string path;
  explicit DataDir(const std::string& tag) : path(fixture::makeDataDir(tag)) {
    for (const char* e : {"crash1", "crash2", "crash3", "missile", "don", "get", "pdown", "warning", "crash4", "crash5"})
      fixture::writeText(hostPath(path, std::string("wave\\") + e + ".wav"), tinyWav());
  }
  ~DataDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  DataDir(const DataDir&) = delete;
  DataDir& operator=(const DataDir&) = delete;
  operator const std::string&() const { return path; }  // NOLINT(google-explicit-constructor)
};

// One such folder for every test of the process that leaves the files as they are.
inline const std::string& sharedDataDir() {
  static const DataDir d("bosses");
  return d.path;
}

// The events logged from index `from` on.
inline std::vector<std::string> eventsFrom(const fixture::HeadlessGame& h, size_t from) {
  return std::vector<std::string>(h.platform.events.begin() + static_cast<long>(from), h.platform.events.end());
}

}  // namespace velkaron::bosstest
