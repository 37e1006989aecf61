// Reads the note language of the tracks and writes General MIDI type-1 files:
// one conductor track (tempo, metre, key) and one track per part, all ending at
// the loop's last bar line so a restart from the top sounds seamless.
#include "audio_music.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "audio.h"
#include "audio_render.h"

namespace assetgen {
namespace {

// Ticks in a whole note, 1920 at 480 ticks a quarter; a length n is 1920 / n, so "8" is 240 ticks.
constexpr int32_t kWholeTicks = 4 * kTicksPerQuarter;

// -1 marks a letter that is no drum; read() and chord() use it to reject the sign.
int drumKey(char c) {
  switch (c) {
    case 'k': return 36;  // bass drum
    case 'i': return 37;  // side stick
    case 's': return 38;  // snare
    case 'w': return 39;  // hand clap
    case 'h': return 42;  // closed hi-hat
    case 'p': return 44;  // pedal hi-hat
    case 'o': return 46;  // open hi-hat
    case 'u': return 45;  // low tom
    case 'm': return 47;  // mid tom
    case 'x': return 49;  // crash cymbal
    case 't': return 50;  // high tom
    case 'y': return 51;  // ride cymbal
    default: return -1;
  }
}

// Semitone above C for a letter, indexed from 'a'; key() adds 12 * (octave + 1), so c in octave 4
// is key 60.
int noteSemitone(char c) {
  static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
  return (c >= 'a' && c <= 'g') ? kSemis[c - 'a'] : -1;
}

// Walks the text once with pos_ as cursor, appending notes to out_ while out_.ticks is the time
// cursor; a repeat rewinds pos_ so its body is parsed again.
class Reader {
 public:
  Reader(const std::string& text, int32_t barTicks, bool drums)
      : text_(text), barTicks_(barTicks), drums_(drums) {}

  PartNotes read() {
    while (skipSpaces()) {
      char c = text_[pos_++];
      if (c == '|') {
        // A bar line emits nothing; it only checks that the time cursor is a multiple of the bar,
        // e.g. 1920 in 4/4.
        if (out_.ticks % barTicks_ != 0) fail("bar line off the bar");
      } else if (c == '[') {
        // Remembers where the body starts; the count is read later, by the first ']'.
        loops_.push_back({pos_, -1});
      } else if (c == ']') {
        closeLoop();
      } else if (c == '(') {
        chord();
      } else if (c == 'r') {
        rest(length());
      } else if (c == '^') {
        // After a rest last_ is empty, so the tie only advances time and the rest grows.
        tie(length());
      } else if (c == 'l') {
        defaultLength_ = length();
      } else if (c == 'v') {
        velocity_ = number(0, 127);
      } else if (c == 'q') {
        gate_ = number(1, 8);
      } else if (drums_ ? drumKey(c) >= 0 : noteSemitone(c) >= 0) {
        std::vector<int32_t> keys{key(c, octave_)};
        strike(keys, length());
      } else if (!drums_ && c == 'o') {
        octave_ = number(0, 9);
      } else if (!drums_ && (c == '<' || c == '>')) {
        // The octave itself is not bounded here; key() rejects a note that lands outside 0..127.
        octave_ += c == '>' ? 1 : -1;
      } else {
        fail(std::string("unknown sign '") + c + "'");
      }
    }
    // An unclosed '[' is detected only at the end of the text.
    if (!loops_.empty()) fail("repeat without ']'");
    return out_;
  }

 private:
  struct Loop {
    size_t body;
    int left;  // -1 until the ']' has been read once
  };

  // The message gives the cursor position and up to 40 characters of text starting 20 before it.
  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error("notes, at " + std::to_string(pos_) + ": " + what + " in \"" +
                             text_.substr(pos_ > 20 ? pos_ - 20 : 0, 40) + "\"");
  }

  bool skipSpaces() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    return pos_ < text_.size();
  }

  bool hasDigit() const { return pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])); }

  // Digits stop accumulating once the value passes 1000, keeping the int from overflowing; every
  // range used here is lower, so such a number fails the range check.
  int number(int lo, int hi) {
    if (!hasDigit()) fail("number expected");
    int v = 0;
    while (hasDigit() && v <= 1000) v = v * 10 + (text_[pos_++] - '0');
    if (v < lo || v > hi) fail("number out of range");
    return v;
  }

  // The divisor must split 1920 evenly: 3, 6 and 12 give triplets, 7 fails. Each dot adds half the
  // previous addition, so "4.." is 480 + 240 + 120 = 840 ticks.
  int32_t length() {
    int32_t ticks = defaultLength_;
    if (hasDigit()) {
      int n = number(1, 96);
      if (kWholeTicks % n != 0) fail("length that is no whole number of ticks");
      ticks = kWholeTicks / n;
    }
    for (int32_t add = ticks / 2; pos_ < text_.size() && text_[pos_] == '.'; add /= 2, ++pos_) ticks += add;
    return ticks;
  }

  // Each '+' or '#' raises and each '-' lowers by a semitone: "b-" in octave 4 is 60 + 11 - 1 =
  // 70. Drum letters take no octave or accidentals.
  int32_t key(char letter, int octave) {
    if (drums_) return drumKey(letter);
    int32_t k = 12 * (octave + 1) + noteSemitone(letter);
    while (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '#' || text_[pos_] == '-'))
      k += text_[pos_++] == '-' ? -1 : 1;
    if (k < 0 || k > 127) fail("note out of range");
    return k;
  }

  // Octave marks change a local copy, so they do not carry past ')'. All keys start at the same
  // tick and share the length read after ')'.
  void chord() {
    std::vector<int32_t> keys;
    int octave = octave_;
    while (skipSpaces() && text_[pos_] != ')') {
      char c = text_[pos_++];
      if (!drums_ && (c == '<' || c == '>')) {
        octave += c == '>' ? 1 : -1;
      } else if (drums_ ? drumKey(c) >= 0 : noteSemitone(c) >= 0) {
        keys.push_back(key(c, octave));
      } else {
        fail(std::string("unknown sign in a chord '") + c + "'");
      }
    }
    if (pos_ >= text_.size()) fail("chord without ')'");
    ++pos_;
    if (keys.empty()) fail("empty chord");
    strike(keys, length());
  }

  // Records the new notes' indices in last_ so a later '^' can lengthen them; the length left at 0
  // here is set by tie().
  void strike(const std::vector<int32_t>& keys, int32_t ticks) {
    last_.clear();
    for (int32_t k : keys) {
      last_.push_back(out_.notes.size());
      out_.notes.push_back({out_.ticks, 0, k, velocity_});
    }
    lastTicks_ = 0;
    tie(ticks);
  }

  void rest(int32_t ticks) {
    last_.clear();
    out_.ticks += ticks;
  }

  // Lengthens the last note or chord; a drum keeps its short strike.
  void tie(int32_t ticks) {
    lastTicks_ += ticks;
    out_.ticks += ticks;
    // Recomputed from the whole tied length each time: with q7, "c4^4" sounds 960 * 7 / 8 = 840
    // ticks. A drum is capped at a sixteenth, 120 ticks, whatever its length.
    int32_t sounding = drums_ ? std::min<int32_t>(lastTicks_, kTicksPerQuarter / 4)
                              : std::max<int32_t>(1, lastTicks_ * gate_ / 8);
    for (size_t i : last_) out_.notes[i].length = sounding;
  }

  // Only the first ']' reads the count (default 2) and stores count - 1; later passes skip the
  // digits. For "[c]3" left goes 2, 1, 0, so the body is played three times before the loop is
  // popped.
  void closeLoop() {
    if (loops_.empty()) fail("']' without '['");
    Loop& loop = loops_.back();
    if (loop.left < 0) loop.left = (hasDigit() ? number(1, 64) : 2) - 1;
    else while (hasDigit()) ++pos_;
    if (loop.left > 0) {
      --loop.left;
      // Octave, length, velocity and gate carry over from the end of the previous pass into the
      // next.
      pos_ = loop.body;
    } else {
      loops_.pop_back();
    }
  }

  const std::string& text_;
  size_t pos_ = 0;
  int32_t barTicks_;
  bool drums_;
  int octave_ = 4;
  int32_t defaultLength_ = kTicksPerQuarter;
  int velocity_ = 100;
  int gate_ = 7;
  // Indices into out_.notes of the notes a tie lengthens; a rest clears them.
  std::vector<size_t> last_;
  // The written length of the last note or chord so far, ties included.
  int32_t lastTicks_ = 0;
  std::vector<Loop> loops_;
  PartNotes out_;
};

class Bytes {
 public:
  std::vector<unsigned char> data;
  void byte(int v) { data.push_back(static_cast<unsigned char>(v)); }
  void be16(uint32_t v) {
    byte(v >> 8 & 0xff);
    byte(v & 0xff);
  }
  void be32(uint32_t v) {
    be16(v >> 16);
    be16(v & 0xffff);
  }
  void tag(const char* t) { data.insert(data.end(), t, t + 4); }
  // Seven bits a byte, most significant group first, high bit set on all but the last: 480 is
  // written 0x83 0x60.
  void vlq(uint32_t v) {
    unsigned char buf[5];
    int n = 0;
    do {
      buf[n++] = v & 0x7f;
      v >>= 7;
    } while (v);
    while (n > 1) byte(buf[--n] | 0x80);
    byte(buf[0]);
  }
  // A meta event: 0xff, the type, the length as a variable-length number, then the text.
  void text(int type, const std::string& s) {
    byte(0xff);
    byte(type);
    vlq(static_cast<uint32_t>(s.size()));
    data.insert(data.end(), s.begin(), s.end());
  }
  void chunk(const Bytes& body) {
    tag("MTrk");
    be32(static_cast<uint32_t>(body.data.size()));
    data.insert(data.end(), body.data.begin(), body.data.end());
  }
};

// One event of a part's track: note-offs sort before note-ons of the same tick.
struct Event {
  int32_t tick;
  // 0 for a note-off, 1 for a note-on.
  int order;
  unsigned char status, a, b;
};

// Tick-0 setup is the track name, program change, volume (controller 7) scaled by level and capped
// at 127, pan (10) and reverb (91); -1 marks the program change's missing third byte.
Bytes partTrack(const Part& part, const PartNotes& notes, int32_t end, int reverb, double level) {
  Bytes t;
  const int ch = part.channel;
  t.vlq(0);
  t.text(0x03, part.name);
  const int setup[][3] = {{0xc0, part.program, -1}, {0xb0, 7, std::min(127, static_cast<int>(std::lround(part.volume * level)))}, {0xb0, 10, part.pan},
                            {0xb0, 91, reverb}};
  for (const auto& e : setup) {
    t.vlq(0);
    t.byte(e[0] | ch);
    t.byte(e[1]);
    if (e[2] >= 0) t.byte(e[2]);
  }
  std::vector<Event> events;
  for (const MidiNote& n : notes.notes) {
    // No note may sound past the loop's end, so nothing hangs over the restart.
    if (n.tick + n.length > end) throw std::runtime_error(part.name + ": a note sounds past the loop's end");
    events.push_back({n.tick, 1, static_cast<unsigned char>(0x90 | ch), static_cast<unsigned char>(n.key),
                      static_cast<unsigned char>(n.velocity)});
    events.push_back({n.tick + n.length, 0, static_cast<unsigned char>(0x80 | ch),
                      static_cast<unsigned char>(n.key), 64});
  }
  // At the same tick a note-off precedes a note-on, so a key struck again is released first.
  std::stable_sort(events.begin(), events.end(),
                   [](const Event& x, const Event& y) { return x.tick != y.tick ? x.tick < y.tick : x.order < y.order; });
  int32_t now = 0;
  for (const Event& e : events) {
    t.vlq(static_cast<uint32_t>(e.tick - now));
    now = e.tick;
    t.byte(e.status);
    t.byte(e.a);
    t.byte(e.b);
  }
  // The end-of-track event waits until the loop's end, so every part lasts exactly one loop.
  t.vlq(static_cast<uint32_t>(end - now));
  t.byte(0xff);
  t.byte(0x2f);
  t.byte(0);
  return t;
}

// Microseconds per quarter: 120 bpm gives 500000.
uint32_t microsPerQuarter(const Track& t) { return static_cast<uint32_t>(std::lround(60e6 / t.bpm)); }

bool isDrums(const Part& p) { return p.channel == 9; }

}  // namespace

PartNotes parseNotes(const std::string& text, int32_t barTicks, bool drums) {
  return Reader(text, barTicks, drums).read();
}

// 4/4 gives 1920 ticks, 3/4 and 6/8 both 1440.
int32_t barTicks(const Track& t) { return t.beats * kWholeTicks / t.unit; }

int32_t loopTicks(const Track& t) {
  int32_t end = -1;
  for (const Part& p : t.parts) {
    int32_t ticks = parseNotes(p.notes, barTicks(t), isDrums(p)).ticks;
    if (end >= 0 && ticks != end)
      throw std::runtime_error(t.file + ": part " + p.name + " ends at tick " + std::to_string(ticks) +
                               ", the others at " + std::to_string(end));
    end = ticks;
  }
  // A zero-length loop or one ending mid-bar is rejected, even when all parts agree.
  if (end <= 0 || end % barTicks(t) != 0) throw std::runtime_error(t.file + ": the loop does not end on a bar line");
  return end;
}

double loopSeconds(const Track& t) {
  return static_cast<double>(loopTicks(t)) / kTicksPerQuarter * microsPerQuarter(t) / 1e6;
}

std::vector<unsigned char> midiFile(const Track& t) {
  const int32_t end = loopTicks(t);
  Bytes conductor;
  conductor.vlq(0);
  conductor.text(0x03, t.title);
  const uint32_t tempo = microsPerQuarter(t);
  int unitPower = 0;
  while ((1 << unitPower) < t.unit) ++unitPower;
  // Each entry is type, data length, data; the loop below steps by 2 + length. A negative sharps
  // count becomes its two's-complement byte, -2 as 0xfe.
  const std::vector<int> meta = {0x58, 4, t.beats, unitPower, 24, 8,                               // metre
                                 0x51, 3, int(tempo >> 16), int(tempo >> 8 & 0xff), int(tempo & 0xff),  // tempo
                                 0x59, 2, t.sharps & 0xff, t.minor ? 1 : 0};                          // key
  for (size_t i = 0; i < meta.size(); i += 2 + meta[i + 1]) {
    conductor.vlq(0);
    conductor.byte(0xff);
    for (int k = 0; k < 2 + meta[i + 1]; ++k) conductor.byte(meta[i + k]);
  }
  conductor.vlq(static_cast<uint32_t>(end));
  conductor.byte(0xff);
  conductor.byte(0x2f);
  conductor.byte(0);

  Bytes file;
  file.tag("MThd");
  file.be32(6);
  file.be16(1);
  // One conductor track plus one per part.
  file.be16(static_cast<uint32_t>(t.parts.size() + 1));
  file.be16(kTicksPerQuarter);
  file.chunk(conductor);
  // Each part is parsed again, as loopTicks already did, to build its track.
  for (const Part& p : t.parts) file.chunk(partTrack(p, parseNotes(p.notes, barTicks(t), isDrums(p)), end, t.reverb, t.level));
  return file.data;
}

void writeMusic(const std::filesystem::path& root) {
  const std::filesystem::path dir = root / "midi";
  std::filesystem::create_directories(dir);
  for (const Track& t : gameTracks()) {
    double seconds = loopSeconds(t);
    // A loop must last 30 to 90 seconds; a track outside that throws before its file is written.
    if (seconds < 30 || seconds > 90) throw std::runtime_error(t.file + ": a loop of " + std::to_string(seconds) + " s");
    std::vector<unsigned char> bytes = midiFile(t);
    std::ofstream out(dir / t.file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + (dir / t.file).string());
  }
}

void writeMusicRenderings(const std::filesystem::path& root) {
  std::vector<MidiBytes> tracks;
  // The MIDI bytes are built by the same midiFile as writeMusic uses, so the list can tie each
  // rendering to them.
  for (const Track& t : gameTracks()) tracks.push_back({t.file, midiFile(t)});
  writeRenderings(root / "midi", tracks);
}

}  // namespace assetgen
