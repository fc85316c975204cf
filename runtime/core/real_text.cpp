// Floating values as text. Half a unit of the last place is added once, and then the digits are peeled off from the
// top by division, with the FPU truncating so that no remainder turns negative.

#include <algorithm>
#include <bit>

#include "runtime/core/fpu.h"
#include "runtime/core/number_text.h"
#include "runtime/core/powers_of_ten.h"

namespace kvr {
namespace {

constexpr int kSingleDigits = 7;
constexpr int kDoubleDigits = 15;
constexpr int kLongDoubleDigits = 19;
constexpr int kFixedFormLimit = 5;  // SINGLE and DOUBLE need no exponent from 10^-5 up to 10^5

using PowerFunction = long double (*)(int exponent);

long double LongPowerOfTen(int exponent) { return ScaleByPowerOfTen(1, exponent); }

long double HalfOfLastPlace(int firstPlace, int digits, PowerFunction power) { return 5 * power(firstPlace - digits); }

// Writes from the place of 10^firstPlace down, without leading zeros before the point or trailing zeros after it.
// The point stands before the place of 10^(pointAfter - 1): behind the units for the plain form, behind the first
// digit for the exponent form.
void AddDigits(NumberText& text, long double value, int firstPlace, int digits, PowerFunction power,
               int pointAfter = 0) {
  const long double lastUnit = power(firstPlace - digits + 1);
  int written = 0;
  int place = firstPlace;
  do {
    if (place == pointAfter - 1) text.Add('.');
    const long double unit = power(place);
    int digit = std::min(fpu::RoundToInt32(value / unit), 9);
    // A power of ten a little above its true value makes the quotient fall short of a digit that the value holds
    // exactly (.5 over .1 gives 4.99...), and at nineteen digits the half unit added before is too small to make
    // up for it. The product is truncated too, so a value that reaches it leaves no negative remainder.
    if (digit < 9 && value >= (digit + 1) * unit) ++digit;
    if (digit != 0 || written > 0 || place < pointAfter) {
      text.Add(static_cast<char>('0' + digit));
      ++written;
    }
    value -= digit * unit;
    --place;
  } while (value >= lastUnit && written < digits);
  for (; place >= pointAfter; --place) text.Add('0');
}

// The value lies at 10^place or above but for the errors of a scaling; the exponent written is the place less the
// shift by which the value was scaled.
void AddExponentForm(NumberText& text, long double value, int place, int shift, int digits, char letter,
                     PowerFunction power) {
  value = std::max(value + HalfOfLastPlace(place, digits, power), power(place));
  if (value >= power(place + 1)) ++place;
  AddDigits(text, value, place, digits, power, place);
  if (place == shift) return;
  text.Add(letter);
  text.Add(IntegerText(place - shift, PlusSign::Plus).view());
}

void AddDoubleMagnitude(NumberText& text, long double value, int digits, char letter) {
  // 1233 / 4096 is close to log10(2). The estimate of the first place may be one too high, which costs a digit.
  const auto biasedExponent = static_cast<int>(std::bit_cast<uint64_t>(static_cast<double>(value)) >> 52);
  int place = biasedExponent * 1233 / 4096 + 1 - kMaxDoubleExponent;
  if (value >= PowerOfTen(-kFixedFormLimit) && value < PowerOfTen(kFixedFormLimit)) {
    place = std::max(place, -1);
    AddDigits(text, value + HalfOfLastPlace(place, digits, PowerOfTen), place, digits, PowerOfTen);
  } else if (value < PowerOfTen(-kMaxDoubleExponent)) {
    text.Add('0');
  } else {
    while (PowerOfTen(place) > value) --place;
    // The table of DOUBLE powers stops short of the places below the smallest values, so the value is scaled.
    AddExponentForm(text, value * PowerOfTen(-place), 0, -place, digits, letter, PowerOfTen);
  }
}

int BiasedExponent(const long double& value) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
  return (bytes[9] & 0x7F) << 8 | bytes[8];
}

void AddLongDoubleMagnitude(NumberText& text, long double value, int digits, char letter) {
  // The value is not scaled to one digit before the point, as that would lose digits that it holds exactly (99.5
  // over 10 is no binary fraction). The powers down to a subnormal value's last digit would be subnormal too and
  // lose their precision, so such a value is lifted first.
  const int lift = BiasedExponent(value) == 0 ? 32 : 0;
  value = ScaleByPowerOfTen(value, lift);
  constexpr long double kLog10Of2 = 0.30102999566398120;
  int place = fpu::RoundToInt32(BiasedExponent(value) * kLog10Of2) + 1 - kMaxLongDoubleExponent;
  while (LongPowerOfTen(place) > value) --place;
  AddExponentForm(text, value, place, lift, digits, letter, LongPowerOfTen);
}

using MagnitudeWriter = void (*)(NumberText& text, long double value, int digits, char letter);

NumberText RealText(const long double& value, int digits, char letter, char plus, MagnitudeWriter addMagnitude) {
  NumberText text;
  fpu::Borrow(fpu::Rounding::TowardZero, [&] {
    const bool negative = fpu::SignBit(value);
    if (negative || plus != 0) text.Add(negative ? '-' : plus);
    switch (fpu::Classify(value)) {
      case fpu::Class::Normal:
      case fpu::Class::Subnormal:
        return addMagnitude(text, negative ? -value : value, digits, letter);
      case fpu::Class::Zero:
        return text.Add('0');
      case fpu::Class::Infinite:
        return text.Add("inf");
      default:
        return text.Add("NAN");
    }
  });
  return text;
}

}  // namespace

NumberText SingleText(float value, PlusSign plus) {
  return RealText(value, kSingleDigits, 'e', static_cast<char>(plus), AddDoubleMagnitude);
}

NumberText DoubleText(double value, PlusSign plus) {
  return RealText(value, kDoubleDigits, 'd', static_cast<char>(plus), AddDoubleMagnitude);
}

NumberText LongDoubleText(long double value, PlusSign plus) {
  return LongDoubleText(value, kLongDoubleDigits, 'd', static_cast<char>(plus));
}

NumberText LongDoubleText(long double value, int digits, char exponentLetter, char sign) {
  if (exponentLetter != 'e' && exponentLetter != 'E' && exponentLetter != 'D') exponentLetter = 'd';
  if (sign != '-' && sign != '+' && sign != ' ') sign = 0;
  return RealText(value, std::clamp(digits, 1, kLongDoubleDigits), exponentLetter, sign, AddLongDoubleMagnitude);
}

}  // namespace kvr
