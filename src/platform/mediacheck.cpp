// The checks of effect and music files that every backend makes before it takes them.
#include "platform/mediacheck.h"

#include <SDL.h>

#include <vector>

#include "platform/readfile.h"
#include "platform/renderings.h"

namespace velkaron {

bool checkWav(const uint8_t* data, size_t size, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
    error = std::string("not a usable WAV sound (") + SDL_GetError() + ")";
    return false;
  }
  SDL_FreeWAV(buf);
  return true;
}

namespace {

// Reads a variable-length quantity of at most four bytes; false past `end`.
bool readVarLen(const uint8_t*& p, const uint8_t* end, uint32_t& value) {
  value = 0;
  for (int n = 0; n < 4; ++n) {
    if (p >= end) return false;
    const uint8_t b = *p++;
    value = value << 7 | (b & 0x7F);
    if (!(b & 0x80)) return true;
  }
  return false;
}

uint32_t bigEndian(const uint8_t* p, int bytes) {
  uint32_t v = 0;
  for (int n = 0; n < bytes; ++n) v = v << 8 | p[n];
  return v;
}

// Walks the events of one track chunk; true when they reach an end-of-track inside the chunk.
bool walkTrack(const uint8_t* p, const uint8_t* end) {
  uint8_t status = 0;  // running status: the last channel message's status byte
  while (p < end) {
    uint32_t delta = 0, len = 0;
    if (!readVarLen(p, end, delta) || p >= end) return false;
    if (*p & 0x80) {
      status = *p++;
    } else if (status == 0) {
      return false;  // data bytes without a status before them
    }
    if (status == 0xFF) {  // meta event
      if (p >= end) return false;
      const uint8_t type = *p++;
      if (!readVarLen(p, end, len) || len > static_cast<uint32_t>(end - p)) return false;
      p += len;
      if (type == 0x2F) return true;
      status = 0;  // meta and system exclusive events end the running status
    } else if (status == 0xF0 || status == 0xF7) {
      if (!readVarLen(p, end, len) || len > static_cast<uint32_t>(end - p)) return false;
      p += len;
      status = 0;
    } else if (status > 0xF0) {
      return false;  // no other system message belongs in a file
    } else {
      const int data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
      if (end - p < data) return false;
      for (int n = 0; n < data; ++n)
        if (p[n] & 0x80) return false;
      p += data;
    }
  }
  return false;
}

}  // namespace

bool checkMidiFile(const std::string& hostPath, std::string& error, std::string* digest) {
  std::vector<uint8_t> bytes;
  std::string why;
  const ReadStatus read = readWholeFile(hostPath, kMaxTrackBytes, bytes, why);
  if (read == ReadStatus::Missing) {
    error = "Couldn't open '" + hostPath + "'";
    return false;
  }
  error = "not a usable MIDI file: " + hostPath;
  if (read != ReadStatus::Ok) {
    error += " (" + why + ")";
    return false;
  }
  const uint8_t* p = bytes.data();
  const uint8_t* end = p + bytes.size();
  if (bytes.size() < 14 || std::string(bytes.begin(), bytes.begin() + 4) != "MThd") return false;
  const uint32_t headLen = bigEndian(p + 4, 4);
  const uint32_t format = bigEndian(p + 8, 2), tracks = bigEndian(p + 10, 2), division = bigEndian(p + 12, 2);
  if (headLen < 6 || format > 2 || tracks == 0 || division == 0 || headLen > bytes.size() - 8) return false;
  p += 8 + headLen;
  uint32_t found = 0;
  while (end - p >= 8 && found < tracks) {
    const uint32_t len = bigEndian(p + 4, 4);
    const bool isTrack = std::string(reinterpret_cast<const char*>(p), 4) == "MTrk";
    p += 8;
    if (len > static_cast<uint32_t>(end - p)) return false;
    if (isTrack) {
      if (!walkTrack(p, p + len)) return false;
      ++found;
    }
    p += len;
  }
  if (found != tracks) return false;
  error.clear();
  if (digest) *digest = trackDigest(bytes.data(), bytes.size());
  return true;
}

}  // namespace velkaron
