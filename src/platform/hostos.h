// The few things the program asks of the operating system by name, in one place for Linux and
// Windows. Paths are UTF-8 on both.
#pragma once
#include <string>

namespace velkaron {

// The folder of the running program, its links resolved ("." when it cannot be known).
std::string programFolder();

}  // namespace velkaron
