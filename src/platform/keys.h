// The game's keys: the codes the window delivers and the names the replay file and the
// simulator's script give them, in one table.
#pragma once
#include <cstring>

namespace velkaron {

// Key codes the window delivers for the game's keys: Space and the four arrows; 0 any other key.
enum Key { kSpace = 32, kLeft = 37, kUp = 38, kRight = 39, kDown = 40 };

struct KeyName {
  const char* name;
  int key;
};
inline constexpr KeyName kKeyNames[] = {
    {"space", kSpace}, {"left", kLeft}, {"up", kUp}, {"right", kRight}, {"down", kDown}};

// The name of one of the game's keys; nullptr for any other code.
inline const char* keyName(int key) {
  for (const KeyName& k : kKeyNames)
    if (k.key == key) return k.name;
  return nullptr;
}

// The key of a name; 0 when it names none of the game's keys.
inline int keyByName(const char* name) {
  for (const KeyName& k : kKeyNames)
    if (std::strcmp(k.name, name) == 0) return k.key;
  return 0;
}

}  // namespace velkaron
