// Reads the tokens of the current line. A name comes as its table now holds it, which may be more than the tokenizer
// knew: a declaration has given it a type, or it has turned out to be the name of one.

#pragma once

#include "compiler/frontend/error.h"
#include "compiler/frontend/line.h"
#include "compiler/frontend/tables.h"

namespace kova {

class TokenStream {
 public:
  explicit TokenStream(Tables& tables) : tables_(&tables) {}

  // The line must outlive its use here.
  void Start(const Line& line) {
    line_ = &line;
    position_ = 0;
  }
  const Line& line() const { return *line_; }

  // Past the end of the line these give kEndOfLine, and NextToken goes on counting, so StepBack always undoes it.
  Token NextToken() { return TokenAt(++position_); }
  Token PeekToken(int ahead = 1) { return TokenAt(position_ + ahead); }

  // Takes the next token if it is this keyword.
  bool Accept(Keyword keyword) {
    if (PeekToken() != keyword) return false;
    ++position_;
    return true;
  }
  // Takes the next token, which must be this keyword.
  void Expect(Keyword keyword, Error otherwise = Error::Syntax) {
    if (NextToken() != keyword) throw CompileError{otherwise};
  }

  // The number of the token read last, from 1.
  int position() const { return position_; }
  void Seek(int position) { position_ = position; }
  void StepBack(int count = 1) { position_ -= count; }

  // If `token`, the token read last, is a type keyword, a type name or "...", gives that type and reads on into
  // `token`. Otherwise gives Type::None.
  Type TypeKeywordType(Token& token);

  // Looks past the operand read last, and past its subscripts if it is an array. Fails if they are not well formed.
  struct Ahead {
    bool component;  // a component follows, so the reference goes on
    bool node;       // the subscripts end in a comma
  };
  Ahead LookPastOperand(Token operand);

 private:
  Token TokenAt(int position);

  Tables* tables_;
  const Line* line_ = nullptr;
  int position_ = 0;
};

}  // namespace kova
