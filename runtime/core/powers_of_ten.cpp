// The tables behind powers_of_ten.h.

#include "runtime/core/powers_of_ten.h"

namespace kvr {
namespace {

// Each negative power is the reciprocal of the already rounded positive one, so it carries the
// errors of both steps.
consteval auto MakePowerOfTenTable() {
  std::array<double, 2 * kMaxDoubleExponent + 1> table{};
  double power = 1;
  for (int n = 0; n <= kMaxDoubleExponent; ++n) {
    if (n > 0) power *= 10;
    table[kMaxDoubleExponent + n] = power;
    table[kMaxDoubleExponent - n] = 1 / power;
  }
  return table;
}

// These fail if the compiler folds the table with excess precision.
static_assert(MakePowerOfTenTable().front() == 1.0000000000000004e-308);
static_assert(MakePowerOfTenTable().back() == 9.999999999999998e+307);

// The exponents must stay in falling order, each half the one before, because ScaleByPowerOfTen
// subtracts them greedily.
constexpr struct {
  int exponent;
  long double power, reciprocal;
} kFactors[] = {
    {4096, 1e4096L, 1e-4096L}, {2048, 1e2048L, 1e-2048L}, {1024, 1e1024L, 1e-1024L}, {512, 1e512L, 1e-512L},
    {256, 1e256L, 1e-256L},    {128, 1e128L, 1e-128L},    {64, 1e64L, 1e-64L},       {32, 1e32L, 1e-32L},
    {16, 1e16L, 1e-16L},       {8, 1e8L, 1e-8L},          {4, 1e4L, 1e-4L},          {2, 1e2L, 1e-2L},
    {1, 1e1L, 1e-1L},
};

}  // namespace

constinit const std::array<double, 2 * kMaxDoubleExponent + 1> kPowerOfTenTable = MakePowerOfTenTable();

long double ScaleByPowerOfTen(long double value, int exponent) {
  int remaining = exponent < 0 ? -exponent : exponent;
  for (const auto& factor : kFactors) {
    // 4932 is taken as 4096 + 512 + 256 + 64 + 4, five multiplications. Only the largest factor
    // can repeat, for exponents from 8192 up. A negative exponent multiplies by the stored
    // reciprocals instead of dividing.
    for (; remaining >= factor.exponent; remaining -= factor.exponent) {
      value *= exponent < 0 ? factor.reciprocal : factor.power;
    }
  }
  return value;
}

}  // namespace kvr
