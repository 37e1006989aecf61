#include "platform/bmp.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <vector>

#include "platform/posixio.h"
#include "platform/readfile.h"

namespace velkaron {

namespace {

// The largest picture the game accepts; the biggest of its own is 1320 x 1440.
constexpr int64_t kMaxSide = 16384, kMaxPixels = int64_t(1) << 26;

int64_t le(const uint8_t* p, int bytes, bool isSigned) {
  uint64_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | p[k];
  if (isSigned && bytes == 4) return static_cast<int32_t>(static_cast<uint32_t>(v));
  return static_cast<int64_t>(v);
}

// Refuses a header whose size would ask for an absurd amount of memory before decoding.
void checkHeader(const uint8_t* data, size_t size, const std::string& name) {
  if (size < 26 || data[0] != 'B' || data[1] != 'M') throw MediaError(name, "not a BMP picture");
  const int64_t headerSize = le(data + 14, 4, false);
  int64_t w = 0, h = 0;
  if (headerSize == 12) {
    w = le(data + 18, 2, false);
    h = le(data + 20, 2, false);
  } else {
    w = le(data + 18, 4, true);
    h = le(data + 22, 4, true);
  }
  if (h < 0) h = -h;  // top-down pictures
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels) {
    throw MediaError(name, "picture size " + std::to_string(w) + " x " + std::to_string(h) + " is not usable");
  }
  // A picture stored row by row (not run-length coded) holds all its rows: a few bytes that
  // claim thousands of rows are refused before the rows are allocated.
  if (headerSize != 12 && size < 14 + 40) throw MediaError(name, "the picture header is cut short");
  const int64_t bits = headerSize == 12 ? le(data + 24, 2, false) : le(data + 28, 2, false);
  const int64_t coding = headerSize == 12 ? 0 : le(data + 30, 4, false);
  const bool runLength = coding == 1 || coding == 2;
  const int64_t rowBytes = (w * bits + 31) / 32 * 4;
  if (!runLength && rowBytes * h > static_cast<int64_t>(size)) {
    throw MediaError(name, "the file holds " + std::to_string(size) + " bytes, fewer than the rows of its " +
                               std::to_string(w) + " x " + std::to_string(h) + " pixels need");
  }
}

// Where the rows of the common layout lie: a BITMAPINFOHEADER (or its V4 / V5 growths), one
// plane, 24 bits a pixel, no compression, all rows in the file after the header.
struct PlainRows {
  int w = 0, h = 0;
  bool topDown = false;
  int64_t offset = 0, stride = 0;
};

// The first bytes a header can need, the V5 header's 14 + 124.
constexpr size_t kHeadBytes = 138;

// True for a picture of the common layout (its header passed checkHeader), with where its rows
// lie; every other layout is left to SDL's loader.
bool plainRows(const uint8_t* head, size_t headBytes, uint64_t fileSize, PlainRows& p) {
  if (headBytes < 54) return false;
  const int64_t headerSize = le(head + 14, 4, false);
  if (headerSize != 40 && headerSize != 108 && headerSize != 124) return false;
  if (le(head + 26, 2, false) != 1 || le(head + 28, 2, false) != 24 || le(head + 30, 4, false) != 0) return false;
  const int64_t w = le(head + 18, 4, true), h = le(head + 22, 4, true);
  const int64_t rows = h < 0 ? -h : h;
  const int64_t offset = le(head + 10, 4, false);
  const int64_t stride = (w * 3 + 3) / 4 * 4;
  if (offset < 14 + headerSize || offset + stride * rows > static_cast<int64_t>(fileSize)) return false;
  p.w = static_cast<int>(w);
  p.h = static_cast<int>(rows);
  p.topDown = h < 0;
  p.offset = offset;
  p.stride = stride;
  return true;
}

// File row `k` (in the order the file stores them) into its row of dst, blue-green-red bytes to
// 0x00RRGGBB.
void putRow(const PlainRows& p, int k, const uint8_t* src, Surface& dst) {
  uint32_t* d = dst.row(p.topDown ? k : p.h - 1 - k);
  for (int x = 0; x < p.w; ++x, src += 3)
    d[x] = static_cast<uint32_t>(src[0]) | static_cast<uint32_t>(src[1]) << 8 | static_cast<uint32_t>(src[2]) << 16;
}

// Reads up to `want` bytes; fewer only at the end of the file or on an error.
size_t readFully(int fd, uint8_t* buf, size_t want) {
  size_t got = 0;
  while (got < want) {
    const auto n = ::read(fd, buf + got, static_cast<unsigned>(want - got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return got;
}

// The rows of a picture of the common layout straight from its file into dst, a few at a time:
// no copy of the whole file and no intermediate surface. False when the file no longer holds
// them (it changed since its size was taken).
bool readPlainRows(int fd, const PlainRows& p, Surface& dst) {
  if (::lseek(fd, static_cast<off_t>(p.offset), SEEK_SET) != static_cast<off_t>(p.offset)) return false;
  dst.resize(p.w, p.h);
  const int perChunk = static_cast<int>(std::max<int64_t>(1, (int64_t(64) << 10) / p.stride));
  std::vector<uint8_t> chunk(static_cast<size_t>(perChunk * p.stride));
  for (int k = 0; k < p.h; k += perChunk) {
    const int n = std::min(perChunk, p.h - k);
    const size_t want = static_cast<size_t>(n * p.stride);
    if (readFully(fd, chunk.data(), want) != want) return false;
    for (int r = 0; r < n; ++r) putRow(p, k + r, chunk.data() + r * p.stride, dst);
  }
  return true;
}

// A picture file that cannot be read: the error that names it.
void failOnRead(ReadStatus status, const std::string& why, const std::string& name) {
  switch (status) {
    case ReadStatus::Ok: return;
    case ReadStatus::Missing: throw MediaError(name, "file not found or not readable");
    case ReadStatus::NotAFile:
    case ReadStatus::ReadError: throw MediaError(name, "read error (" + why + ")");
    case ReadStatus::TooLarge: throw MediaError(name, why);
  }
}

// A picture file opened for reading, with the bytes its header can need.
struct OpenPicture {
  int fd = -1;
  uint64_t size = 0;
  uint8_t head[kHeadBytes];
  size_t headBytes = 0;
  bool headRead = false;  // false for an empty file, or one that shrank since its size was taken
  ~OpenPicture() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens the picture file and reads the start of it; MediaError naming `name` for a file that
// cannot be read (missing, not a regular file, larger than the pictures' limit).
void openPicture(const std::string& hostPath, const std::string& name, OpenPicture& f) {
  std::string why;
  failOnRead(openRegularFile(hostPath, kMaxPictureBytes, f.fd, f.size, why), why, name);
  f.headBytes = static_cast<size_t>(std::min<uint64_t>(f.size, kHeadBytes));
  f.headRead = f.size > 0 && readFully(f.fd, f.head, f.headBytes) == f.headBytes;
}

}  // namespace

void decodeBmp(const uint8_t* data, size_t size, Surface& dst, const std::string& name) {
  if (size == 0) throw MediaError(name, "empty file");
  checkHeader(data, size, name);
  PlainRows p;
  if (plainRows(data, size, size, p)) {
    dst.resize(p.w, p.h);
    for (int k = 0; k < p.h; ++k) putRow(p, k, data + p.offset + k * p.stride, dst);
    return;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_Surface* raw = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
  if (!raw) throw MediaError(name, std::string("not a readable BMP picture (") + SDL_GetError() + ")");
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(raw);
  if (!conv) throw MediaError(name, std::string("cannot convert the picture (") + SDL_GetError() + ")");
  dst.resize(conv->w, conv->h);
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y) {
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
    uint32_t* d = dst.row(y);
    for (int x = 0; x < conv->w; ++x) d[x] = src[x] & 0xFFFFFF;
  }
  SDL_UnlockSurface(conv);
  SDL_FreeSurface(conv);
}

void checkBmp(const std::string& hostPath, const std::string& name) {
  OpenPicture f;
  openPicture(hostPath, name, f);
  if (f.size == 0) throw MediaError(name, "empty file");
  if (f.headRead) checkHeader(f.head, static_cast<size_t>(f.size), name);
}

void loadBmp(const std::string& hostPath, Surface& dst, const std::string& name) {
  // The common layout is read row by row from the file; any other is read whole and decoded.
  // A gray picture (a mask) is then held one byte a pixel.
  {
    OpenPicture f;
    openPicture(hostPath, name, f);
    if (f.headRead) {
      checkHeader(f.head, static_cast<size_t>(f.size), name);
      PlainRows p;
      if (plainRows(f.head, f.headBytes, f.size, p) && readPlainRows(f.fd, p, dst)) {
        dst.holdGray();
        return;
      }
    }
  }
  std::vector<uint8_t> bytes;
  std::string why;
  failOnRead(readWholeFile(hostPath, kMaxPictureBytes, bytes, why), why, name);
  decodeBmp(bytes.data(), bytes.size(), dst, name);
  dst.holdGray();
}

Surface loadBmp(const std::string& hostPath) {
  Surface s;
  loadBmp(hostPath, s, hostPath);
  return s;
}

bool saveBmp(const Surface& s, const std::string& hostPath) {
  const int w = s.width(), h = s.height();
  const int stride = (w * 3 + 3) & ~3;
  const uint32_t imageSize = static_cast<uint32_t>(stride) * static_cast<uint32_t>(h);
  std::vector<uint8_t> out(54 + imageSize, 0);
  auto put32 = [&](size_t at, uint32_t v) { for (int k = 0; k < 4; ++k) out[at + k] = uint8_t(v >> (8 * k)); };
  auto put16 = [&](size_t at, uint16_t v) { out[at] = uint8_t(v); out[at + 1] = uint8_t(v >> 8); };
  out[0] = 'B'; out[1] = 'M';
  put32(2, 54 + imageSize); put32(10, 54); put32(14, 40);
  put32(18, static_cast<uint32_t>(w)); put32(22, static_cast<uint32_t>(h));
  put16(26, 1); put16(28, 24); put32(34, imageSize); put32(38, 2835); put32(42, 2835);
  for (int y = 0; y < h; ++y) {
    uint8_t* d = out.data() + 54 + static_cast<size_t>(h - 1 - y) * stride;
    for (int x = 0; x < w; ++x) {
      const uint32_t c = s.pixel(x, y);
      d[3 * x] = uint8_t(c); d[3 * x + 1] = uint8_t(c >> 8); d[3 * x + 2] = uint8_t(c >> 16);
    }
  }
  std::ofstream f(velkaron::hostName(hostPath).c_str(), std::ios::binary);
  f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(f);
}

}  // namespace velkaron
