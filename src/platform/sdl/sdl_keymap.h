// The player's keys by SDL's names: the entries of the settings file's [keys] section made into
// a key map (platform/keymap.h).
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/keymap.h"

namespace velkaron {

// Takes the entries of the [keys] section, in file order ("name" and "key, key, ..."), over the
// defaults: an entry sets all the keys of its action, and a key it takes no longer does what the
// defaults gave it. A bad entry (an unknown name, a key or button SDL does not know, a key another
// entry took first) keeps the default of its action and gives one line in `warnings` naming it.
KeyMap keyMapOf(const std::vector<std::pair<std::string, std::string>>& entries, std::vector<std::string>& warnings);

// The entries that make `m` again: one for each action whose keys, and one for each whose
// buttons, are not the defaults, in the order of the actions; none for the defaults.
std::vector<std::pair<std::string, std::string>> keyEntriesOf(const KeyMap& m);
// A key by SDL's name ("Space", "Keypad Enter") and a button as players know it ("A", "D-pad
// up", "Start"); "" for one the settings file cannot name (no name, or a comma in it).
std::string keyNameOf(int32_t key);
std::string buttonShownName(int button);

}  // namespace velkaron
