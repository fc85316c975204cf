// Numbers as the language writes them: ".5", "1d+5", "-0", "NAN", "0x1F". Nothing here allocates or traps.

#pragma once

#include <cstdint>
#include <string_view>

namespace kvr {

// Room for the longest text of any number, "0b" and 64 digits.
class NumberText {
 public:
  void Add(char c) { characters_[size_++] = c; }
  void Add(std::string_view text) {
    for (const char c : text) Add(c);
  }
  std::string_view view() const { return {characters_, size_}; }

 private:
  char characters_[66];
  size_t size_ = 0;
};

// What stands before a value that is not negative: for STRING$, STR$ and SIGNED$ in that order.
enum class PlusSign : char { None = 0, Blank = ' ', Plus = '+' };

NumberText IntegerText(int64_t value, PlusSign plus = PlusSign::None);
NumberText SingleText(float value, PlusSign plus = PlusSign::None);
NumberText DoubleText(double value, PlusSign plus = PlusSign::None);
NumberText LongDoubleText(long double value, PlusSign plus = PlusSign::None);

// Always with an exponent unless that is 0. At most 19 digits; the letter is one of "eEdD", else "d" is used.
// `sign` is written if it is "-", "+" or a blank; a negative value always gets "-".
NumberText LongDoubleText(long double value, int digits, char exponentLetter, char sign);

// The value of each is its number of bits per digit.
enum class Radix { Binary = 1, Octal = 3, Hex = 4 };
enum class Prefix { Without, With };

// The low `width` bits, 32 or 64, with leading zeros up to `minDigits` but never beyond the width.
NumberText RadixText(uint64_t bits, int width, Radix radix, uint32_t minDigits = 0, Prefix prefix = Prefix::Without);

}  // namespace kvr
