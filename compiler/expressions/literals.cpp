#include "compiler/expressions/literals.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "compiler/frontend/error.h"
#include "compiler/frontend/text.h"
#include "runtime/core/conversion.h"

namespace kova {
namespace {

struct LiteralNumber {
  bool isInteger = true;
  int64_t integer = 0;
  long double real = 0;
};

// A hexadecimal text is a bit pattern, so 0x80000000 is negative only where the literal's type is 32 bits and signed.
bool IsPattern(std::string_view text) {
  return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

// 0s and 0d spell the bits of a SINGLE and of a DOUBLE.
bool IsBitPattern(std::string_view text) {
  return text.size() > 2 && text[0] == '0' && (text[1] == 's' || text[1] == 'd');
}

LiteralNumber ScanLiteral(std::string_view text, Type type) {
  // A negated constant keeps its value as signed text, which the scanner would read as a wrapped pattern.
  if (text.size() > 1 && text[0] == '-') {
    LiteralNumber number = ScanLiteral(text.substr(1), type);
    number.integer = -number.integer;
    number.real = -number.real;
    return number;
  }
  const kvr::ScannedNumber number = kvr::ScanNumber(text);
  switch (number.type) {
    case kvr::TypeNumber::Slong:
    case kvr::TypeNumber::Klong: {
      const bool unsignedPattern = IsPattern(text) && (type == Type::ULong || type == Type::Giant || IsFloating(type));
      const int64_t value = unsignedPattern ? static_cast<uint32_t>(number.asInt32()) : number.asInt32();
      return {true, value, static_cast<long double>(value)};
    }
    case kvr::TypeNumber::Giant:
      return {true, number.asGiant(), static_cast<long double>(number.asGiant())};
    case kvr::TypeNumber::Single:
    case kvr::TypeNumber::Double: {
      // Decimal text for a LONGDOUBLE, or beyond what a DOUBLE holds, is read again by the LONGDOUBLE reader, with
      // the point always "." whatever the machine's locale. A bit pattern is its own value, in which that reader
      // would see a lone zero.
      const bool wide =
          type == Type::LongDouble || number.result == kvr::ScanResult::Failed || number.range != kvr::Range::Inside;
      const long double value = wide && !IsBitPattern(text) ? kvr::ScanLongDouble(text).value : kvr::ToReal(number);
      return {false, 0, value};
    }
    default:
      return {true, 0, 0};
  }
}

long double InPrecisionOf(long double value, Type type) {
  if (type == Type::Single) return static_cast<float>(value);
  if (type == Type::Double) return static_cast<double>(value);
  return value;
}

}  // namespace

long double LiteralValue(std::string_view text, Type type) {
  const LiteralNumber number = ScanLiteral(text, type);
  return InPrecisionOf(number.isInteger ? static_cast<long double>(number.integer) : number.real, type);
}

int64_t LiteralInteger(std::string_view text, Type type) {
  const LiteralNumber number = ScanLiteral(text, type);
  if (number.isInteger) return number.integer;
  const long double rounded = std::nearbyint(InPrecisionOf(number.real, type));
  if (!(rounded >= -0x1p63L && rounded < 0x1p63L)) throw CompileError{Error::Overflow};
  return static_cast<int64_t>(rounded);
}

std::string NegatedLiteralText(std::string_view text, Type type) {
  const LiteralNumber number = ScanLiteral(text, type);
  if (number.isInteger) return Text(-number.integer);
  std::string value(text);
  return value.starts_with('-') ? value.substr(1) : "-" + value;
}

LiteralWords ConvertLiteral(std::string_view text, Type type, Type wanted) {
  LiteralWords words{};
  if (IsFloating(wanted)) {
    const long double exact = LiteralValue(text, type);
    const long double value = InPrecisionOf(exact, wanted);
    // An infinity spelled as its bits is meant; any other value that a type cannot hold does not fit.
    const bool spelledInfinity = IsBitPattern(text.starts_with('-') ? text.substr(1) : text) && std::isinf(exact);
    if (!spelledInfinity &&
        (std::isinf(value) || (wanted == Type::Single && std::fabs(value) > std::numeric_limits<float>::max()))) {
      throw CompileError{Error::Overflow};
    }
    if (wanted == Type::Single) {
      words[0] = std::bit_cast<int32_t>(static_cast<float>(value));
    } else if (wanted == Type::Double) {
      const auto bits = std::bit_cast<uint64_t>(static_cast<double>(value));
      words = {static_cast<int32_t>(bits), static_cast<int32_t>(bits >> 32), 0};
    } else {
      unsigned char bytes[sizeof(long double)] = {};
      std::memcpy(bytes, &value, std::min(sizeof value, sizeof bytes));
      std::memcpy(words.data(), bytes, 10);
    }
    return words;
  }

  const int64_t value = LiteralInteger(text, type);
  const bool fits = [&] {
    switch (Widened(wanted)) {
      case Type::ULong:
        return std::in_range<uint32_t>(value) || (IsPattern(text) && std::in_range<int32_t>(value));
      case Type::SLong:
        return std::in_range<int32_t>(value);
      case Type::Giant:
        return true;
      default:  // KLONG and the address types are words: any 32-bit pattern
        return std::in_range<int32_t>(value) || std::in_range<uint32_t>(value);
    }
  }();
  if (!fits) throw CompileError{Error::Overflow};
  words[0] = static_cast<int32_t>(value);
  words[1] = static_cast<int32_t>(value >> 32);
  return words;
}

}  // namespace kova
