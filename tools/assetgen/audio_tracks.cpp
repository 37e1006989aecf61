// The note data of the game's ten tracks, in the note language of audio_music.h.
// Every part of a track runs the same number of bars; the loop restarts at bar 1.
#include <initializer_list>
#include <sstream>

#include "audio_music.h"

namespace assetgen {
namespace {

// General MIDI programs used below (numbered from 0).
enum Program {
  kPiano = 0, kElectricPiano2 = 5, kCelesta = 8, kVibraphone = 11, kMarimba = 12, kRockOrgan = 18,
  kNylonGuitar = 24, kOverdrivenGuitar = 29, kDistortionGuitar = 30, kFingerBass = 33,
  kPickedBass = 34, kFretlessBass = 35, kSlapBass = 36, kSynthBass1 = 38, kSynthBass2 = 39,
  kCello = 42, kContrabass = 43, kTremoloStrings = 44, kPizzicato = 45, kTimpani = 47,
  kStrings = 48, kSlowStrings = 49, kSynthStrings = 50, kChoir = 52, kOrchestraHit = 55,
  kTrumpet = 56, kTrombone = 57, kFrenchHorn = 60, kBrassSection = 61, kSynthBrass1 = 62,
  kSynthBrass2 = 63, kFlute = 73, kSquareLead = 80, kSawLead = 81, kWarmPad = 89,
};
// Not a program number but a channel: it fills the slot where the other parts give 0, 1, 2 and so
// on. General MIDI keeps channel 10, which is 9 counted from 0, for percussion, so the drum parts
// pass 0 as their program.
constexpr int kDrums = 9;

// Writes `pattern` once per item: %1..%9 stand for the item's words, %* for the whole item.
// An item starting with '!' is a bar of its own, copied as it is.
std::string bars(const std::string& pattern, std::initializer_list<const char*> items) {
  // Appends one piece per item, in list order. Each piece is either the item itself or one
  // filled-in copy of pattern, and each is followed by a single space. An empty list yields an
  // empty string.
  std::string out;
  for (const char* item : items) {
    std::string text(item);
    // A '!' item skips the pattern and only loses its first character, so it must already be a
    // whole bar with its own "|". stage1 uses this to split bar 7 into two chords in the arpeggio,
    // pad and bass alike.
    if (!text.empty() && text[0] == '!') {
      out += text.substr(1) + " ";
      continue;
    }
    std::vector<std::string> words;
    std::istringstream in(text);
    // Words are split on whitespace, so an item such as "a g >c<" gives three words, and octave
    // marks stay attached to the note they are written with.
    for (std::string w; in >> w;) words.push_back(w);
    for (size_t i = 0; i < pattern.size(); ++i) {
      // A '%' that is the last character of the pattern fails this test and is copied as a plain
      // character.
      if (pattern[i] == '%' && i + 1 < pattern.size()) {
        // The character after '%' is consumed whatever it is. An unknown code, or a digit beyond
        // the item's word count (say %3 for the two-word "a >e"), emits nothing. Only %1 to %9
        // exist, so at most nine words per item can be placed, and a digit after the code is
        // literal: "%14" with first word "f" writes "f4".
        char c = pattern[++i];
        if (c == '*') out += text;
        else if (c >= '1' && c <= '9' && static_cast<size_t>(c - '1') < words.size()) out += words[c - '1'];
        continue;
      }
      out += pattern[i];
    }
    // This space separates one filled bar from the next even when the pattern ends in "|" with no
    // space. Patterns that already end in "| " simply get a double space.
    out += " ";
  }
  return out;
}

std::string times(const std::string& s, int n) {
  std::string out;
  // Concatenates s n times; an n of zero or less gives an empty string. s is expected to be whole
  // bars, so the result stays on bar lines.
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Eight bars of drums: an opening bar (usually with the crash), six of the beat, a fill.
std::string drumSection(const std::string& first, const std::string& beat, const std::string& fill) {
  // Each argument is expected to be exactly one bar, giving 1 + 6 + 1 = 8 bars. The callers then
  // repeat the section with times() to reach the track's length.
  return first + times(beat, 6) + fill;
}

// Stage 1: bright and heroic, D major.
Track stage1() {
  // The melodic parts all play section A twice and then B, eight bars each, for 24 bars. The drums
  // match with times(drums8, 3), which is 3 × 8.
  const std::string leadA =
      "o5 l8 a4 f+ a >d4< a f+ | b4 a f+ d4 e f+ | g4. a b4 a g | a2 r4 e4 | "
      "f+4 a >d f+4 e d< | >c+4< b a b4 f+4 | g4 b >d< a4 >c+ e | d2< a4 r4 | ";
  const std::string leadB =
      "b4. >d4.< b4 | a4. >c+4. e4< | >f+2 e4 c+4< | >d2.< b4 | "
      "g a b >d g4 f+ e | e4 c+< a >e4 f+ g | g4 f+ e d2 | c+2< a4 e4 | ";
  // An item such as "d f+ a" fills the pattern to "l16 [d f+ a >d< a f+ d f+]2 |". The root
  // appears a second time, raised, in the fourth slot through ">%1<".
  const auto arpA = bars("l16 [%1 %2 %3 >%1< %3 %2 %1 %2]2 |",
                         {"d f+ a", "d f+ b", "d g b", "c+ e a", "d f+ a", "d f+ b",
                          "!l16 d g b >d< b g d g c+ e a >c+< a e c+ e |", "d f+ a"});
  const auto arpB = bars("l16 [%1 %2 %3 >%1< %3 %2 %1 %2]2 |",
                         {"d g b", "c+ e a", "c+ f+ a", "d f+ b", "d g b", "c+ e a", "e g b", "c+ e a"});
  // These are the same chords as the arpeggio's, one "(%*)1" chord per bar, including the matching
  // '!' bar 7. Keeping the two item lists aligned is what makes the parts change harmony together.
  const auto padA = bars("(%*)1 |", {"d f+ a", "d f+ b", "d g b", "c+ e a", "d f+ a", "d f+ b",
                                     "!(d g b)2 (c+ e a)2 |", "d f+ a"});
  const auto padB = bars("(%*)1 |", {"d g b", "c+ e a", "c+ f+ a", "d f+ b", "d g b", "c+ e a", "e g b", "c+ e a"});
  // Each bass item is one word, often with its own octave marks, which land inside the pattern's:
  // "<b>" becomes "l8 [<b> <b> ><b>< <b>]2 | ".
  const std::string bassBar = "l8 [%1 %1 >%1< %1]2 |";
  const auto bassA = bars(bassBar, {"d", "<b>", "<g>", "<a>", "d", "<b>", "!l8 <g g >g< g a a >a< a> |", "d"});
  const auto bassB = bars(bassBar, {"<g>", "<a>", "<f+>", "<b>", "<g>", "<a>", "e", "<a>"});
  const std::string beat = "(kh)8 h8 (sh)8 h8 (kh)8 (kh)8 (sh)8 h8 | ";
  // The opening bar differs from the steady beat only in its first hit, "(kx)" in place of "(kh)".
  // The fill closes the eight bars.
  const std::string drums8 = drumSection("(kx)8 h8 (sh)8 h8 (kh)8 (kh)8 (sh)8 h8 | ", beat,
                                         "(kh)8 h8 (sh)8 h8 s16 s16 t16 t16 m16 m16 u8 | ");
  // Each melodic part string is a settings prefix followed by its sections. The drum part has no
  // prefix and starts straight on its first bar.
  return {"music1.mid", "Skyward", 144, 4, 4, 2, false, 40,
          {{"Lead", 0, kSawLead, 100, 64, "v105 q7 " + leadA + leadA + leadB},
           {"Arpeggio", 1, kElectricPiano2, 72, 40, "o4 v80 q6 " + arpA + arpA + arpB},
           {"Strings", 2, kStrings, 70, 88, "o4 v70 q8 " + padA + padA + padB},
           {"Bass", 3, kSynthBass1, 100, 64, "o2 v100 q6 " + bassA + bassA + bassB},
           {"Drums", kDrums, 0, 100, 64, times(drums8, 3)}},
          0.72};
}

// Stage 2: a driving rock run through a canyon, A minor.
Track stage2() {
  // Four empty bars let the lead wait out the 4-bar intro of the other parts. bassIntro and
  // gtrIntro have four items each to match, so every part comes to 4 + 24 = 28 bars.
  const auto intro = std::string("r1 | r1 | r1 | r1 | ");
  const std::string leadA =
      "a4. b8 >c4 d4< | >e4. d8 c4< a4 | b4. >c8< b4 g4 | e2. r4 | "
      "a4. b8 >c4 e4< | >f4. e8 d4 c4< | >d4 c4< b4 >d4< | g+2. r4 | ";
  const std::string leadB =
      ">d4. f8 a4 f4< | >e2 c4< a4 | >d4. f8 a4 >c4<< | >b2 g+4 e4< | "
      ">c4. d8 c4< a4 | b4. >c8 d4 e4< | >c2< a2 | b2 g+4 e4 | ";
  // With "a g >c<" the riff reads "l8 a a >a< a g a >c< a |". That is the root three times (once
  // raised), the root again, then the step below and the colour note, each followed by the root.
  const std::string riffBar = "l8 %1 %1 >%1< %1 %2 %1 %3 %1 |";
  // root, a step below, a colour note above; the riff stays in its octave
  const auto bassIntro = bars(riffBar, {"a g >c<", "a g >c<", "f e g", "e d g+"});
  const auto bassA = bars(riffBar, {"a g >c<", "f e g", "g f+ a", "e d g", "a g >c<", "f e g", "g f+ a", "e d g+"});
  const auto bassB = bars(riffBar, {"d c f", "a g >c<", "d c f", "e d g+", "f e g", "g f+ a", "a g >c<", "e d g+"});
  // %* copies the whole item, so "a >e" becomes "(a >e)8 (a >e)8 r8 (a >e)8 r8 (a >e)8 (a >e)4 |".
  // The two notes stay together as one chord, exactly as written.
  const std::string chugBar = "(%*)8 (%*)8 r8 (%*)8 r8 (%*)8 (%*)4 |";
  const auto gtrIntro = bars(chugBar, {"a >e", "a >e", "f >c", "e b"});
  const auto gtrA = bars(chugBar, {"a >e", "f >c", "g >d", "e b", "a >e", "f >c", "g >d", "e b"});
  const auto gtrB = bars(chugBar, {"d a", "a >e", "d a", "e b", "f >c", "g >d", "a >e", "e b"});
  const std::string groove = "(kh)16 h16 h16 h16 (sh)16 h16 h16 (kh)16 (kh)16 h16 (kh)16 h16 (sh)16 h16 h16 h16 | ";
  const std::string fill = "(kh)16 h16 h16 h16 (sh)16 h16 h16 (kh)16 s16 s16 t16 t16 m16 m16 u16 u16 | ";
  // The drums must also total 28 bars. Three groove bars plus the fill cover the 4-bar intro, then
  // three 8-bar sections follow.
  const std::string section =
      drumSection("(kx)16 h16 h16 h16 (sh)16 h16 h16 (kh)16 (kh)16 h16 (kh)16 h16 (sh)16 h16 h16 h16 | ", groove, fill);
  return {"music2.mid", "Canyon Run", 128, 4, 4, 0, true, 35,
          {{"Lead guitar", 0, kDistortionGuitar, 100, 70, "o4 v110 q7 " + intro + leadA + leadB + leadA},
           {"Rhythm guitar", 1, kOverdrivenGuitar, 78, 40, "o3 v90 q5 " + gtrIntro + gtrA + gtrB + gtrA},
           {"Bass", 2, kFingerBass, 105, 64, "o2 v105 q6 " + bassIntro + bassA + bassB + bassA},
           {"Drums", kDrums, 0, 100, 64, times(groove, 3) + fill + times(section, 3)}},
          0.9};
}

// Stage 3: a mysterious cavern in a lilting 6/8, F sharp minor.
Track stage3() {
  // Stage 3 is in 6/8, so each flute bar adds up to six eighths. For example, "c+4. <a8 b8 >c+8"
  // is 3 + 1 + 1 + 1.
  const std::string fluteA =
      "c+4. <a8 b8 >c+8 | d4 c+8 <a4.> | <b4.> d8 c+8 <b8> | c+2. | "
      "f+4. e8 d8 c+8 | d4. <a4.> | <b4> c+8 d4 e8 | f2. | ";
  const std::string fluteB =
      "a4. f+8 a8 >d8< | >c+4.< b4. | g+4. e8 f+8 g+8 | a2. | "
      "b4. a8 f+8 d8 | e4. g+4. | f+4 e8 d4 c+8 | c+2. | ";
  // Both chord lists feed the vibraphone arpeggio and the pad. Editing one entry changes both
  // parts in the same bar.
  const std::initializer_list<const char*> chordsA = {"c+ f+ a", "d f+ a", "d f+ b", "c+ f g+",
                                                      "c+ f+ a", "d f+ a", "e g+ b", "c+ f g+"};
  const std::initializer_list<const char*> chordsB = {"d f+ a", "e g+ b", "c+ e g+", "c+ f+ a",
                                                      "d f+ b", "c+ e g+", "d f+ a", "c+ f g+"};
  // With the part's "l8" prefix each arpeggio bar holds six eighth-length notes, one 6/8 bar. "c+
  // f+ a" gives "c+ f+ a >c+< a f+ |".
  const std::string arpBar = "%1 %2 %3 >%1< %3 %2 |";
  const auto arpA = bars(arpBar, chordsA);
  const auto arpB = bars(arpBar, chordsB);
  // A dotted half chord fills the six eighths of the bar on its own.
  const std::string padBar = "(%*)2. |";
  const auto padA = bars(padBar, chordsA);
  const auto padB = bars(padBar, chordsB);
  // The lengths add up to 2 + 1 + 2 + 1 eighths, which is one 6/8 bar.
  const std::string bassBar = "l4 %1 l8 %1 l4 >%1< l8 %1 |";
  const auto bassA = bars(bassBar, {"f+", "d", "<b>", "c+", "f+", "d", "e", "c+"});
  const auto bassB = bars(bassBar, {"d", "e", "c+", "f+", "<b>", "c+", "d", "c+"});
  const std::string beat = "(ky)8 y8 y8 (iy)8 y8 (ky)8 | ";
  // Seven beat bars plus a fill make eight. There is no separate opening bar here, so drumSection
  // is not used; three copies give 24 bars.
  const std::string drums8 = times(beat, 7) + "(ky)8 y8 y8 (iy)8 t16 m16 u8 | ";
  return {"music3.mid", "Undercurrent", 105, 6, 8, 3, true, 70,
          {{"Flute", 0, kFlute, 100, 64, "o5 l8 v100 q7 " + fluteA + fluteB + fluteA},
           {"Vibraphone", 1, kVibraphone, 80, 36, "o4 l8 v80 q8 " + arpA + arpB + arpA},
           {"Pad", 2, kWarmPad, 70, 92, "o4 v65 q8 " + padA + padB + padA},
           {"Bass", 3, kFretlessBass, 100, 64, "o2 l8 v100 q7 " + bassA + bassB + bassA},
           {"Drums", kDrums, 0, 80, 64, "v85 " + times(drums8, 3)}}};
}

// Stage 4: fast machinery, G minor.
Track stage4() {
  // Stage 4 plays A B A B in every part, 32 bars, and the drums repeat drums8 four times to match.
  const std::string leadA =
      "l8 g4 b- >d c4< b- a | g4. f e- f g4 | a4 f c f a >c4< | >d2< a4 f+4 | "
      "g4 b- >d g4 f e-< | >d4. c< b- >c d4< | >c4 e- g f4 e- d< | >d2< f+2 | ";
  const std::string leadB =
      "e-2 g4 >c4< | b-2 a4 g4 | g2 b-4 >e-4< | >d2 c4< a4 | "
      ">e-4. d8 c4< g4 | b-4. a8 g4 d4 | e-4 c8 e-8 a-4 >c4< | >d4 c8< b-8 a4 f+4 | ";
  // Four notes repeated four times at "l16" give sixteen sixteenths, one 4/4 bar. "g" gives "l16
  // [g g >g< g]4 |".
  const std::string bassBar = "l16 [%1 %1 >%1< %1]4 |";
  const auto bassA = bars(bassBar, {"g", "e-", "f", "d", "g", "e-", "c", "d"});
  const auto bassB = bars(bassBar, {"c", "g", "e-", "f", "c", "g", "<a->", "d"});
  // The lengths are 1/8 + 1/4 + 1/8 + 1/4 + 1/4, which makes one 4/4 bar.
  const std::string stabBar = "(%*)8 r4 (%*)8 r4 (%*)4 |";
  const auto stabA = bars(stabBar, {"d g b-", "e- g b-", "c f a", "d f+ a", "d g b-", "e- g b-", "c e- g", "d f+ a"});
  const auto stabB = bars(stabBar, {"c e- g", "d g b-", "e- g b-", "c f a", "c e- g", "d g b-", "c e- a-", "d f+ a"});
  const std::string beat = "k8 o8 (kw)8 o8 k8 o8 (kw)8 o8 | ";
  const std::string drums8 = drumSection("(kx)8 o8 (kw)8 o8 k8 o8 (kw)8 o8 | ", beat,
                                         "k8 o8 (kw)8 o8 s16 s16 s16 s16 (sw)16 s16 (sx)8 | ");
  return {"music4.mid", "Gearworks", 150, 4, 4, -2, true, 30,
          {{"Lead", 0, kSquareLead, 95, 64, "o5 v105 q6 " + leadA + leadB + leadA + leadB},
           {"Stabs", 1, kSynthBrass2, 80, 84, "o4 v95 q4 " + stabA + stabB + stabA + stabB},
           {"Bass", 2, kSynthBass2, 100, 64, "o2 v100 q5 " + bassA + bassB + bassA + bassB},
           {"Drums", kDrums, 0, 100, 64, times(drums8, 4)}},
          0.82};
}

// Stage 5: a heavy march on a fortress, C minor.
Track stage5() {
  const std::string trumpetA =
      "g4. g8 >c4 e-4< | >c2< a-4 g4 | f4. e-8 d4 b-4 | >d2.< r4 | "
      "g4. g8 >c4 g4< | >f4. e-8 c4 e-4< | >c4< b-4 a-4 f4 | g2 b2 | ";
  const std::string trumpetB =
      "a-4. g8 f4 a-4 | g2 e-4 c4 | >c4.< b-8 a-4 >c4< | b-2. r4 | "
      ">c4. d-8 c4< a-4 | g2 >c4 e-4< | >f4. e-8 d-4 c4< | b2 >d2< | ";
  // Each organ bar is a chord repeated at 3/8, 1/8, then a 1/4 rest and a 1/4 chord, which makes a
  // whole bar.
  const std::string organBar = "(%*)4. (%*)8 r4 (%*)4 |";
  const auto organA = bars(organBar, {"c e- g", "c e- a-", "d f b-", "d g b-", "c e- g", "c e- a-", "c f a-", "d g b"});
  const auto organB = bars(organBar, {"c f a-", "c e- g", "c e- a-", "e- g b-", "c f a-", "c e- g", "d- f a-", "d g b"});
  // 3/8 + 1/8 + 1/4 + 1/8 + 1/8 makes one bar. The single root word is repeated five times.
  const std::string bassBar = "l4. %1 l8 %1 l4 %1 l8 %1 %1 |";
  const auto bassA = bars(bassBar, {"c", "<a->", "<b->", "<g>", "c", "<a->", "f", "<g>"});
  const auto bassB = bars(bassBar, {"f", "c", "<a->", "e-", "f", "c", "d-", "<g>"});
  const std::string beat = "(kh)8 h8 h8 (kh)8 (sh)8 h8 h8 h8 | ";
  // Three copies of this section give 24 bars, matching the A B A sections of the other parts.
  const std::string drums8 = drumSection("(kx)8 h8 h8 (kh)8 (sh)8 h8 h8 h8 | ", beat,
                                         "(kh)8 h8 h8 (kh)8 s16 s16 m16 m16 u16 u16 (ku)8 | ");
  return {"music5.mid", "Iron Bastion", 116, 4, 4, -3, true, 45,
          {{"Trumpet", 0, kTrumpet, 100, 64, "o4 l8 v105 q7 " + trumpetA + trumpetB + trumpetA},
           {"Organ", 1, kRockOrgan, 72, 44, "o4 v85 q7 " + organA + organB + organA},
           {"Bass", 2, kPickedBass, 105, 64, "o2 v105 q6 " + bassA + bassB + bassA},
           {"Drums", kDrums, 0, 105, 64, times(drums8, 3)}}};
}

// Stage 6: the urgent final approach, E minor.
Track stage6() {
  // Stage 6 plays A B A B, 32 bars per part, with four drum sections.
  const std::string leadA =
      "e4 g4 b4. a8 | g4 e4 c4. e8 | f+4 a4 >d4. c+8< | b2 f+2 | "
      "e4 g4 b4. >e8< | >d4 c4< b4 g4 | a4. b8 >c4 e4< | d+2 f+2 | ";
  const std::string leadB =
      ">e2 d4 c4< | b4. a8 f+2 | g4. a8 b4 >e4< | b1 | "
      ">c4.< b8 a4 g4 | a4. g8 f+4 d4 | f+4. g8 a4 f+4 | b2 d+2 | ";
  // Three words give a four-note figure repeated four times. "e g b" becomes "l16 [e g b g]4 |",
  // and the middle word appears twice.
  const std::string ostBar = "l16 [%1 %2 %3 %2]4 |";
  const auto ostA = bars(ostBar, {"e g b", "c e g", "d f+ a", "d f+ b", "e g b", "c e g", "c e a", "d+ f+ b"});
  const auto ostB = bars(ostBar, {"c e g", "d f+ a", "e g b", "e g b", "c e g", "d f+ a", "d+ f+ b", "d+ f+ b"});
  const std::string bassBar = "l8 [%1 %1 >%1< %1]2 |";
  const auto bassA = bars(bassBar, {"e", "c", "d", "<b>", "e", "c", "<a>", "<b>"});
  const auto bassB = bars(bassBar, {"c", "d", "e", "e", "c", "d", "<b>", "<b>"});
  const std::string beat = "(kh)8 h8 (sh)8 (kh)8 (kh)8 h8 (sh)8 h8 | ";
  const std::string drums8 = drumSection("(kx)8 h8 (sh)8 (kh)8 (kh)8 h8 (sh)8 h8 | ", beat,
                                         "(kh)8 h8 (sh)8 (kh)8 s16 s16 s16 s16 t16 m16 u16 u16 | ");
  return {"music6.mid", "Last Approach", 168, 4, 4, 1, true, 35,
          {{"Brass lead", 0, kSynthBrass1, 100, 64, "o5 v105 q7 " + leadA + leadB + leadA + leadB},
           {"Strings", 1, kSynthStrings, 75, 36, "o4 v80 q6 " + ostA + ostB + ostA + ostB},
           {"Bass", 2, kSlapBass, 100, 64, "o2 v100 q6 " + bassA + bassB + bassA + bassB},
           {"Drums", kDrums, 0, 105, 64, times(drums8, 4)}},
          0.9};
}

// The stage bosses: a tense ostinato with a half-step bite, D minor.
Track stageBoss() {
  // The boss track has A B A sections of eight bars in every part, 24 bars in all, with three drum
  // sections.
  const std::string brassA =
      "d2. r8 a8 | >d4 c+8 d8 e-4 d4< | f2 b-4 a8 g8 | a2 >c+4 e4< | "
      ">f2. e8 d8< | a2 >d4 f4< | >g2 f4 e-4< | >c+2< a2 | ";
  const std::string brassB =
      "g4. a-8 g4 d4 | b-4. a8 g4 f+4 | g2 b-4 >e-4< | >d2 c+2< | "
      ">d4. e-8 d4< b-4 | >f2 d4< b-4 | >e-4. d8 c4< b-4 | a2 >c+4 e4< | ";
  // Each item pairs a note with the note a half step above it, such as d with e- or a with b-. "d
  // e-" gives "l8 d d >d< d e- d >d< d |".
  const std::string ostBar = "l8 %1 %1 >%1< %1 %2 %1 >%1< %1 |";
  const auto celloA = bars(ostBar, {"d e-", "d e-", "b- b", "a b-", "d e-", "d e-", "e- e", "a b-"});
  const auto celloB = bars(ostBar, {"g a-", "g a-", "e- e", "a b-", "g a-", "b- b", "e- e", "a b-"});
  const std::string padBar = "(%*)1 |";
  const auto padA = bars(padBar, {"d f a", "d f a", "d f b-", "c+ e a", "d f a", "d f a", "e- g b-", "c+ e a"});
  const auto padB = bars(padBar, {"d g b-", "d g b-", "e- g b-", "c+ e a", "d g b-", "d f b-", "e- g b-", "c+ e a"});
  // A quarter, a quarter rest, two eighths and a quarter make one bar. The same root fills all
  // four notes.
  const std::string timpBar = "l4 %1 r4 l8 %1 %1 l4 %1 |";
  const auto timpA = bars(timpBar, {"d", "d", "<b->", "<a>", "d", "d", "e-", "<a>"});
  const auto timpB = bars(timpBar, {"<g>", "<g>", "e-", "<a>", "<g>", "<b->", "e-", "<a>"});
  const std::string beat = "(kh)8 h8 (sh)8 h8 (kh)8 (kh)8 (sh)8 (sh)16 s16 | ";
  // Seven beat bars plus a closing bar make eight; three copies give 24.
  const std::string drums8 = times(beat, 7) + "(kx)8 s8 s8 s8 s16 s16 s16 s16 (su)8 (su)8 | ";
  return {"musicb.mid", "Armoured Guardian", 138, 4, 4, -1, true, 40,
          {{"Brass", 0, kBrassSection, 100, 64, "o4 v110 q6 " + brassA + brassB + brassA},
           {"Cellos", 1, kCello, 95, 44, "o2 v100 q5 " + celloA + celloB + celloA},
           {"Tremolo", 2, kTremoloStrings, 70, 88, "o4 v75 q8 " + padA + padB + padA},
           {"Timpani", 3, kTimpani, 95, 64, "o3 v110 q6 " + timpA + timpB + timpA},
           {"Drums", kDrums, 0, 100, 64, times(drums8, 3)}},
          0.9};
}

// The last boss: grand and driving, choir and orchestra, C sharp minor.
Track lastBoss() {
  // Sections A and B are eight bars each. Every part repeats its 16 bars with times(..., 2) to
  // reach 32, and the drums give 4 × 8.
  const std::string tromboneA =
      "c+2< g+4> e4 | c+4.< b8 a4> c+4 | f+2 a4 >c+4< | d+2 c2 | "
      "c+4 e4 g+4. f+8 | e2 c+4< a4> | d4. e8 f+4 a4 | g+2 c2 | ";
  const std::string tromboneB =
      "a4. g+8 f+4 e4 | d+2 f+4 b4 | b4. a+8 g+4 d+4 | e2 c+2 | "
      "f+4. g+8 a4 >c+4< | >d+2 c+4< b4 | >e2< b4 g+4 | g+4 f+8 e8 d+4 c4 | ";
  // Both chord lists drive the string runs and the choir pads, so those parts move together bar by
  // bar.
  const std::initializer_list<const char*> chordsA = {"c+ e g+", "c+ e a", "c+ f+ a", "c d+ g+",
                                                      "c+ e g+", "c+ e a", "d f+ a", "c d+ g+"};
  const std::initializer_list<const char*> chordsB = {"c+ e a", "d+ f+ b", "d+ g+ b", "c+ e g+",
                                                      "c+ f+ a", "d+ f+ b", "e g+ b", "c d+ g+"};
  const std::string runBar = "l16 [%1 %2 %3 %2]4 |";
  const std::string padBar = "(%*)1 |";
  // Each hit item takes two bars: one eighth chord and rests, then a whole bar of rest.
  const std::string hitBar = "(%*)8 r8 r4 r2 | r1 | ";
  const std::string hitsEnd = "r8 r4 r2 | (c d+ g+)4 r4 (c d+ g+)4 r4 | ";
  // Three items give six bars. The "(d f+ a)8 " opens bar seven and hitsEnd's "r8 r4 r2 |"
  // completes it (1/8 + 1/8 + 1/4 + 1/2). One bar of two chords follows, so hitsA and hitsB are
  // eight bars each.
  const auto hitsA = bars(hitBar, {"c+ e g+", "c+ f+ a", "c+ e g+"}) + "(d f+ a)8 " + hitsEnd;
  const auto hitsB = bars(hitBar, {"c+ e a", "d+ g+ b", "c+ f+ a"}) + "(e g+ b)8 " + hitsEnd;
  const std::string bassBar = "l8 [%1 %1 >%1< %1]2 |";
  const auto bassA = bars(bassBar, {"c+", "<a>", "<f+>", "<g+>", "c+", "<a>", "d", "<g+>"});
  const auto bassB = bars(bassBar, {"<a>", "<b>", "<g+>", "c+", "<f+>", "<b>", "e", "<g+>"});
  // Two eighths, a quarter rest, two eighths and a quarter make one bar.
  const std::string timpBar = "l8 %1 %1 r4 %1 %1 l4 %1 |";
  const auto timpA = bars(timpBar, {"c+", "<a>", "<f+>", "<g+>", "c+", "<a>", "d", "<g+>"});
  const auto timpB = bars(timpBar, {"<a>", "<b>", "<g+>", "c+", "<f+>", "<b>", "e", "<g+>"});
  const std::string beat = "(kh)8 (kh)8 (sh)8 h8 (kh)8 (kh)8 (sh)8 (sh)8 | ";
  const std::string drums8 = drumSection("(kx)8 (kh)8 (sh)8 h8 (kh)8 (kh)8 (sh)8 (sh)8 | ", beat,
                                         "(kh)8 (kh)8 (sh)8 h8 s16 s16 t16 t16 m16 m16 u16 u16 | ");
  // The runs and pads both walk chordsA then chordsB, 16 bars each, which the part strings then
  // double.
  const std::string runs = bars(runBar, chordsA) + bars(runBar, chordsB);
  const std::string pads = bars(padBar, chordsA) + bars(padBar, chordsB);
  return {"musicbb.mid", "Serpent of the Deep Sky", 152, 4, 4, 4, true, 60,
          {{"Trombones", 0, kTrombone, 105, 64, "o4 l8 v115 q7 " + times(tromboneA + tromboneB, 2)},
           {"Strings", 1, kStrings, 80, 36, "o4 v85 q6 " + times(runs, 2)},
           {"Choir", 2, kChoir, 75, 92, "o4 v80 q8 " + times(pads, 2)},
           {"Orchestra hits", 3, kOrchestraHit, 80, 64, "o4 v100 q4 " + times(hitsA + hitsB, 2)},
           {"Contrabass", 4, kContrabass, 100, 64, "o2 v105 q6 " + times(bassA + bassB, 2)},
           {"Timpani", 5, kTimpani, 95, 64, "o3 v110 q6 " + times(timpA + timpB, 2)},
           {"Drums", kDrums, 0, 105, 64, times(drums8, 4)}},
          0.72};
}

// The name entry: light and cheerful, F major.
Track nameEntry() {
  // The melody is seven bars long. Its part adds an eighth bar after each copy, "f2 r4 c4 |" the
  // first time and "f2. r4 |" the second, for 16 bars.
  const std::string melody =
      "c4 f a >c4< a f | d4 f a f4 d4 | d4 f b- >d4< b- f | e2 g4 c4 | "
      "c4 f a >c4 d c< | a4 e a >c4< b a | b-4 d f g4 e c | ";
  // The celesta enters after eight bars of rest, so its eight bars end with the melody's 16.
  const std::string celesta = "a2 g2 | f2 a2 | f2 d2 | g1 | a2 >c2< | >c2< a2 | f2 e2 | f1 | ";
  const std::string strumBar = "[r8 (%*)8]4 |";
  const auto guitar = bars(strumBar, {"c f a", "d f a", "d f b-", "c e g", "c f a", "c e a",
                                      "!r8 (d f b-)8 r8 (d f b-)8 r8 (c e g)8 r8 (c e g)8 |", "c f a"});
  // "%14" is %1 followed by a literal 4. "f c" gives "f4 c4 f4 c4 |" and "<b- >f" gives "<b-4 >f4
  // <b-4 >f4 |".
  const std::string bassBar = "%14 %24 %14 %24 |";
  // The '!' item gives bar 7 four different notes instead of two alternating ones.
  const auto bass = bars(bassBar, {"f c", "d a", "<b- >f", "c g", "f c", "<a >e", "!<b-4 >f4 c4 g4 |", "f c"});
  // Sixteen beat bars match the 16 bars of the other parts.
  const std::string beat = "(kh)8 h8 (ih)8 h8 (kh)8 h8 (ih)8 h8 | ";
  return {"musice.mid", "Your Name in Lights", 108, 4, 4, -1, false, 45,
          {{"Marimba", 0, kMarimba, 100, 64, "o5 l8 v105 q6 " + melody + "f2 r4 c4 | " + melody + "f2. r4 | "},
           {"Celesta", 1, kCelesta, 80, 90, "o5 v80 q8 " + times("r1 | ", 8) + celesta},
           {"Guitar", 2, kNylonGuitar, 80, 40, "o4 v85 q5 " + guitar + guitar},
           {"Pizzicato", 3, kPizzicato, 95, 64, "o3 v100 q6 " + bass + bass},
           {"Drums", kDrums, 0, 75, 64, "v75 " + times(beat, 16)}},
          1.15};
}

// The ending: a warm waltz, E flat major.
Track ending() {
  // The ending is in 3/4: "b-2 g4" is a half and a quarter. The horn plays A B A, 24 bars.
  const std::string hornA =
      "b-2 g4 | g4. f8 e-4 | a-2 >c4< | b-2. | >e-2 d4< | >d4. c8< b-4 | >c4< a-4 f4 | f2. | ";
  const std::string hornB =
      ">c2 e-4< | >d2 f4< | >g4. f8 d4< | >e-2.< | >c4.< b-8 a-4 | f4 a-4 >d4< | >e-2< b-4 | g2 b-4 | ";
  // The flute waits sixteen bars of "r2." and then plays its eight bars, 24 in all.
  const std::string flute = "g2. | g2. | e-2. | d2. | b-2 a-4 | g2. | a-4 g4 f4 | d2. | ";
  const std::initializer_list<const char*> chordsA = {"e- g b-", "c e- g", "c e- a-", "d f b-",
                                                      "e- g b-", "d g b-", "c e- a-", "d f b-"};
  const std::initializer_list<const char*> chordsB = {"c e- a-", "d f b-", "d g b-", "c e- g",
                                                      "c f a-", "d f b-", "e- g b-", "e- g b-"};
  const auto rootsA = std::initializer_list<const char*>{"e-", "c", "<a->", "<b->", "e-", "<g>", "<a->", "<b->"};
  const auto rootsB = std::initializer_list<const char*>{"<a->", "<b->", "<g>", "c", "<f>", "<b->", "e-", "e-"};
  std::string piano;
  // Section 1 uses the B lists and sections 0 and 2 the A lists, so the piano follows the same A B
  // A plan as the horn and strings.
  for (int section = 0; section < 3; ++section) {
    const auto& roots = section == 1 ? rootsB : rootsA;
    const auto& chords = section == 1 ? chordsB : chordsA;
    // r advances once per chord with no end check, so each roots list needs at least as many
    // entries as its chords list. Both have eight here.
    auto r = roots.begin();
    // A bar reads like "o3 l4 e- o4 (e- g b-) (e- g b-) | ", a root and two chord beats filling
    // 3/4. The Piano part prefix has no octave setting because each bar sets its own.
    for (const char* c : chords) piano += std::string("o3 l4 ") + *r++ + " o4 (" + c + ") (" + c + ") | ";
  }
  const std::string padBar = "(%*)2. |";
  const std::string pads = bars(padBar, chordsA) + bars(padBar, chordsB) + bars(padBar, chordsA);
  // Twenty-four one-bar beats match the 24 bars of the other parts.
  const std::string beat = "(ky)4 y4 y4 | ";
  return {"ending.mid", "Homeward", 90, 3, 4, -3, false, 75,
          {{"Horn", 0, kFrenchHorn, 100, 64, "o4 l8 v95 q8 " + hornA + hornB + hornA},
           {"Flute", 1, kFlute, 85, 84, "o5 l8 v85 q8 " + times("r2. | ", 16) + flute},
           {"Piano", 2, kPiano, 85, 44, "v80 q7 " + piano},
           {"Strings", 3, kSlowStrings, 70, 64, "o4 v60 q8 " + pads},
           {"Drums", kDrums, 0, 60, 64, "v55 " + times(beat, 24)}}};
}

}  // namespace

// Returns the ten tracks in this order. Each builder function runs on every call, so the note
// strings are rebuilt each time.
std::vector<Track> gameTracks() {
  return {stage1(), stage2(), stage3(), stage4(), stage5(), stage6(), stageBoss(), lastBoss(), nameEntry(), ending()};
}

}  // namespace assetgen
