// The game record: every variable of the game, the surfaces and controls of the game window.
// Every procedure of the game is a free function over this record.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "info/infowindow.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/surface.h"
#include "shell/numbers.h"
#include "shell/states.h"

namespace velkaron {

// Thrown to end the program at once (quit, window closed, fatal error); caught by the frame loop.
struct ProgramEnd {
  int status = 0;
};

// The controls of the game window as plain state; the platform shows them.
struct Controls {
  std::string caption;                 // window caption
  std::array<std::string, 6> label;    // Label1..Label5 (index 1..5)
  bool command1Visible = false;        // the info button "お読みください"
  bool command1TabStop = true;
  bool windowShown = false;
};

// The random source of the game: uniform in [0, 1), seedable (xoshiro256**).
struct Random {
  uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};
  void seed(uint64_t v);
  double next();
};

// An effect's WAV file as last decoded: reused while the file's stamp is unchanged.
struct KeptEffect {
  std::string path;  // the game's own path; empty: none kept
  FileStamp stamp;
  int sound = 0;     // the decoded sound on the effect device
};

struct Game {
  // --- frame and mode ---
  double fstart = 0;  // tick count at the start of the frame
  Int32 mode;         // 0 title, 1 play, 2 continue, 3 name entry, 4 ending scroll, 5 options
  Int32 skip;         // frame skip 0..3
  double skipcnt = 0;

  // --- shared indices and scratch ---
  Int32 n;            // current slot index
  double i = 0;       // squad number while the squads run; rank or line index in the front end
  double a = 0, b = 0;
  double sx = 0, sy = 0, sc = 0;  // projection of the object being drawn
  Int32 ret;          // result of the last blit, never examined

  // --- stage and banners ---
  Int32 stage;
  double bannermode = 0;  // 0 none, 1 stage banner, 2 boss warning, 3 quiet
  double bannertime = 0;
  Int32 bannerblink;
  double stagetime = 0;
  double bosstime = 0;

  // --- scenery of the stage ---
  Int32 groundside;
  double haikeiy = 0, groundtop = 0, groundlevel = 0, groundcolor = 0;
  Int32 stripecolor;
  double chijow = 0;
  Int32 chijoh;
  double chijoy = 0;
  Int32 chijohp;
  double chijoscore = 0;
  Arr<double, 6> tekiscore;
  double bossh = 0;

  // --- player's ship ---
  double jikix = 0, jikiy = 0;
  Int32 tilt;
  double haikeix = 0;
  Int32 scrollx;
  double shotlv = 0;
  Int32 barrier;
  double shake = 0, pdowncnt = 0, life = 0, damage = 0, jikistate = 0, downtime = 0;
  Int32 bakuframe;
  Int32 deathy;

  // --- keys ---
  Int32 fire;
  double keyx = 0, keyy = 0;

  // --- score and ranking ---
  double score = 0, scoreshown = 0;
  Arr<double, 11> rankscore;
  Arr<Arr<Int32, 10>, 10> rankname;  // rankname[p][r]: letter p of rank r

  // --- player's missiles: column c is slots c, c + 3, c + 6 ---
  Arr<double, 9> misstate, misx, misy, misz, misdx, misdy;
  Arr<Int32, 9> mishit;
  Int32 firewait;

  // --- ground stripes ---
  Arr<double, 3> linestate, linez, linev;
  Int32 linewait;

  // --- object slots: ground 0..4, squad 1 5..8, squad 2 9..12, items 13..14 ---
  Arr<double, 15> tekistate, tekix, tekiy, tekiz, tekisheet, tekiframe, tekihp;
  Arr<double, 15> tekiw1, tekiw2, tekiw3, tekiw4, tekiw5, tekiw6;
  Arr<double, 15> tekiboss, tekiv, tekikind, tekiout;
  Arr<Int32, 4> slotend;  // 5, 9, 13, 15

  // --- draw copies, sorted by depth on every painted frame ---
  Arr<double, 15> drawstate, drawx, drawy, drawz, drawsheet;
  Arr<Int32, 15> drawframe;
  double drawstatet = 0, drawxt = 0, drawyt = 0, drawzt = 0, drawsheett = 0;
  Int32 drawframet;

  // --- wave squads 1 and 2 (entry 0 unused) ---
  Arr<double, 3> squadtime, squadgo, squadkind, squadx, squady;
  Arr<Int32, 3> squadside;
  Arr<double, 3> squadkill;
  double dropgo = 0, dropx = 0, dropy = 0;
  Int32 dropz;

  // --- enemy shots ---
  Arr<double, 3> tamastate, tamax, tamay, tamaz, tamadx, tamady;

  // --- stage boss ---
  double bossmode = 0, bossx = 0, bossy = 0, bossz = 0;
  Int32 bossframe;
  double bosshp = 0, bossphase = 0, bosscnt = 0, bossdx = 0, bosscnty = 0, bossdy = 0;
  double kemuwait = 0;
  Arr<double, 11> kemustate, kemux, kemuy, kemutime;
  Arr<Int32, 11> kemuframe;

  // --- last boss: a trail of 32 points ---
  Int32 sbossmode;
  Arr<double, 32> sbossx, sbossy, sbossz, sbossst;
  double sbossback = 0, sbosscntx = 0, sbossdx = 0, sbosscnty = 0, sbossdy = 0, sbosshit = 0;

  // --- sound and music ---
  Arr<std::string, 10> sefile;
  Arr<Int32, 10> sebuf;
  Int32 dsobj;
  Arr<std::string, 14> midifile;
  double bgmok = 0;  // 0 music on, 1 off
  std::string mcibuf;

  // --- menus ---
  double menusel = 0, menuwait = 0, menutime = 0;

  // --- surfaces of the game window ---
  Surface Picture1, Picture2, Picture3, Picture4, Picture5, Picture6, Picture7, Picture8, Picture9,
      Picture10, Picture11, Picture12, Picture13, Picture14, Picture15, Picture16, Picture17, Picture18,
      Picture19, Picture20, Picture21, Picture22, Picture23, Picture24, Picture25;
  Controls controls;

  // --- the info window ---
  InfoWindow info;

  // --- outside the record: the world the game runs in ---
  Platform* platform = nullptr;
  std::string dataDir = ".";  // the working folder that holds the data folders
  // The high-score table: its host path ("" for "score.txt" in the data folder), the table read
  // at start-up while that file does not exist yet (the installed one), and why it cannot be
  // saved at all ("" when it can).
  std::string scoreFile, scoreDefault, scoreUnsaved;
  Random random;
  bool ended = false;         // the program has ended (the simulator goes on looking)
  std::array<KeptEffect, 10> keptEffects;  // one per effect file, found by path
  // Paint: the last frame was composed right in Picture1, so Picture2 does not hold it.
  bool backBufferBehind = false;
  bool backBufferOnly = false;  // compose every frame in Picture2 and copy it (tests compare)

  double rnd() { return random.next(); }
};

// The host path of one of the game's own backslash paths ("cara\jibun.bmp").
std::string gamePath(const Game& g, const std::string& path);

}  // namespace velkaron
