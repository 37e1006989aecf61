// Stage backgrounds and the review mock-up of a play frame.
#pragma once
#include <cstdint>
#include <string>

#include "gfx.h"

namespace assetgen {

enum class Scenery { Hills, Dunes, Sea, Crystals, Volcano, SpaceCity, Nebula };

struct Backdrop {
  Scenery kind;
  Col sky[3];  // top, middle and horizon band colours
  Col far, near;
  uint32_t seed;
};

// The 720 x 300 background. Drawn with the horizon at the bottom; a ceiling stage gets it
// upside down, so that the scenery hangs from the ceiling band above it.
Image paintBackdrop(const Backdrop& b, bool ceiling);

// The 16-colour palette of the game, as 0xRRGGBB.
uint32_t paletteRgb(int index);

// Review only: a play frame composed from a stage's pictures the way the game draws them.
void reviewStage(const std::string& name, const Image& bg, bool ceiling, int groundColor, int stripeColor,
                 const Sheet& chijo, double chijoy, const Sheet& teki, const Sheet& boss, bool bossHangs,
                 double coreY);

}  // namespace assetgen
