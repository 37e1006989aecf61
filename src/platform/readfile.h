// Reading outside files with bounds. A file read whole must be a regular file no larger than
// the limit its kind allows; it is opened without waiting (a named pipe with no writer reads as
// empty) and never read beyond the limit, whatever the file claims or becomes while it is read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velkaron {

// The largest files the game reads whole: pictures (its biggest is under 6 MB), effects and
// tracks.
constexpr size_t kMaxPictureBytes = size_t(64) << 20;
constexpr size_t kMaxEffectBytes = size_t(16) << 20;
constexpr size_t kMaxTrackBytes = size_t(4) << 20;

enum class ReadStatus { Ok, Missing, NotAFile, TooLarge, ReadError };

// Opens the file at hostPath for reading if it is a regular file of at most `limit` bytes, with
// its size; anything else gives no descriptor and says why in `why`, as readWholeFile does.
ReadStatus openRegularFile(const std::string& hostPath, size_t limit, int& fd, uint64_t& size, std::string& why);

// Reads the file at hostPath into `bytes` if it is a regular file of at most `limit` bytes.
// Anything else leaves `bytes` empty and says why in `why` ("larger than 64 MB", ...).
ReadStatus readWholeFile(const std::string& hostPath, size_t limit, std::vector<uint8_t>& bytes, std::string& why);

// Opens a file for reading piece by piece without waiting on it (a named pipe with no writer
// ends at once); -1 when it cannot be opened or is a folder.
int openForReading(const std::string& hostPath);

}  // namespace velkaron
