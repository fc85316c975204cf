/*
 * Turns positions in the current line into tokens, asking the symbol and type tables anew at each
 * read, so one position can give another token after a declaration. The other methods build on
 * that lookup and on one shared position, which they move on or put back.
 */
#include "compiler/frontend/token_stream.h"

#include "compiler/frontend/keyword_table.h"

namespace kova {

Token TokenStream::TokenAt(int position) {
  if (position < 1 || position > std::ssize(line_->lexemes)) return kEndOfLine;
  Token token = line_->lexemes[position - 1].token;
  if (token.IsSymbol()) {
    // A reference, so that a name turned into a type's stays so for later reads.
    Symbol& symbol = tables_->symbols[token];
    // A name that was tokenized before its TYPE was met is that type's from now on.
    if (symbol.token.kind() == TokenKind::Variable && !symbol.IsAllocated()) {
      if (const Token typeName = tables_->types.Find(symbol.name)) symbol.token = typeName;
    }
    token = symbol.token;
  }
  if (token.kind() != TokenKind::TypeName) return token;
  const Type baseType = tables_->types[TypeTable::TypeOf(token)].baseType;
  return baseType != Type::None ? TypeTable::TokenOf(baseType) : token;
}

Type TokenStream::TypeKeywordType(Token& token) {
  const bool isTypeName = token.kind() == TokenKind::TypeName;
  if (!isTypeName && !IsTypeKeyword(token) && token != Keyword::Ellipsis) return Type::None;
  const Type type = isTypeName ? TypeTable::TypeOf(token) : token.type();
  token = NextToken();
  return type;
}

TokenStream::Ahead TokenStream::LookPastOperand(Token operand) {
  const int start = position_;
  bool node = false;
  if (operand.IsAnyOf(TokenKind::Array, TokenKind::ArrayComponent)) {
    Expect(Keyword::OpenBracket);
    for (int depth = 1; depth > 0;) {
      const Token token = NextToken();
      if (token.IsEndOfLine()) throw CompileError{Error::Syntax};
      if (token == Keyword::OpenBracket) ++depth;
      if (token == Keyword::CloseBracket) --depth;
    }
    // The position is at the closing bracket, so -1 is the token before it: "a[1,]" gives true and
    // "a[1]" false.
    node = PeekToken(-1) == Keyword::Comma;
  }
  const bool component = !node && PeekToken().IsComponent();
  // A throw above skips this and leaves the position at the token where the scan stopped.
  position_ = start;
  return {component, node};
}

}  // namespace kova
