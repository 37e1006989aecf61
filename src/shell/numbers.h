// Numbers of the game record: untyped numbers are doubles; integers are 32-bit and take every
// stored value rounded to the nearest integer, half to even. Record arrays take a number or an
// integer as index and round it the same way.
#pragma once
#include <array>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace velkaron {

// Nearest integer, ties to the even neighbour: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
inline int32_t roundHalfEven(double x) {
  const double r = std::nearbyint(x);  // the default rounding mode rounds half to even
  if (std::isnan(r)) return 0;
  if (r >= 2147483647.0) return INT32_MAX;
  if (r <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(r);
}

// An integer variable of the record.
class Int32 {
 public:
  constexpr Int32() = default;
  constexpr Int32(int32_t v) : v_(v) {}  // NOLINT(google-explicit-constructor)
  Int32(double v) : v_(roundHalfEven(v)) {}  // NOLINT(google-explicit-constructor)
  Int32& operator=(int32_t v) { v_ = v; return *this; }
  Int32& operator=(double v) { v_ = roundHalfEven(v); return *this; }
  Int32& operator+=(double d) { return *this = static_cast<double>(v_) + d; }
  Int32& operator-=(double d) { return *this = static_cast<double>(v_) - d; }
  Int32& operator++() { ++v_; return *this; }
  Int32& operator--() { --v_; return *this; }
  constexpr operator int32_t() const { return v_; }  // NOLINT(google-explicit-constructor)

 private:
  int32_t v_ = 0;
};

// An array of the record with the inclusive range 0..N-1.
template <class T, std::size_t N>
struct Arr {
  std::array<T, N> v{};

  T& operator[](double k) { return v[index(k)]; }
  const T& operator[](double k) const { return v[index(k)]; }
  T& operator[](int32_t k) { return v[check(k)]; }
  const T& operator[](int32_t k) const { return v[check(k)]; }
  T& operator[](Int32 k) { return v[check(k)]; }
  const T& operator[](Int32 k) const { return v[check(k)]; }
  T& operator[](std::size_t k) { return v[check(static_cast<int32_t>(k))]; }
  const T& operator[](std::size_t k) const { return v[check(static_cast<int32_t>(k))]; }
  static constexpr std::size_t size() { return N; }
  void fill(const T& x) { v.fill(x); }
  auto begin() { return v.begin(); }
  auto end() { return v.end(); }
  auto begin() const { return v.begin(); }
  auto end() const { return v.end(); }

 private:
  static std::size_t check(int32_t k) {
    assert(k >= 0 && static_cast<std::size_t>(k) < N && "record index out of range");
    return static_cast<std::size_t>(k);
  }
  static std::size_t index(double k) { return check(roundHalfEven(k)); }
};

}  // namespace velkaron
