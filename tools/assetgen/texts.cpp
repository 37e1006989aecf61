// "score.txt", the starting high-score table, and "Readme.txt", the read-me page of the info
// window (30 items, one per line, no commas).
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "pictures.h"

namespace assetgen {

namespace {

void writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

// The readme: every line is one item for the info window's sequential reader, so no line
// holds a comma or a quote. The window prints every item on one line of its 600-pixel page in
// 12 points and cuts what does not fit, so a long sentence goes on in the next item.
const char* const kReadme[30] = {
    "VELKARON  -  how to play",
    "------------------------------------------------------------",
    "Arrow keys: move the ship. It banks into every turn.",
    "Space: fire missiles into the distance. Hold it down for a steady stream.",
    "Enemies come out of the distance in waves of four.",
    "Shoot down a whole wave and it leaves an item ball behind.",
    "Shoot an item ball three times and it changes what it offers:",
    "   W  weapon up - one more missile in every volley (up to three)",
    "   B  barrier - a while without taking damage",
    "   S  bonus score",
    "Fly into a ball to take its gift. Every gift also restores some LIFE.",
    "A grey ball offers nothing yet - keep shooting it.",
    "Enemy shots and collisions drain the LIFE bar.",
    "Repeated hits cost a weapon level.",
    "Ground objects roll towards you along the ground: shoot them for points.",
    "In some stages the ground hangs above you as a ceiling.",
    "After about 100 seconds a WARNING sounds and the stage boss appears.",
    "Aim for the boss's glowing core. Only hits there count.",
    "Six stages lead to the last boss: a great serpent.",
    "Title screen: Up and Down choose - Space confirms.",
    "START begins a game. OPTION sets the music and the frame skip. EXIT quits.",
    "FRAME SKIP 1 to 3 draws fewer pictures for slow computers.",
    "The game speed stays the same.",
    "When your LIFE runs out a ten-second count begins.",
    "Press Space during the count to CONTINUE on the spot with full LIFE.",
    "Only the score at your first loss enters the ranking.",
    "A score above the tenth place of the RANKING asks for your name:",
    "Left and Right pick a letter - Space writes it.",
    "The arrow steps back and END finishes the name.",
    "The ranking is saved in score.txt when you leave the game.",
};

}  // namespace

void writeTexts(const std::filesystem::path& root) {
  std::filesystem::create_directories(root);
  // Ten entries from 100000 down to 10000; names as letter codes (A = 0 .. Z = 25, 27 blank).
  const char* names[10] = {"VELKA", "NOVA", "ACE", "ORCA", "RAY", "ZED", "MIO", "REX", "IVY", "JET"};
  std::ostringstream score;
  for (int r = 0; r < 10; ++r) {
    score << 100000 - 10000 * r;
    const std::string n = names[r];
    for (size_t p = 0; p < 10; ++p) score << ',' << (p < n.size() ? n[p] - 'A' : 27);
    score << "\r\n";
  }
  writeText(root / "score.txt", score.str());

  std::ostringstream readme;
  for (const char* line : kReadme) {
    if (std::string(line).find_first_of(",\"") != std::string::npos)
      throw std::logic_error("a read-me line holds a separator");
    readme << line << "\r\n";
  }
  writeText(root / "Readme.txt", readme.str());
}

}  // namespace assetgen
