// The general number scanner. It first takes the text apart, and turns to the FPU only for a floating value.
//
//   number  = blanks (based | decimal)
//   based   = "0" ("x" | "o" | "b" | "s" | "d") digits
//   decimal = ["+" | "-"] digits ["." digits] [("d" | "e") ["+" | "-"] digits]

#include "runtime/core/number_scanner.h"

#include <limits>

#include "runtime/core/cursor.h"
#include "runtime/core/fpu.h"
#include "runtime/core/powers_of_ten.h"

namespace kvr {
namespace {

// One row for each prefix letter. The Number forms accept up to maxDigits digits, while the two
// bit-pattern forms need exactly that many.
struct BasedForm {
  char letter;
  int bitsPerDigit;
  int maxDigits;
  ScanResult result;
};

constexpr BasedForm kBasedForms[] = {
    {'x', 4, 16, ScanResult::Number},    {'o', 3, 22, ScanResult::Number},     {'b', 1, 64, ScanResult::Number},
    {'s', 4, 8, ScanResult::SingleBits}, {'d', 4, 16, ScanResult::DoubleBits},
};

constexpr uint64_t kGiantSignBit = uint64_t{1} << 63;

ScannedNumber ScanBased(Cursor& in, const BasedForm& form) {
  uint64_t bits = 0;
  int digits = 0;
  for (; digits < form.maxDigits; ++digits, ++in.index) {
    const int digit = base::HexDigitValue(in.Peek());
    // The shift turns away digits that are too large for the base: in octal, 8 >> 3 is 1, so
    // "0o78" ends before the 8.
    if (digit < 0 || digit >> form.bitsPerDigit != 0) break;
    bits = bits << form.bitsPerDigit | digit;
  }
  if (digits == 0) return {};

  const bool full = digits == form.maxDigits;
  ScannedNumber number{.result = form.result, .bits = bits};
  // A hexadecimal digit behind a full run fails in every form, even where the base itself has no
  // such digit.
  if (full && base::HexDigitValue(in.Peek()) >= 0) number.result = ScanResult::Failed;
  if (form.result == ScanResult::Number) {
    // Hexadecimal goes by the digits written as well as by the value, so 0x000000001 is a Giant
    // although it would fit in 32 bits.
    const bool wide = bits >> 32 != 0 || (form.letter == 'x' && digits > 8);
    number.type = wide ? TypeNumber::Giant : TypeNumber::Klong;
  } else {
    number.type = form.result == ScanResult::SingleBits ? TypeNumber::Single : TypeNumber::Double;
    // Missing digits count as zeros on the right: 0s3F8 is shifted by 20 bits to 3F800000, which
    // is 1.0, but is still marked as failed.
    number.bits <<= (form.maxDigits - digits) * form.bitsPerDigit;
    if (!full) number.result = ScanResult::Failed;
  }
  return number;
}

struct Exponent {
  bool negative = false;
  int magnitude = 0;  // above kMaxDoubleExponent where the scan gave up
  bool valid = true;
};

Exponent ScanExponent(Cursor& in) {
  Exponent exponent{.negative = in.Take('-')};
  const bool hasSign = exponent.negative || in.Take('+');
  // A bare letter is a valid exponent of zero, so "1e" reads as 1, while "1e+" fails.
  exponent.valid = !hasSign || base::IsDigit(in.Peek());
  for (; base::IsDigit(in.Peek()); ++in.index) {
    exponent.magnitude = exponent.magnitude * 10 + (in.Peek() - '0');
    // Stopping here keeps the magnitude from overflowing. The digit that passed the limit is not
    // taken: for "1e309" the cursor stays on the 9.
    if (exponent.magnitude > kMaxDoubleExponent) {
      exponent.valid = false;
      break;
    }
  }
  return exponent;
}

struct Decimal {
  bool negative = false;
  uint64_t integer = 0;        // the leading digits, as many as are sure to fit
  std::string_view overspill;  // the other digits before the point
  std::string_view fraction;
  Exponent exponent;
};

void SplitWholeDigits(std::string_view digits, Decimal& decimal) {
  constexpr uint32_t kLastSafeHighWord = 0x10000000;
  // The bound keeps the next step inside 64 bits: the integer is below about 1.153e18 here, and
  // ten times that plus 9 is still less than 2^64.
  for (; !digits.empty() && decimal.integer >> 32 <= kLastSafeHighWord; digits.remove_prefix(1)) {
    decimal.integer = decimal.integer * 10 + (digits.front() - '0');
  }
  decimal.overspill = digits;
}

long double Mantissa(const Decimal& decimal) {
  long double value = decimal.integer;
  for (const char digit : decimal.overspill) value = value * 10 + (digit - '0');
  int place = 0;
  // Digits past the 308th are dropped, as the power table has no entry for them.
  for (const char digit : decimal.fraction.substr(0, kMaxDoubleExponent)) value += (digit - '0') * PowerOfTen(--place);
  return value;
}

void EvaluateFloating(const Decimal& decimal, ScannedNumber& number) {
  using Limits = std::numeric_limits<double>;
  const Exponent& exponent = decimal.exponent;
  const long double mantissa = Mantissa(decimal);
  double magnitude = 0;
  // A magnitude above the limit would index outside the power table, so it is settled without a
  // lookup: zero, or infinity for a nonzero mantissa with a positive exponent.
  if (exponent.magnitude <= kMaxDoubleExponent) {
    magnitude = fpu::RoundToDouble(mantissa * PowerOfTen(exponent.negative ? -exponent.magnitude : exponent.magnitude));
  } else if (mantissa != 0 && !exponent.negative) {
    magnitude = Limits::infinity();
  }
  // A value that no DOUBLE holds is not a number to a caller, however its exponent was written.
  if (magnitude > Limits::max()) {
    number.range = Range::Overflow;
    number.result = ScanResult::Failed;
  }
  if (magnitude < Limits::min() && mantissa != 0) number.range = Range::Underflow;
  number.type = TypeNumber::Double;
  number.bits = std::bit_cast<uint64_t>(decimal.negative ? -magnitude : magnitude);
}

bool FitsGiant(const Decimal& decimal) {
  // Overspill means at least 1.15e19, already beyond a Giant. Adding the sign admits 2^63 itself
  // only when negative.
  return decimal.overspill.empty() && decimal.integer < kGiantSignBit + decimal.negative;
}

ScannedNumber EvaluateInteger(const Decimal& decimal) {
  const uint64_t bits = decimal.negative ? -decimal.integer : decimal.integer;
  // The test looks at the magnitude, so -2147483648 becomes a Giant although it would fit in 32
  // bits.
  if (decimal.integer >> 31 != 0) return {ScanResult::Number, TypeNumber::Giant, bits};
  return {ScanResult::Number, TypeNumber::Slong, static_cast<uint32_t>(bits)};
}

ScannedNumber ScanDecimal(Cursor& in) {
  Decimal decimal{.negative = in.Take('-')};
  const bool hasSign = decimal.negative || in.Take('+');
  const std::string_view whole = in.TakeDigits();
  SplitWholeDigits(whole, decimal);
  const bool hasPoint = in.Take('.');
  if (hasPoint) decimal.fraction = in.TakeDigits();

  // Behind a lone zero a letter can only be a prefix, so "0e5" ends after the zero.
  const bool takesExponent = hasSign || hasPoint || (!whole.empty() && whole != "0");
  const bool hasExponent = takesExponent && (in.Take('d') || in.Take('e'));
  if (hasExponent) decimal.exponent = ScanExponent(in);

  if (whole.empty() && decimal.fraction.empty()) return {};
  // A point or an exponent makes the value a Double, so "1." is one too, as is an integer too
  // large for a Giant.
  if (!hasPoint && !hasExponent && FitsGiant(decimal)) return EvaluateInteger(decimal);
  ScannedNumber number{.result = decimal.exponent.valid ? ScanResult::Number : ScanResult::Failed};
  fpu::Borrow(fpu::Rounding::Nearest, [&] { EvaluateFloating(decimal, number); });
  return number;
}

ScannedNumber ScanAnyForm(Cursor& in) {
  if (in.Take('0')) {
    for (const BasedForm& form : kBasedForms) {
      if (in.Take(form.letter)) return ScanBased(in, form);
    }
    // The zero is given back, so that ScanDecimal sees the whole of "0.5" or "007".
    --in.index;
  }
  return ScanDecimal(in);
}

bool IsSkipped(unsigned char c) { return (c >= 1 && c <= ' ') || c >= 128; }

}  // namespace

ScannedNumber ScanNumber(std::string_view text, size_t start) {
  Cursor in{text, start};
  while (IsSkipped(in.Peek())) ++in.index;
  ScannedNumber number = ScanAnyForm(in);
  number.after = in.index;
  return number;
}

}  // namespace kvr
