// One table from every name of the game record to its field, for the simulator and tests.
#pragma once
#include <string>
#include <vector>

#include "shell/game.h"

namespace velkaron {

// A reference to one variable of the record: exactly one pointer is set.
struct VarRef {
  double* number = nullptr;
  Int32* integer = nullptr;
  std::string* text = nullptr;
};

// Finds "jikix", "tekiz(5)" or "rankname(3,0)". On failure returns false with the reason.
bool findVariable(Game& g, const std::string& spec, VarRef& ref, std::string& error);
// Every name of the table, with the number of its indices (0, 1 or 2) and their sizes.
struct VariableInfo {
  const char* name;
  int dims;
  int size1, size2;
};
const std::vector<VariableInfo>& recordVariables();
// Variable (p, r) of entry `entry` of recordVariables(), indices inside its sizes (0 where unused).
VarRef variableAt(Game& g, size_t entry, int p, int r);

}  // namespace velkaron
