// The game record: every variable of the game, the surfaces and controls of the game window.
// Every procedure of the game is a free function over this record.
//
// The game's words, as they appear in names (romanised Japanese and English):
//   jiki       the player's ship (jikix, jikistate, jikidown: its fall, jikibaku: its explosion)
//   mis        the player's missiles, three columns of three (misstate, misx ...)
//   teki       an object slot: an enemy of a squad, a ground object or an item ball (tekistate,
//              tekix ...); teki13 is the behaviour of enemy kind 13
//   squad      one of the two wave squads that launch enemies into slots 5..8 and 9..12
//   chijo      ground objects, standing on the ground line (chijo, chijoatari, chijopaint)
//   kuchu      flying enemies (kuchupaint draws them)
//   tama       enemy shots
//   ball, opt  item balls (optball, ballatari, ballkawaru: its gift changes when shot)
//   bakuhatsu  explosion (of a slot); kemu: the puffs of a destroyed boss
//   kage       shadow (the shadow mask zkage)
//   haikei     the background picture; line: the ground stripes
//   atari      hit test (atari: missiles against a flying enemy; bossatari, chijoatari ...)
//   tojo       entrance (bosstojo: the boss arrives); kakunin: check (bosskakunin)
//   hamidashi  out of view: a slot that left the field is freed; tsugi: the slot's next launch
//   sboss      the last boss, the serpent; allclear: its defeat and the ending
//   stagesakusei  stage creation: pictures, stage file, scenery
//   scorehyoji score display; kiroku: save the ranking to "score.txt"; junhyou: the ranking
//              page; kakijun, kakikomi: the name entry
//   se, dsobj  sound effects and the sound interface; mstart, smusic, mplaying: music
//   barrier    the invincibility after a barrier item or a continue
//   shake      the ship's wobble after a hit, during which it cannot be hit again
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "frontend/scoretable.h"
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

// A frame of the game halted in the middle of its step. The two seconds after the last boss's
// defeat are passes of the frame loop that deliver events and move nothing; the step that began
// them goes on after the last pass from where it stopped (shell/frameloop.cpp).
struct HeldFrame {
  int passesLeft = 0;  // passes of the hold still to come
  int body = -1;       // the last boss's body whose step the hold interrupted; -1 for none
  uint32_t start = 0;  // the tick the halted frame began at
  bool halted() const { return body >= 0; }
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

// An effect's WAV file as last decoded: reused while the file's stamp is unchanged, and without
// a look at the file while nothing on its path changed (platform/filewatch.h).
struct KeptEffect {
  std::string path;  // the game's own path; empty: none kept
  FileStamp stamp;
  int sound = 0;     // the decoded sound on the effect device
  bool watched = false;     // its file is watched
  uint64_t generation = 0;  // the watch's generation when the file was last looked at
};

class ReplayHooks;
class FileWatch;
struct LaterSheets;
class PictureThread;

struct Game {
  // --- frame and mode ---
  double fstart = 0;  // tick count at the start of the frame
  Int32 mode;         // 0 title, 1 play, 2 continue, 3 name entry, 4 ending scroll, 5 options
  Int32 skip;         // frame skip 0..3
  double skipcnt = 0;

  // --- shared indices and scratch ---
  // Per-slot procedures work on slot n (and squad i) and leave both as they found them.
  Int32 n;            // current slot index; also the missile index handed to bossatari
  double i = 0;       // squad number while the squads run; rank or line index in the front end
  // a and b are set before use, except where a value is handed over in them:
  //   b  the track number into mstart; the key latch of the front-end screens from one frame
  //      to the next; hamidashi's answer (1: the slot is out of view)
  //   a  the depth class from project() into the painters; the missile loop counter that a hit
  //      test leaves (normally 9), read by hamidashi as its margin
  double a = 0, b = 0;
  double sx = 0, sy = 0, sc = 0;  // projection of the object being drawn (x, y, scale) for the painters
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
  Surface Picture1;   // 600 x 450, visible: the play field; each painted frame is copied here
  Surface Picture2;   // 600 x 450 back buffer of a play frame; the title, option, rank pictures
  Surface Picture3;   // the stage's background (haikei.bmp); at the ending "boss\end.end"
  Surface Picture4, Picture5;    // ship sheet and mask (cara\jibun.bmp)
  Surface Picture6, Picture7;    // missile and enemy-shot sheet and mask (cara\missile.bmp)
  Surface Picture8, Picture9;    // explosion sheet and mask (cara\crash.bmp)
  Surface Picture10;             // shadow mask (caraM\zkage.bmp)
  Surface Picture11, Picture12;  // ground objects of the stage; the title logo; the ending text
  Surface Picture13, Picture14;  // enemy sheet and mask of the stage (teki.bmp, tekiM.bmp)
  Surface Picture15, Picture16;  // item-ball sheet and mask (cara\opt.bmp)
  Surface Picture17, Picture18;  // boss sheet and mask of the stage (boss.bmp, bossM.bmp)
  Surface Picture19, Picture20;  // banner sheet and mask: stage numbers, WARNING (cara\stage.bmp)
  Surface Picture21;             // 200 x 30, visible: the life bar of the status strip
  Surface Picture22, Picture23;  // continue-screen sheet and mask (cara\cont.bmp)
  Surface Picture24, Picture25;  // letter sheet and mask: letters, digits, marks (cara\abc.bmp)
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
  // Counts the changes to the table (a new entry, a letter of its name): a host that keeps the
  // table as it goes writes it when this moved (app/hostsession.h).
  uint32_t tableChanges = 0;
  // The table as this game last read it, or its ranking as it last wrote it: what the ranking
  // changed since is this game's own, which a write puts into the table as another game may
  // have left it.
  ScoreTable scoreBase{};
  Random random;
  bool ended = false;         // the program has ended (the simulator goes on looking)
  bool paused = false;        // the player's pause: the frame loop runs no mode step (shell/pause.cpp)
  HeldFrame held;             // the all-clear hold: a frame halted in its step
  // This frame ran no mode step since the last present (paused, held): the play field is the
  // picture shown last, and the window need not take it again. Cleared by every present.
  bool fieldAsShown = false;
  std::array<KeptEffect, 10> keptEffects;  // one per effect file, found by path
  std::shared_ptr<FileWatch> effectWatch;   // their files, once one is kept
  // Paint: the last frame was composed right in Picture1, so Picture2 does not hold it.
  bool backBufferBehind = false;
  bool backBufferOnly = false;  // compose every frame in Picture2 and copy it (tests compare)
  // Pictures decoded ahead of time on a thread (shell/preload.h), into surfaces of their own.
  // prepareAhead: the window's game prepares them.
  bool prepareAhead = false;
  std::shared_ptr<PictureThread> preparedPictures;

  ReplayHooks* replay = nullptr;  // a recording or playback of this run, or none
  // The common sheets whose pixels come after the first frame (shell/sheets.cpp); none once they
  // are all in.
  std::shared_ptr<LaterSheets> laterSheets;

  double rnd() { return random.next(); }
};

// The host path of one of the game's own backslash paths ("cara\jibun.bmp").
std::string gamePath(const Game& g, const std::string& path);
// The end of a message that names one of the game's files: where the player finds it
// ("; file: /usr/share/velkaron/cara/jibun.bmp").
std::string fileNote(const Game& g, const std::string& path);

}  // namespace velkaron
