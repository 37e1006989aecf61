// The parts of the game's data that the media generator writes, by group.
#pragma once
#include <filesystem>

namespace assetgen {
// "cara" and "caraM": ship, missiles, explosion, shadow, item balls, banners, continue, letters, logos.
void writeCommonSheets(const std::filesystem::path& root);
// "title.bmp", "option.bmp", "rank.bmp" and the "sonota" pictures.
void writeScreens(const std::filesystem::path& root);
// "stage1" .. "stage6": background, ground objects, enemies, boss and "stage.txt".
void writeStages(const std::filesystem::path& root);
// "boss": the last boss's background and serpent, "end.end" and "ending.txt".
void writeLastBoss(const std::filesystem::path& root);
// The desktop icons "icon-16.png" .. "icon-256.png", drawn from the player's ship (the small
// ones for the Windows programs' icon).
void writeIcons(const std::filesystem::path& dir);
// The same icon for the game window, "icon.bmp" (64 x 64, with alpha).
void writeWindowIcon(const std::filesystem::path& root);
// "score.txt" and "Readme.txt".
void writeTexts(const std::filesystem::path& root);
}  // namespace assetgen
