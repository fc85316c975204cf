// Powers of ten, shared by the scanners and the formatters so that their small errors agree.

#pragma once

#include <array>

namespace kvr {

constexpr int kMaxDoubleExponent = 308;
constexpr int kMaxLongDoubleExponent = 4932;

// Made by repeated multiplication in DOUBLE, so not every entry is the nearest DOUBLE to its power.
extern const std::array<double, 2 * kMaxDoubleExponent + 1> kPowerOfTenTable;

inline long double PowerOfTen(int exponent) { return kPowerOfTenTable[kMaxDoubleExponent + exponent]; }

// value x 10^exponent, one correctly rounded factor for each bit of the exponent, the largest first.
long double ScaleByPowerOfTen(long double value, int exponent);

}  // namespace kvr
