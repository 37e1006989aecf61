// The test binary's count of heap allocations: every form of operator new passes through one
// replaced global operator new, which counts while counting is switched on.
#pragma once

namespace velkaron::alloccount {

void start();   // resets the count and switches counting on
long stop();    // switches counting off and returns the count since start()
long current(); // the count since start(), counting on or off

}  // namespace velkaron::alloccount
