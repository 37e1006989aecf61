// The music writer: a small note language for the parts of a track, and the
// General MIDI type-1 file made from a track.
//
// Note language, read left to right (spaces are ignored):
//   c d e f g a b   a note; then + or # (sharp) and - (flat), then a length, then dots
//   r               a rest, with a length and dots like a note
//   1 2 4 8 16 ...  lengths: 4 is a quarter; 3, 6, 12, 24 are triplet lengths
//   ^8              ties the last note (or rest) on by another length
//   (c e g)2        a chord: notes sounding together; octave marks inside stay inside
//   o4 < >          octave (o4 holds middle C), one octave down, one octave up
//   l8 v100 q7      default length, velocity 0..127, sounding part of a note in eighths
//   [ ... ]3        the body three times (nestable)
//   |               a bar line: checked to fall on a bar of the track's metre
// In a drum part the letters are drums: k kick, s snare, w clap, i side stick,
// h closed hat, p pedal hat, o open hat, x crash, y ride, t high tom, m mid tom, u low tom.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr int kTicksPerQuarter = 480;

struct MidiNote {
  int32_t tick;
  int32_t length;
  int32_t key;
  int32_t velocity;
};

struct PartNotes {
  std::vector<MidiNote> notes;
  int32_t ticks = 0;  // where the part ends
};

// Reads one part; throws std::runtime_error naming the place of a fault.
PartNotes parseNotes(const std::string& text, int32_t barTicks, bool drums);

struct Part {
  std::string name;
  int channel;  // 0..15; 9 is the drum channel
  int program;  // General MIDI program 0..127 (ignored on the drum channel)
  int volume;
  int pan;
  std::string notes;
};

struct Track {
  std::string file;  // e.g. "music1.mid"
  std::string title;
  double bpm;        // quarter notes per minute
  int beats;         // metre: beats / unit
  int unit;
  int sharps;        // key signature: sharps (> 0) or flats (< 0)
  bool minor;
  int reverb;
  std::vector<Part> parts;
  double level = 1;  // scales every part's volume, to even out the loudness of the tracks
};

int32_t barTicks(const Track& t);
// Whole length of the loop in ticks; throws unless every part ends there, on a bar line.
int32_t loopTicks(const Track& t);
double loopSeconds(const Track& t);
std::vector<unsigned char> midiFile(const Track& t);

// The game's tracks: the six stages, the stage boss, the last boss, the name entry, the ending.
std::vector<Track> gameTracks();

}  // namespace assetgen
