// Integers as text, in decimal and in the bases that are powers of two.

#include "runtime/core/number_text.h"

namespace kvr {
namespace {

// Divides in place and gives the remainder. Long division in 16-bit steps needs no 64-bit support routine, which a
// Kova program that links this file would lack.
uint32_t DivideByTen(uint64_t& value) {
  uint64_t quotient = 0;
  uint32_t remainder = 0;
  for (int shift = 48; shift >= 0; shift -= 16) {
    const uint32_t part = remainder << 16 | static_cast<uint16_t>(value >> shift);
    quotient = quotient << 16 | part / 10;
    remainder = part % 10;
  }
  value = quotient;
  return remainder;
}

}  // namespace

NumberText IntegerText(int64_t value, PlusSign plus) {
  uint64_t magnitude = value < 0 ? -static_cast<uint64_t>(value) : value;
  char reversed[20];
  int count = 0;
  while (magnitude >> 32 != 0) reversed[count++] = static_cast<char>('0' + DivideByTen(magnitude));
  auto rest = static_cast<uint32_t>(magnitude);
  do {
    reversed[count++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0);

  NumberText text;
  if (value < 0 || plus != PlusSign::None) text.Add(value < 0 ? '-' : static_cast<char>(plus));
  while (count > 0) text.Add(reversed[--count]);
  return text;
}

NumberText RadixText(uint64_t bits, int width, Radix radix, uint32_t minDigits, Prefix prefix) {
  const int digitBits = static_cast<int>(radix);
  if (width < 64) bits &= (uint64_t{1} << width) - 1;
  NumberText text;
  if (prefix == Prefix::With) text.Add(radix == Radix::Hex ? "0x" : radix == Radix::Octal ? "0o" : "0b");
  for (uint32_t place = (width + digitBits - 1) / digitBits; place-- > 0;) {
    const uint64_t leading = bits >> (place * digitBits);
    if (leading != 0 || place < minDigits || place == 0) text.Add("0123456789ABCDEF"[leading & ((1 << digitBits) - 1)]);
  }
  return text;
}

}  // namespace kvr
