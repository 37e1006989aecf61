#include "support/alloc_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
std::atomic<bool> counting{false};
}  // namespace

// The array, nothrow and sized forms of the standard library all end here.
void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace velkaron::alloccount {

void start() {
  allocations = 0;
  counting = true;
}

long stop() {
  counting = false;
  return allocations;
}

long current() { return allocations; }

}  // namespace velkaron::alloccount
