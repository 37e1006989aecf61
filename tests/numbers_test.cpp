/*
 * Checks that halves round to the even neighbour: through roundHalfEven itself, on every store
 * into an Int32, and on every index into an Arr.
 */
#include <gtest/gtest.h>

#include "shell/numbers.h"

using velkaron::Arr;
using velkaron::Int32;
using velkaron::roundHalfEven;

TEST(Rounding, HalfGoesToEven) {
  // 2.4999 and 2.5001 show that only an exact half goes to even.
  const struct { double in; int32_t out; } cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3},
      {-0.5, 0}, {148.6, 149}, {7.0, 7}, {-7.49, -7}};
  for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(Rounding, IntegerVariablesRoundEveryStore) {
  Int32 v;
  v = 2.5;
  EXPECT_EQ(v, 2);
  v = 3.5;
  EXPECT_EQ(v, 4);
  v += 0.5;  // 4.5 -> 4
  EXPECT_EQ(v, 4);
  v -= 1.5;  // 2.5 -> 2
  EXPECT_EQ(v, 2);
}

TEST(Rounding, ArraysRoundTheirIndex) {
  Arr<double, 15> a;
  a[4.5] = 1;   // slot 4
  a[5.5] = 2;   // slot 6
  a[Int32(7)] = 3;
  EXPECT_EQ(a[4], 1);
  EXPECT_EQ(a[6], 2);
  // 7.4 rounds to slot 7, the one written through the Int32 index.
  EXPECT_EQ(a[7.4], 3);
}
