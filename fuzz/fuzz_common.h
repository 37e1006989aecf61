// Shared by the fuzz targets that feed a data file to the game: one data folder made once, the
// file under test replaced by the input, and the game's own procedure run on it. A bad file may
// end the program (the error box and ProgramEnd); it must never crash or read out of bounds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/paths.h"
#include "support/fixture.h"

namespace velkaron::fuzzing {

inline const std::string& dataDir() {
  static const std::string dir = fixture::makeDataDir("fuzz");
  return dir;
}

// The file is written anew (its old name unlinked first): the folder's files are links to the
// shared fixture, which must not change.
inline void putFile(const std::string& gamePath, const uint8_t* data, size_t size) {
  fixture::writeText(hostPath(dataDir(), gamePath), std::string(reinterpret_cast<const char*>(data), size));
}

}  // namespace velkaron::fuzzing
