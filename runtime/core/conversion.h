// The language's conversions to integer types, and from text. Where a program would get the integer overflow
// exception, these give nothing.

#pragma once

#include <concepts>
#include <limits>
#include <optional>
#include <utility>

#include "runtime/core/fpu.h"
#include "runtime/core/number_scanner.h"

namespace kvr {

// A 32-bit source is only a bit pattern to the targets of its own width or less, whatever its sign.
template <std::integral To, std::integral From>
std::optional<To> ToInteger(From value) {
  bool fits = true;
  if constexpr (sizeof(From) == sizeof(int64_t)) {
    fits = std::in_range<To>(value);
  } else if constexpr (sizeof(To) < sizeof(int32_t)) {
    fits = std::in_range<To>(static_cast<int32_t>(value));
  }
  if (!fits) return std::nullopt;
  return static_cast<To>(value);
}

// Rounds by the control word to 64 bits, which every narrower target then checks. For a value beyond those, or a
// NaN, the FPU gives -2^63, which only -2^63 itself rounds to.
template <std::integral To>
std::optional<To> ToInteger(long double value) {
  const int64_t rounded = fpu::RoundToInt64(value);
  if (rounded == std::numeric_limits<int64_t>::min() && value != -0x1p63L) return std::nullopt;
  return ToInteger<To>(rounded);
}

// The exact value, for the caller to round to SINGLE or DOUBLE. Text without a number is 0.
inline long double ToReal(const ScannedNumber& number) {
  switch (number.type) {
    case TypeNumber::Giant:
      return number.asGiant();
    case TypeNumber::Single:
      return number.asSingle();
    case TypeNumber::Double:
      return number.asDouble();
    default:
      return number.asInt32();
  }
}

template <std::integral To>
std::optional<To> ToInteger(const ScannedNumber& number) {
  switch (number.type) {
    case TypeNumber::Giant:
      return ToInteger<To>(number.asGiant());
    case TypeNumber::Single:
    case TypeNumber::Double:
      return ToInteger<To>(ToReal(number));
    default:
      return ToInteger<To>(number.asInt32());
  }
}

// SLONG("12") is TextToInteger<int32_t>("12"), ULONG takes uint32_t, GIANT int64_t, and so on.
template <std::integral To>
std::optional<To> TextToInteger(std::string_view text) {
  return ToInteger<To>(ScanNumber(text));
}

}  // namespace kvr
