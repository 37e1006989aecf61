// The record's variables one by one, by their names ("tekix(5)", "rankname(3,0)"), through the
// name table: for tests that set or compare the whole record.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "shell/names.h"

namespace velkaron::fixture {

// Calls fn(name, ref) for every variable of the record.
template <class Fn>
void forEachVariable(Game& g, Fn fn) {
  for (const VariableInfo& v : recordVariables()) {
    for (int p = 0; p < std::max(v.size1, 1); ++p) {
      for (int r = 0; r < std::max(v.size2, 1); ++r) {
        std::string name = v.name;
        if (v.dims == 1) name += "(" + std::to_string(p) + ")";
        if (v.dims == 2) name += "(" + std::to_string(p) + "," + std::to_string(r) + ")";
        VarRef ref;
        std::string error;
        if (!findVariable(g, name, ref, error)) ADD_FAILURE() << error;
        fn(name, ref);
      }
    }
  }
}

// Every variable of the record as text by its name, numbers in full precision.
inline std::vector<std::pair<std::string, std::string>> recordSnapshot(Game& g) {
  std::vector<std::pair<std::string, std::string>> out;
  forEachVariable(g, [&](const std::string& name, const VarRef& ref) {
    char buf[64] = "";
    if (ref.number) std::snprintf(buf, sizeof buf, "%a", *ref.number);
    if (ref.integer) std::snprintf(buf, sizeof buf, "%d", int32_t(*ref.integer));
    out.emplace_back(name, ref.text ? *ref.text : buf);
  });
  return out;
}

}  // namespace velkaron::fixture
