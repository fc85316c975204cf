// The language's rules for the types of operands, from which copx.bin is made.

#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "compiler/frontend/operand_table.h"

namespace kova {
namespace operand_rules {

constexpr bool IsInteger(Type type) { return IsInt32(type) || type == Type::Giant; }
constexpr bool IsNumber(Type type) { return IsInteger(type) || IsFloating(type); }

// Small literals are SLONG, so KLONG must win over it, or arithmetic on untyped variables would trap.
constexpr Type CommonType(Type left, Type right) {
  // std::max compares enumerators, so the order of Type is the order of promotion, and reordering
  // it changes these rules. Among the 32-bit types ULONG wins outright: KLONG with ULONG gives
  // ULONG, while SLONG with KLONG gives KLONG.
  if (!IsInt32(left) || !IsInt32(right)) return std::max(left, right);
  return left == Type::ULong || right == Type::ULong ? Type::ULong : std::max(left, right);
}

// The 32-bit types mix as they are.
constexpr OperandTypes InCommonType(Type left, Type right) {
  const Type common = CommonType(left, right);
  // None leaves an operand as it is. If GIANT is the common type of an SLONG and a GIANT, the
  // first is converted and the second is not.
  const auto target = [common](Type type) { return type == common || IsInt32(common) ? Type::None : common; };
  return {target(left), target(right), common, common};
}

// Conversions and the type of the operation stay, so two GIANTs are compared as GIANT and yield a
// KLONG.
constexpr OperandTypes GivingTruth(OperandTypes types) {
  types.result = Type::KLong;
  return types;
}

constexpr std::optional<OperandTypes> Comparison(Type left, Type right) {
  if (IsWord(left) && IsWord(right)) {
    // std::min folds the types that come after KLONG into it, so addresses are compared as plain
    // words.
    return GivingTruth(InCommonType(std::min(left, Type::KLong), std::min(right, Type::KLong)));
  }
  if (IsNumber(left) && IsNumber(right)) return GivingTruth(InCommonType(left, right));
  return {};
}

constexpr OperandTypes Shift(Type value, Type count) {
  // The result takes its type from the shifted value alone. A GIANT count may stay beside a GIANT
  // value, since GiantOp passes on just its low half.
  return {Type::None, count == Type::Giant && value != Type::Giant ? Type::KLong : Type::None, value, value};
}

// A unary operator has no left type.
constexpr std::optional<OperandTypes> Rule(OperatorClass operatorClass, Type left, Type right) {
  const bool numbers = IsNumber(left) && IsNumber(right);
  const bool integers = IsInteger(left) && IsInteger(right);
  const bool unary = left == Type::None && IsNumber(right);
  const OperandTypes inPlace = {Type::None, Type::None, right, right};
  const auto when = [](bool allowed, OperandTypes types) { return allowed ? std::optional(types) : std::nullopt; };

  switch (operatorClass) {
    case OperatorClass::Logical:
      return when(integers, GivingTruth(InCommonType(left, right)));
    case OperatorClass::Comparison:
      return Comparison(left, right);
    case OperatorClass::Bitwise:
    case OperatorClass::IntegerDivision:
      return when(integers, InCommonType(left, right));
    case OperatorClass::Arithmetic:
    case OperatorClass::Addition:
      return when(numbers, InCommonType(left, right));
    case OperatorClass::Shift:
      return when(integers, Shift(left, right));
    case OperatorClass::Sign:
    case OperatorClass::Complement:
      return when(unary, inPlace);
    case OperatorClass::Truth:
      return when(unary, GivingTruth(inPlace));
    default:
      return {};
  }
}

// Makes the table's rows and columns for narrow types repeat those of SLONG.
constexpr Type AsComputed(int number) {
  const Type type = static_cast<Type>(number);
  return IsNarrow(type) ? Type::SLong : type;
}

}  // namespace operand_rules

using CopxBytes = std::array<char, OperandTable::kFileSize>;

constexpr CopxBytes MakeCopxBytes() {
  using namespace operand_rules;
  // None already means "no conversion" in an entry, so a refusal needs a byte of its own.
  constexpr Type kRefusedByte = static_cast<Type>(0xFF);
  constexpr OperandTypes kRefused = {kRefusedByte, kRefusedByte, kRefusedByte, kRefusedByte};

  CopxBytes bytes{};
  auto next = bytes.begin();
  // An entry starts at byte 4 * ((plane * kTypes + left) * kTypes + right), so the nesting of
  // these loops is part of the file format.
  for (int plane = 0; plane < OperandTable::kClasses; ++plane) {
    for (int left = 0; left < OperandTable::kTypes; ++left) {
      for (int right = 0; right < OperandTable::kTypes; ++right) {
        const OperandTypes word =
            Rule(static_cast<OperatorClass>(plane), AsComputed(left), AsComputed(right)).value_or(kRefused);
        for (Type type : {word.result, word.operation, word.right, word.left}) *next++ = static_cast<char>(type);
      }
    }
  }
  return bytes;
}

// The contents of copx.bin.
inline std::string CopxFile() {
  const CopxBytes bytes = MakeCopxBytes();
  // Built from a range, because a zero byte would end a C string early.
  return {bytes.begin(), bytes.end()};
}

}  // namespace kova
