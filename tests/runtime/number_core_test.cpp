// The portable number core: the scanner that literals and conversions share, the texts of STR$ and HEX$, and the
// LONGDOUBLE scanner and formatter. Expected values are worked out from the language's rules, not taken from runs.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "runtime/core/conversion.h"
#include "runtime/core/number_scanner.h"
#include "runtime/core/number_text.h"

namespace kvr {
namespace {

// Feeds literal texts, numbers and special values to the number core and compares each answer with
// a hand-written expectation. Most tests loop over a table of rows and stream the input or the
// expected text, so a failure names its row. The scanners are judged by value, type or range and
// the position where reading stopped, the formatters by their exact characters, and the
// conversions by either an integer or no value. The tests share no state, so they can run in
// whatever order.
TEST(NumberScanner, ReadsEachForm) {
  const struct {
    const char* text;
    // Failed does not mean that nothing was read. "0s3F80" fails for want of digits, yet still
    // reports a SINGLE with the digits it had moved to the top, 0x3F800000. In this table only the
    // texts without a number, "x" and the empty one, report TypeNumber::None.
    ScanResult result;
    // The magnitude picks the type before the sign counts: -2147483648 would fit 32 bits, but
    // 2147483648 does not, so both are expected as GIANT. Hex digits that fit 32 bits give KLONG
    // instead of SLONG.
    TypeNumber type;
    // An SLONG is expected zero-extended, so -17 is 0xFFFFFFEF with a clear upper half, while a
    // negative GIANT fills all 64 bits. A DOUBLE is given as its bit pattern, which makes the
    // comparison exact.
    uint64_t bits;
    // Index of the first character not consumed, counted from the start of the text with its
    // blanks: "  42" gives 4. In "0x12345678901234567" it is 18, the prefix plus sixteen digits,
    // and the seventeenth digit is left. "0e5" and "-0x10" stop right behind their zero.
    size_t after;
  } cases[] = {
      {"  42", ScanResult::Number, TypeNumber::Slong, 42, 4},
      {"-17x", ScanResult::Number, TypeNumber::Slong, static_cast<uint32_t>(-17), 3},
      {"2147483648", ScanResult::Number, TypeNumber::Giant, 2147483648u, 10},
      {"-2147483648", ScanResult::Number, TypeNumber::Giant, static_cast<uint64_t>(-2147483648LL), 11},
      {"0x1F", ScanResult::Number, TypeNumber::Klong, 31, 4},
      {"0xFFFFFFFF", ScanResult::Number, TypeNumber::Klong, 0xFFFFFFFF, 10},
      {"0x123456789", ScanResult::Number, TypeNumber::Giant, 0x123456789, 11},
      {"0x12345678901234567", ScanResult::Failed, TypeNumber::Giant, 0x1234567890123456, 18},
      {"0b101", ScanResult::Number, TypeNumber::Klong, 5, 5},
      {"0o777", ScanResult::Number, TypeNumber::Klong, 511, 5},
      {"0s3F800000", ScanResult::SingleBits, TypeNumber::Single, 0x3F800000, 10},
      {"0s3F80", ScanResult::Failed, TypeNumber::Single, 0x3F800000, 6},
      {"0d3FF0000000000000", ScanResult::DoubleBits, TypeNumber::Double, 0x3FF0000000000000, 18},
      {"0e5", ScanResult::Number, TypeNumber::Slong, 0, 1},
      {"-0x10", ScanResult::Number, TypeNumber::Slong, 0, 2},
      {"1e", ScanResult::Number, TypeNumber::Double, std::bit_cast<uint64_t>(1.0), 2},
      {"1e+", ScanResult::Failed, TypeNumber::Double, std::bit_cast<uint64_t>(1.0), 3},
      {"-.5", ScanResult::Number, TypeNumber::Double, std::bit_cast<uint64_t>(-0.5), 3},
      {"1d3", ScanResult::Number, TypeNumber::Double, std::bit_cast<uint64_t>(1000.0), 3},
      {"2.5e-2", ScanResult::Number, TypeNumber::Double, std::bit_cast<uint64_t>(0.025), 6},
      {"123456789012345678901", ScanResult::Number, TypeNumber::Double,
       std::bit_cast<uint64_t>(123456789012345678901.0), 21},
      {"x", ScanResult::Failed, TypeNumber::None, 0, 0},
      {"", ScanResult::Failed, TypeNumber::None, 0, 0},
  };
  for (const auto& c : cases) {
    const ScannedNumber number = ScanNumber(c.text);
    EXPECT_EQ(number.result, c.result) << c.text;
    EXPECT_EQ(number.type, c.type) << c.text;
    EXPECT_EQ(number.bits, c.bits) << c.text;
    EXPECT_EQ(number.after, c.after) << c.text;
  }
}

// An exponent above 308 is not looked up: the scan fails, and the value is what any number that large or small is.
// A value beyond DOUBLE fails the same way, whatever its exponent.
TEST(NumberScanner, GivesUpOnHugeExponentsWithoutGarbage) {
  const ScannedNumber huge = ScanNumber("1e400");
  EXPECT_EQ(huge.result, ScanResult::Failed);
  EXPECT_EQ(huge.type, TypeNumber::Double);
  EXPECT_EQ(huge.asDouble(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(huge.range, Range::Overflow);
  // The exponent digits are consumed although the scan fails, so a caller that goes on from here
  // does not read them as a new number.
  EXPECT_EQ(huge.after, 4u);

  const ScannedNumber tiny = ScanNumber("1e-400");
  EXPECT_EQ(tiny.type, TypeNumber::Double);
  // The smallest positive DOUBLE is about 4.9e-324, so zero is the nearest value to 1e-400.
  EXPECT_EQ(tiny.asDouble(), 0.0);

  // The exponent 308 is still accepted, so this text gets as far as the check of the value: the
  // largest DOUBLE is about 1.798e308. The 1e308 below has the same exponent and must pass.
  const ScannedNumber beyond = ScanNumber("2e308");
  EXPECT_EQ(beyond.result, ScanResult::Failed);
  EXPECT_EQ(beyond.range, Range::Overflow);
  EXPECT_EQ(beyond.asDouble(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ScanNumber("1e308").result, ScanResult::Number);
}

// From 2^63 up to where the scanner turns to floating, a decimal integer no longer fits a GIANT.
TEST(NumberScanner, ReadsIntegersBeyondGiantAsDouble) {
  const ScannedNumber nines = ScanNumber("9999999999999999999");
  EXPECT_EQ(nines.type, TypeNumber::Double);
  // DOUBLEs of this size lie 2048 apart, so nineteen nines round to 1e19, which is itself exact.
  EXPECT_EQ(nines.asDouble(), 1e19);

  // Here the sign does count: the magnitude 2^63 fits a GIANT only when negative, so the same
  // digits without the minus become a DOUBLE.
  const ScannedNumber lowest = ScanNumber("-9223372036854775808");
  EXPECT_EQ(lowest.type, TypeNumber::Giant);
  EXPECT_EQ(lowest.asGiant(), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(ScanNumber("9223372036854775808").type, TypeNumber::Double);
}

TEST(NumberText, WritesIntegersAndRadixes) {
  EXPECT_EQ(IntegerText(5, PlusSign::Blank).view(), " 5");
  EXPECT_EQ(IntegerText(5, PlusSign::Plus).view(), "+5");
  EXPECT_EQ(IntegerText(-2147483648LL, PlusSign::Blank).view(), "-2147483648");
  // This value has no positive counterpart in 64 bits, so its digits cannot be had by simply
  // negating it as an int64_t.
  EXPECT_EQ(IntegerText(std::numeric_limits<int64_t>::min()).view(), "-9223372036854775808");
  // Must not be cut to 32 bits on the way, where it would read as -1.
  EXPECT_EQ(IntegerText(4294967295LL, PlusSign::Blank).view(), " 4294967295");

  const struct {
    uint64_t bits;
    int width;
    Radix radix;
    // A minimum that is padded with zeros and capped at the full width: 4 turns FF into 00FF,
    // while 12 gives only the eight hex digits of 32 bits. The row with -1 becomes 4294967295
    // through the cast in the loop and is capped in the same way.
    int digits;
    Prefix prefix;
    const char* expected;
  } cases[] = {
      {255, 32, Radix::Hex, 0, Prefix::Without, "FF"},
      {255, 32, Radix::Hex, 4, Prefix::Without, "00FF"},
      {255, 32, Radix::Hex, 12, Prefix::Without, "000000FF"},
      {0, 32, Radix::Hex, 0, Prefix::Without, "0"},
      {0, 32, Radix::Hex, 0, Prefix::With, "0x0"},
      {0xFFFFFFFF, 32, Radix::Hex, 0, Prefix::Without, "FFFFFFFF"},
      {0xFFFFFFFF, 32, Radix::Hex, -1, Prefix::Without, "FFFFFFFF"},
      {5, 32, Radix::Binary, 0, Prefix::With, "0b101"},
      {8, 32, Radix::Octal, 0, Prefix::Without, "10"},
      {0xFFFFFFFF, 32, Radix::Octal, 0, Prefix::Without, "37777777777"},
      {uint64_t{1} << 32, 64, Radix::Hex, 0, Prefix::Without, "100000000"},
      {uint64_t{1} << 32, 64, Radix::Hex, 20, Prefix::Without, "0000000100000000"},
      {~uint64_t{0}, 64, Radix::Octal, 0, Prefix::Without, "1777777777777777777777"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RadixText(c.bits, c.width, c.radix, static_cast<uint32_t>(c.digits), c.prefix).view(), c.expected)
        << c.expected;
  }
}

TEST(NumberText, WritesRealsAsStrDoes) {
  EXPECT_EQ(DoubleText(0.5, PlusSign::Blank).view(), " .5");
  EXPECT_EQ(DoubleText(1200, PlusSign::Blank).view(), " 1200");
  // 1200 is written out but 100000 takes an exponent, and so does 123456 as a SINGLE. The exponent
  // letter is d for DOUBLE and e for SINGLE.
  EXPECT_EQ(DoubleText(100000, PlusSign::Blank).view(), " 1d+5");
  EXPECT_EQ(DoubleText(1.5e-7, PlusSign::Blank).view(), " 1.5d-7");
  EXPECT_EQ(DoubleText(1.0 / 3, PlusSign::Blank).view(), " .33333333333333");
  EXPECT_EQ(SingleText(123456.0f, PlusSign::Blank).view(), " 1.23456e+5");
  // 0.1f is really about 0.1000000015, so the text must be rounded to few enough digits to hide
  // the difference.
  EXPECT_EQ(SingleText(0.1f, PlusSign::Blank).view(), " .1");
  EXPECT_EQ(DoubleText(std::numeric_limits<double>::quiet_NaN()).view(), "NAN");
  EXPECT_EQ(DoubleText(std::numeric_limits<double>::infinity()).view(), "inf");
  EXPECT_EQ(DoubleText(-std::numeric_limits<double>::infinity()).view(), "-inf");
  EXPECT_EQ(DoubleText(-0.0).view(), "-0");
  // The smallest denormal is expected as a plain zero, whereas the negative zero above keeps its
  // sign.
  EXPECT_EQ(DoubleText(std::numeric_limits<double>::denorm_min()).view(), "0");
}

// The arguments are the value, the number of digits, the exponent letter and the character for a
// positive sign, where 0 writes none. Unlike DoubleText, 1200 always gets an exponent here, and
// only an exponent of zero is left out. An unsuitable letter such as x falls back to d, and asking
// for 25 digits adds no noise.
TEST(LongDoubleText, WritesOneDigitBeforeThePoint) {
  EXPECT_EQ(LongDoubleText(1200, 19, 'd', 0).view(), "1.2d+3");
  EXPECT_EQ(LongDoubleText(1200, 19, 'd', ' ').view(), " 1.2d+3");
  EXPECT_EQ(LongDoubleText(1, 19, 'd', 0).view(), "1");
  EXPECT_EQ(LongDoubleText(0, 19, 'd', 0).view(), "0");
  EXPECT_EQ(LongDoubleText(0.25L, 19, 'd', 0).view(), "2.5d-1");
  EXPECT_EQ(LongDoubleText(1200, 19, 'x', 0).view(), "1.2d+3");
  EXPECT_EQ(LongDoubleText(1200, 25, 'E', 0).view(), "1.2E+3");
  // A carry from the rounding moves into the exponent rather than past the digit 9.
  EXPECT_EQ(LongDoubleText(9.9999999L, 5, 'd', 0).view(), "1d+1");
  // The magnitude is formatted, behind its sign.
  EXPECT_EQ(LongDoubleText(-1200, 19, 'd', 0).view(), "-1.2d+3");
}

// Nineteen digits leave no room for the half unit that would carry a digit over the error of an inexact power of
// ten, so a value that ends exactly in a digit must still give that digit, and a value just below it must not.
TEST(LongDoubleText, GivesTheLastDigitOfValuesThatEndExactly) {
  const struct {
    // These rows need a long double with a 64-bit mantissa: 1e18 + 1 is odd and takes 60 bits, and
    // the neighbour below 8.5 is only 2^-60 away. With the 53 bits of a DOUBLE both would collapse
    // into the round value.
    long double value;
    const char* expected;
  } cases[] = {
      {8.5L, "8.5"},
      {9.25L, "9.25"},
      {99.5L, "9.95d+1"},
      {0.5L, "5d-1"},
      {1234.5L, "1.2345d+3"},
      {0.375L, "3.75d-1"},
      {1e18L + 1, "1.000000000000000001d+18"},
      {std::nextafter(8.5L, 0.0L), "8.499999999999999999"},
      {1 / 3.0L, "3.333333333333333333d-1"},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(LongDoubleText(value, 19, 'd', 0).view(), expected) << expected;
}

TEST(LongDoubleScanner, ActsOnEachCharacter) {
  const struct {
    // A minus between the digits negates the whole number and reading goes on, so "12-3" is -123,
    // but a second point ends it. The e of "12e" is not consumed, whereas ScanNumber takes the one
    // of "1e".
    const char* text;
    long double value;
    size_t after;
    // A zero mantissa stays Inside whatever its exponent, as in "0e9999", and an infinity that is
    // spelled out counts as Overflow.
    Range range;
  } cases[] = {
      {"1.500", 1.5L, 5, Range::Inside},
      {"000123", 123, 6, Range::Inside},
      {"0.05", 0.05L, 4, Range::Inside},
      {"12e", 12, 2, Range::Inside},
      {"12-3", -123, 4, Range::Inside},
      {"1.2.3", 1.2L, 3, Range::Inside},
      {"1e-5000", 0, 7, Range::Underflow},
      {"0e9999", 0, 6, Range::Inside},
      {"-inf", -std::numeric_limits<long double>::infinity(), 4, Range::Overflow},
  };
  for (const auto& c : cases) {
    const ScannedLongDouble number = ScanLongDouble(c.text);
    EXPECT_TRUE(number.found) << c.text;
    // Decimal fractions are not exact in binary, so they are compared as the DOUBLEs that they round to.
    EXPECT_EQ(static_cast<double>(number.value), static_cast<double>(c.value)) << c.text;
    EXPECT_EQ(number.after, c.after) << c.text;
    EXPECT_EQ(number.range, c.range) << c.text;
  }
  const ScannedLongDouble huge = ScanLongDouble("1e99999");
  EXPECT_EQ(huge.value, std::numeric_limits<long double>::infinity());
  // The text has seven characters: the scan stops after four exponent digits and leaves the last 9
  // unread.
  EXPECT_EQ(huge.after, 6u);
  EXPECT_TRUE(std::isnan(ScanLongDouble("NaN").value));
  EXPECT_FALSE(ScanLongDouble("   ").found);
}

TEST(LongDoubleScanner, TakesTheGivenSeparator) {
  EXPECT_EQ(ScanLongDouble("1,5", 0, ',').value, 1.5L);
  // With a comma as separator the point is an ordinary foreign character, so the number ends
  // before it.
  EXPECT_EQ(ScanLongDouble("1.5", 0, ',').value, 1);
}

TEST(Conversion, AppliesTheRangeRules) {
  EXPECT_EQ(ToInteger<int8_t>(int32_t{200}), std::nullopt);
  // The source type matters: an unsigned 4294967295 is accepted as the bit pattern of -1, which
  // fits int8_t, while the signed 200 above is out of range.
  EXPECT_EQ(ToInteger<int8_t>(uint32_t{4294967295}), int8_t{-1});
  EXPECT_EQ(ToInteger<uint8_t>(int32_t{-1}), std::nullopt);
  // At equal width a negative number passes with its bits unchanged, but not into the narrower
  // uint8_t.
  EXPECT_EQ(ToInteger<uint32_t>(int32_t{-1}), 4294967295u);
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(ToInteger<int32_t>(2.5L), 2);
  EXPECT_EQ(ToInteger<int32_t>(3.5L), 4);
  EXPECT_EQ(ToInteger<int32_t>(1e10L), std::nullopt);
  // Rounding comes before the range check. The value itself lies below the minimum, but it rounds
  // to -2147483648, which fits.
  EXPECT_EQ(ToInteger<int32_t>(-2147483648.4L), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(ToInteger<int8_t>(1e30L), std::nullopt);
  EXPECT_EQ(ToInteger<uint32_t>(3e9L), 3000000000u);
  EXPECT_EQ(ToInteger<uint32_t>(5e9L), std::nullopt);
  EXPECT_EQ(ToInteger<int64_t>(1e30L), std::nullopt);
  EXPECT_EQ(ToInteger<int64_t>(-0x1p63L), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(ToInteger<int64_t>(std::numeric_limits<long double>::quiet_NaN()), std::nullopt);
  EXPECT_EQ(TextToInteger<uint32_t>("42"), 42u);
  // Text without a number converts to 0. No value is the answer only for a number out of range,
  // such as 300 for int8_t.
  EXPECT_EQ(TextToInteger<uint32_t>("abc"), 0u);
  EXPECT_EQ(TextToInteger<int8_t>("300"), std::nullopt);
}

}  // namespace
}  // namespace kvr
