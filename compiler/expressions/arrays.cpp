#include "compiler/expressions/arrays.h"

namespace kova {

bool AcceptEmptyBrackets(ExpressionContext& c) {
  if (c.tokens.PeekToken() != Keyword::OpenBracket || c.tokens.PeekToken(2) != Keyword::CloseBracket) return false;
  c.tokens.NextToken();
  c.tokens.NextToken();
  return true;
}

// Array elements are not compiled yet: every reference to one is refused plainly rather than compiled wrongly.
Element ExpressArray(ExpressionContext& c, Token, Access) { c.Fail(Error::Unimplemented); }
void ExpressStringByte(ExpressionContext& c, Token, Access) { c.Fail(Error::Unimplemented); }
Token DimensionArray(ExpressionContext& c, Token, Dimensioning) { c.Fail(Error::Unimplemented); }

}  // namespace kova
