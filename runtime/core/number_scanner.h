// Reading numbers from text. The compiler's literals and a program's conversions go through the same code, so they
// agree bit for bit. Nothing here traps, and the caller's FPU state has no effect on the result: a text is often
// read from a file, and no text may end the program that reads it.

#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "runtime/core/type_number.h"

namespace kvr {

// Whether a floating value left the range of its type. A denormal DOUBLE counts as an underflow.
enum class Range { Inside, Overflow, Underflow };

enum class ScanResult : int32_t {
  Failed = -1,  // no digits, too many or too few for the form, an exponent that is only a sign or is above 308,
                // or a value beyond DOUBLE
  Number = 0,
  SingleBits = 13,  // 0s and 8 hexadecimal digits
  DoubleBits = 14,  // 0d and 16 hexadecimal digits
};

struct ScannedNumber {
  ScanResult result = ScanResult::Failed;
  TypeNumber type = TypeNumber::None;  // Slong, Klong, Giant, Single or Double; None without a digit
  uint64_t bits = 0;                   // a 32-bit type fills the low half only
  size_t after = 0;                    // the index of the first character not taken
  Range range = Range::Inside;

  int32_t asInt32() const { return static_cast<int32_t>(bits); }
  int64_t asGiant() const { return static_cast<int64_t>(bits); }
  float asSingle() const { return std::bit_cast<float>(static_cast<uint32_t>(bits)); }
  double asDouble() const { return std::bit_cast<double>(bits); }
};

// Reads a decimal, floating, 0x, 0o, 0b, 0s or 0d number after any blanks. An exponent above 308 or a value beyond
// DOUBLE fails, but still gives the type Double and infinity or zero.
ScannedNumber ScanNumber(std::string_view text, size_t start = 0);

struct ScannedLongDouble {
  bool found = false;  // false only when nothing but blanks is left; other text that is no number reads as 0
  long double value = 0;
  size_t after = 0;
  Range range = Range::Inside;  // the text "inf" is an overflow too
};

ScannedLongDouble ScanLongDouble(std::string_view text, size_t start = 0, char separator = '.');

}  // namespace kvr
