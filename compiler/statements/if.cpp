// IF, IFT, IFZ and IFF in their block and single-line forms, with ELSE and ENDIF. A condition that fails jumps to
// the construct's else label, which is also its end when there is no ELSE.
#include "compiler/statements/condition.h"
#include "compiler/statements/statement.h"

namespace kova {
namespace {

std::string FarForward(std::string_view label) { return Text(">> ", label); }

Token CompileSingleLineIf(Compilation& c, Token token) {
  while (true) {
    token = CompileStatement(c, token);
    if (token == Keyword::Colon) {
      token = c.tokens.NextToken();
      continue;
    }
    if (token.IsAnyOf(TokenKind::Colon, TokenKind::EndOfLine)) return token;
    if (token == Keyword::If) c.FailNesting();
    if (token == Keyword::End) {
      if (c.tokens.NextToken() != Keyword::If) c.FailNesting();
      return c.tokens.NextToken();
    }
  }
}

void CloseIf(Compilation& c, const Block& block) {
  if (!block.inLastArm) c.out.EmitLabel(ConstructLabel(c, "else.", block.number));
  c.out.EmitLabel(ConstructLabel(c, "end.if.", block.number));
  CloseBlock(c);
}

}  // namespace

// (IF | IFT | IFZ | IFF) condition [THEN] [statement {":" statement}]
Token CompileIf(Compilation& c, Token first) {
  c.statementsBegun = true;
  if (c.lineHasIf) c.FailNesting();
  c.lineHasIf = true;
  const int number = OpenBlock(c, BlockKind::If).number;
  const CompiledCondition condition = CompileCondition(c);
  const std::string otherwise = FarForward(ConstructLabel(c, "else.", number));
  if (first.IsAnyOf(Keyword::IfZ, Keyword::IfF)) {
    EmitJumpIfTrue(c, condition, otherwise);
  } else {
    EmitJumpIfFalse(c, condition, otherwise);
  }
  Token token = condition.next;
  while (token.IsAnyOf(Keyword::Then, Keyword::Comma, Keyword::Semicolon, TokenKind::Colon)) {
    token = c.tokens.NextToken();
  }
  if (token.IsEndOfLine()) return token;
  const size_t depth = c.nesting.blocks.size();
  const Token next = CompileSingleLineIf(c, token);
  // The statements after THEN may have closed this IF themselves, with END IF.
  if (c.nesting.blocks.size() == depth && c.nesting.blocks.back().kind == BlockKind::If &&
      c.nesting.blocks.back().number == number) {
    CloseIf(c, c.nesting.blocks.back());
  } else if (c.nesting.blocks.size() >= depth) {
    c.FailNesting();
  }
  return next;
}

// ELSE
Token CompileElse(Compilation& c, Token) {
  c.statementsBegun = true;
  Block& block = InnermostBlock(c, BlockKind::If);
  if (block.inLastArm) c.FailNesting();
  block.inLastArm = true;
  c.out.Jump(Ins::Jmp, ConstructLabel(c, "end.if.", block.number), "i107");
  c.out.EmitLabel(ConstructLabel(c, "else.", block.number));
  return c.tokens.NextToken();
}

// ENDIF | END IF
Token CompileEndIf(Compilation& c, Token) {
  c.statementsBegun = true;
  CloseIf(c, InnermostBlock(c, BlockKind::If));
  return c.tokens.NextToken();
}

}  // namespace kova
