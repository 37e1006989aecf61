// Loading BMP pictures of any variant into a surface (the loader goes by content, not by the
// file's extension).
#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "platform/surface.h"

namespace velkaron {

// A picture, sound or data file that is missing or cannot be used.
class MediaError : public std::runtime_error {
 public:
  MediaError(const std::string& file, const std::string& why)
      : std::runtime_error(file + ": " + why), file_(file) {}
  const std::string& file() const { return file_; }

 private:
  std::string file_;
};

// Decodes BMP bytes into dst (which takes the picture's size). Throws MediaError naming `name`.
void decodeBmp(const uint8_t* data, size_t size, Surface& dst, const std::string& name);
// Checks the start of the BMP file at hostPath as loadBmp does before it decodes: a file that
// is missing, unreadable, empty or too large, or whose header is unusable, throws the MediaError
// loadBmp would throw. A fault further in is found only by decoding.
void checkBmp(const std::string& hostPath, const std::string& name);
// Reads the BMP file at hostPath into dst, held one byte a pixel where it is gray (a mask:
// Surface::holdGray). Throws MediaError naming `name` (the game's own path).
void loadBmp(const std::string& hostPath, Surface& dst, const std::string& name);
Surface loadBmp(const std::string& hostPath);

// Writes a surface as a 24-bit BMP file; false when it cannot be written.
bool saveBmp(const Surface& s, const std::string& hostPath);

}  // namespace velkaron
