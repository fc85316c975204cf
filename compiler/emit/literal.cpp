/*
 * Derives a literal's operand text and value class from its spelling and type. Characters become
 * four hexadecimal digits; numbers keep their spelling, except that binary and octal ones are
 * rewritten in hexadecimal.
 */
#include "compiler/emit/literal.h"

#include "base/ascii.h"
#include "runtime/core/conversion.h"

namespace kova {
namespace {

// What follows a backslash: a digit of base 32, one of these letters, or else the character itself.
int EscapeValue(char c) {
  constexpr struct {
    char letter;
    int value;
  } kEscapes[] = {{'a', 7},  {'b', 8},  {'d', 127}, {'e', 27}, {'f', 12},
                  {'n', 10}, {'r', 13}, {'t', 9},   {'v', 11}, {'z', 255}};
  if (base::IsDigit(c)) return c - '0';
  // Only capitals are digits here, from A for 10 to V for 31, which leaves the small letters to
  // the table.
  if (c >= 'A' && c <= 'V') return c - 'A' + 10;
  for (const auto& [letter, value] : kEscapes) {
    if (letter == c) return value;
  }
  // The cast keeps bytes above 127 from turning negative.
  return static_cast<unsigned char>(c);
}

void SetCharacterValue(Symbol& literal) {
  const std::string_view text = Unquoted(literal.name);
  const int code = text[0] == '\\' ? EscapeValue(text[1]) : static_cast<unsigned char>(text[0]);
  literal.r_addr = Text("0x", Hex(code, 4));
  literal.valueClass = ValueClass::Small;
}

void SetNumberValue(const Unit& unit, Symbol& literal) {
  std::string_view text = literal.name;
  while (!IsIdentifierChar(text.back())) text.remove_suffix(1);
  const Type type = literal.type;
  const int64_t value = kvr::TextToInteger<int64_t>(text).value_or(0);

  literal.r_addr = text;
  if (text.starts_with("0b") || text.starts_with("0o")) {
    if (IsFloating(type)) unit.Fail(Error::Compiler, "nonAsm");
    // A value that does not fit 32 bits is written in full whatever its type. Otherwise 0b101
    // becomes 0x00000005.
    const bool isWide = type == Type::Giant || value != static_cast<int32_t>(value);
    literal.r_addr = Text("0x", isWide ? Hex(value, 8) : Hex(static_cast<int32_t>(value), 8));
  }

  const bool isSigned32 = type == Type::SShort || type == Type::SLong || type == Type::KLong;
  // For a KLONG, -5 is SmallNegative, while -70000 lies below -65535 and is Large, as is 5.
  literal.valueClass = type == Type::UShort                          ? ValueClass::Small
                       : isSigned32 && value < 0 && value >= -0xFFFF ? ValueClass::SmallNegative
                                                                     : ValueClass::Large;
}

}  // namespace

void SetLiteralValue(const Unit& unit, Symbol& literal) {
  if (literal.token.kind() == TokenKind::CharLiteral) {
    SetCharacterValue(literal);
  } else {
    SetNumberValue(unit, literal);
  }
  literal.m_addr = literal.r_addr;
}

}  // namespace kova
