// The six stage folders: background, ground objects, enemies, boss and the stage file.
#include <cmath>
#include <fstream>
#include <sstream>

#include "scenery.h"
#include "pictures.h"
#include "shapes.h"

namespace assetgen {

namespace {

enum class Ground { Tank, Obelisk, Gunboat, Crystal, Vent, Turret };
enum class Boss { Fortress, Sphinx, Tower, Chandelier, Golem, Hive };

// What the game does with a stage: the 13 values of its "stage.txt", in the file's order.
struct StageRules {
  int groundAbove;        // 1: the ground hangs overhead (background upside down, ground band on top)
  double groundObjectY;   // where ground objects travel: y from the view's centre at full size, down > 0
  double bossHitOffset;   // the boss's hit centre below the middle of its 180-row picture
  int groundColor;        // palette index of the ground band
  int stripeColor;        // palette index of the stripes running along the ground
  int groundObjectHits;   // missile hits that destroy a ground object
  int groundObjectScore;  // score for destroying one
  int enemyScore[6];      // score for a flying enemy by kind: 0..3 the squads, 5 the boss's projectiles (no 4 flies)
};

// The boss: its drawing and the body, trim and core colours it is drawn in.
struct BossLook {
  Boss kind;
  Col body, trim, core;
};

// How a stage looks: its background, ground object, enemies and boss.
struct StageLook {
  Backdrop backdrop;
  Ground ground;
  int groundObjectW, groundObjectH;  // full size (multiples of 15: every class has whole pixels)
  EnemyColors enemy;
  Look rows[6];  // the enemy sheet's rows
  BossLook boss;
};

// The ground objects, one function each, drawn for w x h units standing on the bottom edge (hanging
// stages flip them).

// A tank seen from the front: tracks, hull, turret and gun mouth.
void tank(cairo_t* cr) {
  body(cr, poly({4, 56, 34, 56, 34, 88, 4, 88}), rgb(0x3A3A30), 3, 3);
  body(cr, poly({116, 56, 146, 56, 146, 88, 116, 88}), rgb(0x3A3A30), 3, 3);
  body(cr, poly({20, 44, 130, 44, 140, 74, 10, 74}), rgb(0x6E7A3A), 5, 3);
  body(cr, ellipse(75, 38, 32, 22), rgb(0x8A9848), 6, 3);
  body(cr, circle(75, 50, 11), rgb(0x404030), 3, 3);
  setCol(cr, {0, 0, 0});
  cairo_new_path(cr);
  circle(75, 50, 6)(cr);
  cairo_fill(cr);
  glowDot(cr, 56, 30, 4, rgb(0xFF5030));
}

// A stepped pyramid with an eye turret.
void obelisk(cairo_t* cr) {
  body(cr, poly({75, 10, 146, 118, 4, 118}), rgb(0xD8A050), 8, 3);
  body(cr, poly({75, 10, 100, 48, 50, 48}), rgb(0xF0C878), 4, 0);
  body(cr, poly({75, 10, 146, 118, 104, 118}), rgb(0xA87038), 3, 0);
  outline(cr, poly({75, 10, 146, 118, 4, 118}), rgb(0xD8A050), 3);
  body(cr, ellipse(75, 76, 20, 12), rgb(0xF8F0E0), 3, 3);
  glowDot(cr, 75, 76, 8, rgb(0x30C0FF));
}

// A gunboat on the water: hull, bridge, mast, three lights and the bow wave.
void gunboat(cairo_t* cr) {
  body(cr, poly({10, 58, 140, 58, 124, 84, 26, 84}), rgb(0x707C88), 5, 3);
  body(cr, poly({50, 30, 100, 30, 106, 58, 44, 58}), rgb(0xB8C4CC), 5, 3);
  body(cr, poly({64, 8, 86, 8, 88, 30, 62, 30}), rgb(0x909CA8), 3, 3);
  for (double x : {56.0, 75.0, 94.0}) glowDot(cr, x, 44, 4, rgb(0xFFE040));
  body(cr, poly({0, 78, 150, 78, 150, 90, 0, 90}), rgb(0xE0F8FF), 3, 2);
}

// A crystal cluster (flipped to hang from the ceiling).
void crystalCluster(cairo_t* cr) {
  const Col c = rgb(0x70E0F0);
  body(cr, poly({60, 6, 78, 40, 74, 146, 46, 146, 42, 40}), c, 6, 3);
  body(cr, poly({24, 50, 40, 70, 40, 146, 14, 146, 10, 76}), rgb(0xB070F0), 5, 3);
  body(cr, poly({96, 44, 110, 72, 106, 146, 80, 146, 82, 70}), rgb(0xB070F0), 5, 3);
  body(cr, poly({2, 132, 118, 132, 120, 150, 0, 150}), rgb(0x503868), 3, 3);
  glowDot(cr, 60, 90, 9, rgb(0xFFFFFF));
}

// A lava vent: a crater with a glowing mouth and a flow running down.
void vent(cairo_t* cr) {
  body(cr, poly({6, 88, 30, 40, 58, 26, 96, 28, 124, 44, 146, 88}), rgb(0x4A3A38), 7, 3);
  body(cr, poly({50, 38, 100, 38, 92, 56, 58, 56}), rgb(0xFF6018), 3, 2);
  body(cr, poly({64, 40, 86, 40, 80, 50, 70, 50}), rgb(0xFFE060), 2, 0);
  body(cr, poly({70, 56, 80, 56, 90, 88, 60, 88}), rgb(0xE04010), 3, 2);
  glowDot(cr, 34, 70, 5, rgb(0xFF8020));
  glowDot(cr, 116, 70, 5, rgb(0xFF8020));
}

// A ground turret: footed plinth, pedestal, armoured housing, twin guns raised.
void turret(cairo_t* cr) {
  PathFn barrel = poly({54, 34, 62, 34, 54, 6, 44, 8});
  body(cr, barrel, rgb(0x404850), 2, 2.5);
  body(cr, mirrorX(barrel, 75), rgb(0x404850), 2, 2.5);
  for (double x : {49.0, 101.0}) {
    setCol(cr, {0, 0, 0});
    cairo_new_path(cr);
    ellipse(x, 7, 5, 2.5)(cr);
    cairo_fill(cr);
  }
  body(cr, poly({4, 78, 36, 78, 40, 90, 0, 90}), rgb(0x3A424C), 2, 2.5);
  body(cr, poly({114, 78, 146, 78, 150, 90, 110, 90}), rgb(0x3A424C), 2, 2.5);
  body(cr, poly({16, 66, 134, 66, 142, 84, 8, 84}), rgb(0x5A6470), 4, 3);
  body(cr, poly({56, 50, 94, 50, 100, 68, 50, 68}), rgb(0x6C7684), 3, 3);
  body(cr, poly({34, 30, 116, 30, 126, 46, 110, 56, 40, 56, 24, 46}), rgb(0x8C98A8), 5, 3);
  body(cr, ellipse(75, 32, 26, 12), rgb(0xA8B4C4), 4, 3);
  glowDot(cr, 75, 44, 7, rgb(0x40FF80));
  for (double x : {22.0, 128.0}) glowDot(cr, x, 75, 3, rgb(0xFFD060));
}

constexpr Drawing<Ground, void(cairo_t*)> kGrounds[] = {
    {Ground::Tank, tank},              {Ground::Obelisk, obelisk}, {Ground::Gunboat, gunboat},
    {Ground::Crystal, crystalCluster}, {Ground::Vent, vent},       {Ground::Turret, turret},
};
static_assert(inEnumOrder(kGrounds, Ground::Turret), "one drawing per ground object, in the order of Ground");

// The stage bosses, one function each, drawn for the 120 x 180 picture in their body, trim and core
// colours around the hit centre (60, cy).

// A stepped tower with cannons and a great eye.
void fortress(cairo_t* cr, Col b, Col t, Col core, double cy) {
  body(cr, poly({6, 180, 14, 110, 106, 110, 114, 180}), darker(b, 0.2), 6, 3);
  body(cr, poly({18, 112, 26, 40, 94, 40, 102, 112}), b, 7, 3);
  body(cr, poly({34, 42, 40, 8, 80, 8, 86, 42}), lighter(b, 0.15), 5, 3);
  for (double x : {20.0, 100.0}) body(cr, poly({x - 6, 120, x + 6, 120, x + 4, 150, x - 4, 150}), t, 2, 2.5);
  for (double x : {30.0, 90.0}) glowDot(cr, x, 140, 5, rgb(0xFFE060));
  body(cr, circle(60, cy, 22), t, 5, 3);
  glowDot(cr, 60, cy, 14, core);
}

// A golden mask with a headdress.
void sphinx(cairo_t* cr, Col b, Col t, Col core, double cy) {
  body(cr, poly({10, 40, 60, 6, 110, 40, 116, 176, 4, 176}), t, 7, 3);
  for (int k = 0; k < 5; ++k) {
    const double y = 56 + 24 * k;
    body(cr, poly({8, y, 20, y, 20, y + 10, 8, y + 10}), rgb(0x2040A0), 2, 0);
    body(cr, poly({100, y, 112, y, 112, y + 10, 100, y + 10}), rgb(0x2040A0), 2, 0);
  }
  body(cr, poly({28, 40, 92, 40, 96, 110, 80, 150, 40, 150, 24, 110}), b, 7, 3);
  body(cr, poly({52, 150, 68, 150, 66, 178, 54, 178}), darker(b, 0.2), 3, 3);
  body(cr, poly({36, 66, 54, 62, 54, 74, 36, 72}), rgb(0x102040), 2, 2);
  body(cr, poly({84, 66, 66, 62, 66, 74, 84, 72}), rgb(0x102040), 2, 2);
  glowDot(cr, 60, cy, 13, core);
}

// A sea fortress rising from the waves: mast, radar, armoured hull.
void seaTower(cairo_t* cr, Col b, Col t, Col core, double cy) {
  body(cr, poly({56, 4, 64, 4, 64, 40, 56, 40}), t, 2, 2.5);
  body(cr, ellipse(60, 14, 26, 7), t, 3, 3);
  body(cr, poly({30, 36, 90, 36, 98, 90, 22, 90}), b, 6, 3);
  body(cr, poly({6, 88, 114, 88, 104, 180, 16, 180}), darker(b, 0.15), 7, 3);
  for (double x : {28.0, 60.0, 92.0}) glowDot(cr, x, 120, 5, rgb(0xFFE040));
  body(cr, circle(60, cy, 18), t, 4, 3);
  glowDot(cr, 60, cy, 12, core);
  body(cr, poly({0, 164, 120, 164, 120, 180, 0, 180}), rgb(0xE0F8FF), 3, 2);
}

// Hangs from the ceiling: a stem, a ring of crystals, a core below.
void chandelier(cairo_t* cr, Col b, Col t, Col core, double cy) {
  body(cr, poly({52, 0, 68, 0, 66, 60, 54, 60}), t, 3, 3);
  body(cr, ellipse(60, 66, 50, 12), t, 4, 3);
  for (int k = 0; k < 5; ++k) {
    const double x = 20 + 20 * k, len = 60 + 20 * (2 - std::abs(k - 2));
    body(cr, poly({x - 8, 70, x + 8, 70, x + 4, 70 + len, x, 80 + len, x - 4, 70 + len}), b, 4, 3);
  }
  body(cr, circle(60, cy, 24), lighter(b, 0.2), 5, 3);
  glowDot(cr, 60, cy, 15, core);
}

// A floating lava skull with horns.
void golem(cairo_t* cr, Col b, Col t, Col core, double cy) {
  PathFn horn = poly({26, 50, 4, 10, 14, 6, 40, 40});
  body(cr, horn, t, 4, 3);
  body(cr, mirrorX(horn, 60), t, 4, 3);
  body(cr, poly({60, 20, 100, 40, 108, 100, 92, 140, 28, 140, 12, 100, 20, 40}), b, 8, 3);
  body(cr, poly({34, 140, 86, 140, 80, 176, 40, 176}), darker(b, 0.25), 5, 3);
  for (int k = 0; k < 4; ++k)
    body(cr, poly({42.0 + 10 * k, 140, 50.0 + 10 * k, 140, 46.0 + 10 * k, 156}), rgb(0xF0E8D0), 1, 1.5);
  glowDot(cr, 40, 70, 9, rgb(0xFFD030));
  glowDot(cr, 80, 70, 9, rgb(0xFFD030));
  body(cr, poly({54, 112, 66, 112, 60, 122}), rgb(0x200000), 1, 0);
  glowDot(cr, 60, cy, 12, core);
}

// A hovering battle station: beacon mast, dome, armour plates, cannon core, jets below.
void hive(cairo_t* cr, Col b, Col t, Col core, double cy) {
  for (double x : {40.0, 80.0}) {
    body(cr, poly({x - 9, 150, x + 9, 150, x + 5, 168, x, 180, x - 5, 168}), rgb(0x40C0FF), 2, 0);
    body(cr, poly({x - 4, 152, x + 4, 152, x, 168}), rgb(0xE0FFFF), 1, 0);
  }
  body(cr, poly({57, 4, 63, 4, 64, 30, 56, 30}), t, 2, 2);
  glowDot(cr, 60, 6, 5, rgb(0xFF4040));
  body(cr, ellipse(60, 42, 36, 18), lighter(b, 0.15), 5, 3);
  body(cr, poly({10, 40, 110, 40, 116, 110, 90, 160, 30, 160, 4, 110}), b, 8, 3);
  for (int k = 0; k < 3; ++k)
    body(cr, poly({16.0 + 30 * k, 56, 40.0 + 30 * k, 56, 40.0 + 30 * k, 90, 16.0 + 30 * k, 90}),
         lighter(b, 0.25), 3, 2);
  for (double x : {10.0, 110.0}) glowDot(cr, x, 100, 3, rgb(0xFFD060));
  PathFn gun = poly({20, 110, 30, 110, 32, 150, 18, 150});
  body(cr, gun, t, 2, 2.5);
  body(cr, mirrorX(gun, 60), t, 2, 2.5);
  body(cr, circle(60, cy, 22), t, 5, 3);
  glowDot(cr, 60, cy, 14, core);
}

constexpr Drawing<Boss, void(cairo_t*, Col body, Col trim, Col core, double cy)> kBosses[] = {
    {Boss::Fortress, fortress},     {Boss::Sphinx, sphinx}, {Boss::Tower, seaTower},
    {Boss::Chandelier, chandelier}, {Boss::Golem, golem},   {Boss::Hive, hive},
};
static_assert(inEnumOrder(kBosses, Boss::Hive), "one drawing per boss, in the order of Boss");

// The rules of stages 1..6, one row per stage file.
constexpr StageRules kRules[6] = {
    //       ground  ground    boss hit  ground  stripe  ground object  enemy scores by kind
    //       above   object y  offset    colour  colour  hits  score     0    1    2    3    4  5
    /* 1 */ {0,      165,      -20,      2,      10,     3,    300,     {100, 150, 200, 250, 0, 30}},
    /* 2 */ {0,      150,      10,       6,      14,     4,    400,     {150, 200, 200, 120, 0, 40}},
    /* 3 */ {0,      165,      -30,      3,      11,     4,    400,     {200, 200, 250, 300, 0, 80}},
    /* 4 */ {1,      -135,     30,       5,      13,     5,    500,     {200, 250, 250, 150, 0, 50}},
    /* 5 */ {0,      165,      6,        4,      12,     6,    500,     {250, 300, 300, 350, 0, 60}},
    /* 6 */ {0,      165,      46,       8,      11,     6,    600,     {300, 300, 350, 350, 0, 100}},
};

// The looks of stages 1..6.
const StageLook& look(int stage) {
  static const StageLook l[6] = {
      // 1: green plains under a blue sky; tanks; an armoured fortress rises
      {{Scenery::Hills, {rgb(0x2060C8), rgb(0x58A0E8), rgb(0xB8E0F8)}, rgb(0x4878A0), rgb(0x2E8A3A), 11},
       Ground::Tank, 150, 90,
       {rgb(0xE85A20), rgb(0xF0C040), rgb(0x40F0FF)},
       {Look::Dart, Look::Manta, Look::Orb, Look::CrabOut, Look::CrabIn, Look::Bolt},
       {Boss::Fortress, rgb(0x8A9078), rgb(0xC05030), rgb(0xFF3020)}},
      // 2: desert at dusk; pyramids; a golden sphinx mask
      {{Scenery::Dunes, {rgb(0x402070), rgb(0xC04880), rgb(0xF8A040)}, rgb(0x804060), rgb(0xC08040), 22},
       Ground::Obelisk, 150, 120,
       {rgb(0x6A48C8), rgb(0x40C8B0), rgb(0xFFE040)},
       {Look::Saucer, Look::Dart, Look::Jelly, Look::Link, Look::Head, Look::Bolt},
       {Boss::Sphinx, rgb(0xE8B040), rgb(0x3050C0), rgb(0xFF2060)}},
      // 3: open sea with islands; gunboats; a sea fortress
      {{Scenery::Sea, {rgb(0x1890C8), rgb(0x70C8E8), rgb(0xE0F4F8)}, rgb(0x5090A0), rgb(0x10707C), 33},
       Ground::Gunboat, 150, 90,
       {rgb(0xE8D030), rgb(0x38A848), rgb(0xFF4080)},
       {Look::Spike, Look::Saucer, Look::Manta, Look::CrabOut, Look::CrabIn, Look::Drone},
       {Boss::Tower, rgb(0x6A7890), rgb(0xD0D8E0), rgb(0xFF6020)}},
      // 4: crystal cavern, ground above; hanging crystals; a crystal chandelier
      {{Scenery::Crystals, {rgb(0x281040), rgb(0x100828), rgb(0x04020C)}, rgb(0x603890), rgb(0x8848C0), 44},
       Ground::Crystal, 120, 150,
       {rgb(0x30B8D8), rgb(0xD0D8E8), rgb(0xFF40C0)},
       {Look::Dart, Look::Orb, Look::Manta, Look::Link, Look::Head, Look::Bolt},
       {Boss::Chandelier, rgb(0x80E8F8), rgb(0xA070D0), rgb(0xFF3090)}},
      // 5: volcano land under a burning sky; lava vents; a floating lava skull
      {{Scenery::Volcano, {rgb(0x200808), rgb(0x601810), rgb(0xC04018)}, rgb(0x4A2420), rgb(0x2C1C1C), 55},
       Ground::Vent, 150, 90,
       {rgb(0x585868), rgb(0xE04820), rgb(0xFFD020)},
       {Look::Dart, Look::Jelly, Look::Orb, Look::CrabIn, Look::CrabOut, Look::Spike},
       {Boss::Golem, rgb(0x5A4440), rgb(0x302020), rgb(0xFF5010)}},
      // 6: a space city on an airless moon; gun turrets; a battle station that slides down from the sky
      {{Scenery::SpaceCity, {rgb(0x000004), rgb(0x080C24), rgb(0x203058)}, rgb(0x384058), rgb(0x606C80), 66},
       Ground::Turret, 150, 90,
       {rgb(0xC0C8D8), rgb(0x30A060), rgb(0xFF3040)},
       {Look::Dart, Look::Saucer, Look::Orb, Look::Manta, Look::Jelly, Look::Drone},
       {Boss::Hive, rgb(0x7C8898), rgb(0x404A58), rgb(0x40FF60)}},
  };
  return l[stage - 1];
}

void writeStageFile(const fs::path& file, const StageRules& r) {
  std::ostringstream s;
  s << r.groundAbove << "\r\n" << r.groundObjectY << "\r\n" << r.bossHitOffset << "\r\n" << r.groundColor << "\r\n"
    << r.stripeColor << "\r\n" << r.groundObjectHits << "\r\n" << r.groundObjectScore << "\r\n";
  for (int k = 0; k < 6; ++k) s << r.enemyScore[k] << (k < 5 ? "," : "\r\n");
  std::ofstream out(file, std::ios::binary);
  out << s.str();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void writeStage(const fs::path& root, int stage) {
  const StageRules& r = kRules[stage - 1];
  const StageLook& l = look(stage);
  const bool ceiling = r.groundAbove != 0;
  const std::string folder = "stage" + std::to_string(stage);
  const fs::path dir = root / folder;
  fs::create_directories(dir);

  Image bg = paintBackdrop(l.backdrop, ceiling);
  writeBmp(dir / "haikei.bmp", bg);
  review(folder + "_haikei", bg);

  // ground objects: ten classes side by side, class a at (15 - a) / 15 of full size
  const int w = l.groundObjectW, h = l.groundObjectH;
  Sheet g(w * 10, h);
  for (int a = 0; a < 10; ++a)
    renderCell(g, w * a, 0, w * (15 - a) / 15, h * (15 - a) / 15, w, h, [&](cairo_t* cr) {
      if (ceiling) {  // hangs from the ceiling
        cairo_translate(cr, 0, h);
        cairo_scale(cr, 1, -1);
      }
      kGrounds[size_t(l.ground)].draw(cr);
    });
  writeSheet(root, folder, "chijo", g);

  Sheet t(1320, 720);
  for (int row = 0; row < 6; ++row)
    renderDepthRow(t, row, [&](cairo_t* cr) { drawLook(cr, l.rows[row], l.enemy); });
  writeSheet(root, folder, "teki", t);

  // the boss picture's hit centre, in its 180 rows
  const double coreY = 90 + r.bossHitOffset;
  Sheet b(120, 180);
  renderCell(b, 0, 0, 120, 180, 120, 180, [&](cairo_t* cr) {
    kBosses[size_t(l.boss.kind)].draw(cr, l.boss.body, l.boss.trim, l.boss.core, coreY);
  });
  writeSheet(root, folder, "boss", b);

  writeStageFile(dir / "stage.txt", r);
  // the bosses of stages 4 and 6 slide down from above, the others rise from the ground
  const bool bossHangs = stage == 4 || stage == 6;
  reviewStage(folder + "_mockup", bg, ceiling, r.groundColor, r.stripeColor, g, r.groundObjectY, t, b, bossHangs,
              coreY);
}

}  // namespace

void writeStages(const fs::path& root) {
  for (int s = 1; s <= 6; ++s) writeStage(root, s);
}

}  // namespace assetgen
