/*
 * Finds a token's type from the token itself, then its table entry, then a default, and raises the
 * errors that abandon a line by throwing.
 */
#include "compiler/frontend/unit.h"

namespace kova {

Type Unit::TokenType(Token token) const {
  if (token.IsOperator()) return Type::None;
  if (token.type() != Type::None) return token.type();
  switch (token.kind()) {
    case TokenKind::Variable:
    case TokenKind::Array:
    case TokenKind::LocalConstant: {
      if (symbols[token].type != Type::None) return symbols[token].type;
      // Shared and external names default to KLONG. Others take the default of the function in
      // funcNumber, so the answer depends on which function is current.
      const bool programWide = token.scope() == Scope::Shared || token.scope() == Scope::External;
      return programWide ? Type::KLong : functions[funcNumber].defaultType;
    }
    case TokenKind::SharedConstant:
      if (symbols[token].type == Type::None) Fail(Error::Undefined);
      return symbols[token].type;
    case TokenKind::Function:
      return functions[token].signature.result;
    case TokenKind::TypeName:
      return TypeTable::TypeOf(token);
    default:
      return Type::None;
  }
}

void Unit::Fail(Error error) { throw CompileError{error}; }

void Unit::FailAt(int position, Error error) {
  // Must come before the throw, since the error is placed by this position.
  tokens.Seek(position);
  Fail(error);
}

void Unit::Fail(Error error, std::string_view probe) const {
  PrintLine(probe);
  Fail(error);
}

}  // namespace kova
