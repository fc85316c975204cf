// A token is one 32-bit word: what kind of thing it is, what is known of its type, and its index in that kind's table.
//
//   bits 0-15 index    16-20 type    21-23 scope    24-28 kind
//
// A keyword uses bits 16-23 as its info byte instead. The ALL statement shows these words, so the layout is fixed.

#pragma once

#include <cstdint>

#include "compiler/frontend/keyword.h"
#include "compiler/frontend/type.h"

namespace kova {

enum class TokenKind : uint8_t {
  Component = 0,  // ".name", and before the first function any plain name outside a variable declaration
  Variable = 1,
  Array = 2,
  Literal = 3,
  LocalConstant = 4,
  Label = 6,
  Function = 7,
  ArrayComponent = 8,
  CharLiteral = 11,
  SharedConstant = 12,
  Statement = 13,
  Intrinsic = 14,
  TypeKeyword = 15,
  TypeName = 16,
  EndOfLine = 17,
  Separator = 18,
  Colon = 19,
  OpeningBracket = 20,
  ClosingBracket = 21,
  BinaryOperator = 22,
  UnaryOperator = 23,
  AddressOperator = 24,
  Special = 26,
  RawText = 28,  // all that follows the word ASM
};

enum class Scope : uint8_t { Auto, AutoX, Static, Shared, External, Argument = 7 };

// Each class has its own plane of the operand-type table.
enum class OperatorClass : uint8_t {
  None,
  Logical,
  Comparison,
  Bitwise,
  Arithmetic,  // - * / **
  Addition,
  IntegerDivision,
  Shift,
  Sign,
  Truth,  // ! !!
  Complement,
  Address,
};

class Token {
 public:
  static constexpr int kMaxIndex = 0xFFFF;

  // No token at all. It is false; every real token is true.
  constexpr Token() = default;
  // The word has no room for a composite type: such a symbol's type is only in its table entry.
  constexpr explicit Token(TokenKind kind, Type type = Type::None, Scope scope = Scope::Auto, int index = 0)
      : word_(static_cast<uint32_t>(kind) << 24 | static_cast<uint32_t>(scope) << 21 |
              (IsComposite(type) ? 0 : Number(type)) << 16 | index) {}
  static constexpr Token OfKeyword(TokenKind kind, int info, Keyword keyword) {
    Token token(kind, Type::None, Scope::Auto, static_cast<int>(keyword));
    token.word_ |= info << 16;
    return token;
  }

  constexpr uint32_t word() const { return word_; }
  constexpr TokenKind kind() const { return static_cast<TokenKind>(word_ >> 24); }
  constexpr int index() const { return static_cast<int>(word_ & kMaxIndex); }
  // Also the type that a type keyword names or an intrinsic gives, and the scope that a scope keyword names.
  constexpr Type type() const { return static_cast<Type>(word_ >> 16 & 31); }
  constexpr Scope scope() const { return static_cast<Scope>(word_ >> 21 & 7); }

  constexpr Token WithKind(TokenKind other) const { return Token(other, type(), scope(), index()); }
  constexpr Token WithType(Type other) const { return Token(kind(), other, scope(), index()); }
  constexpr Token WithScope(Scope other) const { return Token(kind(), type(), other, index()); }
  constexpr Token WithIndex(int other) const { return Token(kind(), type(), scope(), other); }

  constexpr Keyword keyword() const {
    const bool isKeyword = kind() >= TokenKind::Statement && kind() <= TokenKind::Special &&
                           !IsAnyOf(TokenKind::TypeName, TokenKind::EndOfLine);
    return isKeyword ? static_cast<Keyword>(index()) : Keyword::None;
  }
  constexpr int maxArguments() const { return static_cast<int>(word_ >> 21 & 7); }

  // What is no operator has precedence 0 and no class.
  constexpr bool IsOperator() const {
    return kind() >= TokenKind::BinaryOperator && kind() <= TokenKind::AddressOperator;
  }
  constexpr int precedence() const { return IsOperator() ? static_cast<int>(word_ >> 16 & 15) : 0; }
  constexpr OperatorClass operatorClass() const {
    return IsOperator() ? static_cast<OperatorClass>(word_ >> 20 & 15) : OperatorClass::None;
  }

  // Tests against keywords and kinds alike: token.IsAnyOf(Keyword::Comma, TokenKind::EndOfLine).
  template <typename... Choices>
  constexpr bool IsAnyOf(Choices... choices) const {
    return (Is(choices) || ...);
  }
  constexpr bool IsEndOfLine() const { return kind() == TokenKind::EndOfLine; }
  constexpr bool EndsStatement() const { return IsAnyOf(TokenKind::EndOfLine, TokenKind::Colon); }
  constexpr bool IsConstant() const { return IsAnyOf(TokenKind::LocalConstant, TokenKind::SharedConstant); }
  constexpr bool IsLiteralOrConstant() const {
    return IsConstant() || IsAnyOf(TokenKind::Literal, TokenKind::CharLiteral);
  }
  constexpr bool IsComponent() const { return IsAnyOf(TokenKind::Component, TokenKind::ArrayComponent); }
  // Whether the index is one of the symbol table.
  constexpr bool IsSymbol() const {
    return kind() <= TokenKind::SharedConstant && !IsAnyOf(TokenKind::Label, TokenKind::Function);
  }

  constexpr explicit operator bool() const { return word_ != 0; }
  constexpr bool operator==(const Token&) const = default;
  constexpr bool operator==(Keyword other) const { return keyword() == other; }

 private:
  constexpr bool Is(Keyword other) const { return keyword() == other; }
  constexpr bool Is(TokenKind other) const { return kind() == other; }

  uint32_t word_ = 0;
};

inline constexpr Token kEndOfLine{TokenKind::EndOfLine};

}  // namespace kova
