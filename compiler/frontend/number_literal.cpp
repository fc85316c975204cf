/*
 * Finds where a numeric literal ends and which type it has. The run-time's scanner reads the
 * number, and its answer is narrowed to a literal type. A suffix that follows directly adds to the
 * length and replaces that type, whatever the value.
 */
#include "compiler/frontend/number_literal.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/core/number_scanner.h"

namespace kova {
namespace {

// No literal is narrower than USHORT, so these differ from the suffixes of names. A longer one precedes its half.
constexpr struct {
  std::string_view text;
  Type type;
} kLiteralSuffixes[] = {{"@@", Type::UShort}, {"@", Type::SLong},       {"%%", Type::UShort}, {"%", Type::SLong},
                        {"&&", Type::ULong},  {"&", Type::SLong},       {"$$", Type::Giant},  {"~", Type::KLong},
                        {"!", Type::Single},  {"##", Type::LongDouble}, {"#", Type::Double}};

// SINGLE only for what a normal SINGLE holds exactly, which leaves out 0.
Type RealLiteralType(double value) {
  const double magnitude = std::fabs(value);
  // Negated so that a NaN fails it too and becomes DOUBLE.
  if (!(magnitude >= 0x1p-126 && magnitude <= 0x1p127)) return Type::Double;
  const volatile float single = static_cast<float>(value);  // a real store, or the x87 would keep every bit
  // So 0.5 is SINGLE, while 0.1 changes when narrowed and stays DOUBLE.
  return single == value ? Type::Single : Type::Double;
}

NumberLiteral ScanWithoutSuffix(std::string_view text) {
  const kvr::ScannedNumber number = kvr::ScanNumber(text);
  switch (number.type) {
    case kvr::TypeNumber::Slong:
    case kvr::TypeNumber::Klong: {
      const Type wide = number.type == kvr::TypeNumber::Slong ? Type::SLong : Type::KLong;
      // 65535 becomes USHORT; 70000 keeps the scanned type.
      return {number.after, std::in_range<uint16_t>(number.asInt32()) ? Type::UShort : wide};
    }
    case kvr::TypeNumber::Giant:
      return {number.after, IntegerLiteralType(number.asGiant())};
    case kvr::TypeNumber::Single:
      return {number.after, Type::Single};
    case kvr::TypeNumber::Double:
      if (number.result == kvr::ScanResult::Failed || number.range != kvr::Range::Inside) {
        // The length comes from this second scan too, not from the DOUBLE one.
        return {kvr::ScanLongDouble(text).after, Type::LongDouble};
      }
      return {number.after, RealLiteralType(number.asDouble())};
    default:
      return {number.after, Type::UShort};
  }
}

}  // namespace

NumberLiteral ScanNumberLiteral(std::string_view text) {
  NumberLiteral literal = ScanWithoutSuffix(text);
  // Even if the scanner takes nothing, one character counts as the literal.
  literal.length = std::max<size_t>(literal.length, 1);
  for (const auto& suffix : kLiteralSuffixes) {
    if (text.substr(literal.length).starts_with(suffix.text)) return {literal.length + suffix.text.size(), suffix.type};
  }
  return literal;
}

Type IntegerLiteralType(int64_t value) {
  // Tried first, so 40000 is USHORT and only negative values, such as -5, reach SSHORT.
  if (std::in_range<uint16_t>(value)) return Type::UShort;
  if (std::in_range<int16_t>(value)) return Type::SShort;
  return std::in_range<int32_t>(value) ? Type::SLong : Type::Giant;
}

}  // namespace kova
