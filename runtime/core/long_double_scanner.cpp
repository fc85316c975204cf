// The LONGDOUBLE scanner. It has no fixed grammar but acts on each character as it comes: the one sign may stand
// anywhere, "z" is passed over, and an exponent, "inf" or "nan" ends the number.

#include <limits>

#include "runtime/core/cursor.h"
#include "runtime/core/fpu.h"
#include "runtime/core/number_scanner.h"
#include "runtime/core/powers_of_ten.h"

namespace kvr {
namespace {

using Limits = std::numeric_limits<long double>;

constexpr int kMaxExponentDigits = 4;
constexpr int kMinWrittenExponent = -4977;

class Scanner {
 public:
  Scanner(Cursor in, char separator) : in_(in), separator_(separator) {}

  ScannedLongDouble Scan() {
    while (ReadPiece()) {
    }
    ScannedLongDouble number{.found = true, .after = in_.index};
    if (isNan_) {
      number.value = -Limits::quiet_NaN();  // the FPU's own "indefinite"
    } else if (digits_ != 0) {
      const long double magnitude = Magnitude();
      if (magnitude > Limits::max()) number.range = Range::Overflow;
      if (magnitude == 0) number.range = Range::Underflow;
      number.value = sign_ == '-' && magnitude != 0 ? -magnitude : magnitude;
    }
    return number;
  }

 private:
  // Gives false at the end of the number.
  bool ReadPiece() {
    const char c = in_.Peek();
    if (base::IsDigit(c)) {
      ReadDigits();
      return true;
    }
    if (!inFraction_ && in_.Take(separator_)) {
      inFraction_ = true;
      return true;
    }
    if (sign_ == 0 && (in_.Take('-') || in_.Take('+'))) {
      sign_ = c;
      return true;
    }
    if (in_.TakeEitherCase('i')) return ReadInfinity();
    if (in_.TakeEitherCase('n')) {
      isNan_ = in_.TakeEitherCase('a') && in_.TakeEitherCase('n');
      digits_ = 0;
      return false;
    }
    if (in_.TakeEitherCase('e') || in_.TakeEitherCase('d')) {
      ReadExponent();
      return false;
    }
    return in_.Take('z');
  }

  void ReadDigits() {
    std::string_view run = in_.TakeDigits();
    if (inFraction_) {
      // Trailing zeros would only add rounding errors.
      while (!hasFractionRun_ && run.ends_with('0')) run.remove_suffix(1);
      hasFractionRun_ = true;
      fractionDigits_ += static_cast<int>(run.size());
    }
    for (const char digit : run) digits_ = digits_ * 10 + (digit - '0');
  }

  bool ReadInfinity() {
    if (!in_.TakeEitherCase('n')) {
      digits_ = 0;
      return false;
    }
    if (in_.TakeEitherCase('f')) {
      digits_ = Limits::infinity();
      return false;
    }
    if (in_.index == in_.text.size()) return false;
    ++in_.index;
    return true;
  }

  void ReadExponent() {
    const size_t letter = in_.index - 1;
    const bool negative = in_.Take('-');
    if (!negative) in_.Take('+');
    if (!base::IsDigit(in_.Peek())) in_.index = letter;
    for (int count = 0; count < kMaxExponentDigits && base::IsDigit(in_.Peek()); ++count, ++in_.index) {
      exponent_ = exponent_ * 10 + (in_.Peek() - '0');
    }
    if (negative) exponent_ = -exponent_;
  }

  long double Magnitude() const {
    const int scale = exponent_ - fractionDigits_;
    if (scale > kMaxLongDoubleExponent) return Limits::infinity();
    if (exponent_ < kMinWrittenExponent) return 0;
    // So small a power would be subnormal by itself, and lose digits that the product has room for.
    if (scale <= -kMaxLongDoubleExponent) return ScaleByPowerOfTen(digits_, scale);
    return digits_ * ScaleByPowerOfTen(1, scale);
  }

  Cursor in_;
  char separator_;
  long double digits_ = 0;  // all the digits as one integer
  int fractionDigits_ = 0;
  int exponent_ = 0;
  char sign_ = 0;
  bool inFraction_ = false;
  bool hasFractionRun_ = false;
  bool isNan_ = false;
};

}  // namespace

ScannedLongDouble ScanLongDouble(std::string_view text, size_t start, char separator) {
  const size_t first = text.find_first_not_of(" \t\n\r", start);
  if (first == text.npos) return {.after = text.size()};
  ScannedLongDouble number;
  fpu::Borrow(fpu::Rounding::Nearest, [&] { number = Scanner({text, first}, separator).Scan(); });
  return number;
}

}  // namespace kvr
