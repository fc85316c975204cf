// SELECT CASE. The selector is kept in a hidden variable of the function; each CASE line tests it against its values
// and jumps to the next CASE line when none matches. With ALL, an arm does not jump to the end, so the tests of the
// later lines are made too.

#include "compiler/emit/storage.h"
#include "compiler/expressions/convert.h"
#include "compiler/expressions/operators.h"
#include "compiler/statements/condition.h"
#include "compiler/statements/statement.h"

namespace kova {
namespace {

std::string CaseLabel(const Compilation& c, std::string_view family, const Block& select, int arm) {
  return Text(family, Hex(select.number, 4), '.', Hex(arm, 4), '.', c.progLabel);
}

// A value under an expression selector is made a value of the selector's type, even a comparison, so that
// CASE a > b compares the selector with the truth of a > b.
void CompareWithSelector(Compilation& c, const Block& select, Type type) {
  Expression value = Expresso(c);
  if (value.IsEmpty()) c.Fail(Error::Syntax);
  if (IsComposite(value.type) || IsComposite(type)) c.Fail(Error::TypeMismatch);
  if (AssignConv(type, value.type) == Assignment::Refused) c.Fail(Error::TypeMismatch);
  Load(c, value);
  ConvertTop(c, type);
  CompareWithVariable(c, select.variable);
  c.tokens.StepBack();
}

}  // namespace

// SELECT CASE [ALL] (TRUE | FALSE | expression)
Token CompileSelect(Compilation& c, Token) {
  c.statementsBegun = true;
  c.tokens.Expect(Keyword::Case);
  const bool all = c.tokens.Accept(Keyword::All);
  CaseTest test = CaseTest::Value;
  if (c.tokens.Accept(Keyword::True)) test = CaseTest::True;
  if (test == CaseTest::Value && c.tokens.Accept(Keyword::False)) test = CaseTest::False;

  Block& select = OpenBlock(c, BlockKind::Select);
  select.allArms = all;
  select.test = test;
  const size_t level = c.nesting.blocks.size() - 1;
  if (test != CaseTest::Value) return c.tokens.NextToken();

  Expression selector = Expresso(c);
  if (selector.IsEmpty()) c.Fail(Error::Syntax);
  // A composite selector would be compared only by its address.
  if (IsComposite(selector.type)) c.Fail(Error::TypeMismatch);
  Load(c, selector);
  const Type type = selector.type;
  if (type == Type::String) OwnTopString(c, "i259");
  const Value value = c.stack.ReleaseAccumulator();
  if (value.reg == Reg::None) c.Fail(Error::Syntax);
  if (value.reg != Reg::Eax && !IsFloating(type)) c.Fail(Error::Compiler, "acc <> eax");

  Block& opened = c.nesting.blocks[level];
  const std::string name = Text(".select", Hex(c.funcNumber), '.', Hex(opened.number, 4));
  const Token hidden = c.symbols.AddSymbol(name, Token(TokenKind::Variable, type, Scope::Auto), c.funcNumber);
  Symbol& symbol = c.symbols[hidden];
  symbol.type = type;
  AllocateStorage(c, hidden);
  const Memory place = PlaceOf(symbol, type);
  if (type == Type::String) {
    // The selector of the statement's last run is still there.
    c.out.Load(Reg::Esi, place);
    c.out.Store(place, value.reg);
    c.out.Call("%____free", "i260");
  } else {
    c.out.Store(place, value.reg);
  }
  opened.variable = symbol.token;
  opened.countType = type;
  c.stack.Clear();
  return selector.next;
}

// CASE (ELSE | ALL | value {"," value})
Token CompileCase(Compilation& c, Token) {
  c.statementsBegun = true;
  if (c.nesting.blocks.empty() || c.nesting.blocks.back().kind != BlockKind::Select) c.Fail(Error::Syntax, "eeeS23");
  Block& select = c.nesting.blocks.back();
  if (select.inLastArm) c.Fail(Error::AfterCaseElse);
  const int arm = select.caseCount;
  if (arm != 0) {
    if (!select.allArms) c.out.Jump(Ins::Jmp, ConstructLabel(c, "end.select.", select.number), "i69");
    c.out.EmitLabel(CaseLabel(c, "case.", select, arm));
  }
  if (c.tokens.Accept(Keyword::Else)) {
    if (select.allArms) c.Fail(Error::CaseElseInCaseAll);
    select.inLastArm = true;
    return c.tokens.NextToken();
  }
  if (c.tokens.Accept(Keyword::All)) {
    if (!select.allArms) c.Fail(Error::BadCaseAll);
    select.inLastArm = true;
    return c.tokens.NextToken();
  }

  const std::string match = CaseLabel(c, "caser.", select, arm);
  const std::string miss = CaseLabel(c, "case.", select, arm + 1);
  int values = 0;
  Token next;
  do {
    const Block current = select;
    bool last = false;
    if (current.test == CaseTest::Value) {
      CompareWithSelector(c, current, current.countType);
      next = c.tokens.NextToken();
      last = next != Keyword::Comma;
      c.out.Jump(last ? Ins::Jne : Ins::Je, last ? miss : match, last ? "i71" : "i70");
    } else {
      const CompiledCondition condition = CompileCondition(c);
      next = condition.next;
      last = next != Keyword::Comma;
      const bool jumpIfTrue = (current.test == CaseTest::True) != last;
      if (jumpIfTrue) {
        EmitJumpIfTrue(c, condition, last ? miss : match);
      } else {
        EmitJumpIfFalse(c, condition, last ? miss : match);
      }
    }
    c.stack.Clear();
    ++values;
  } while (next == Keyword::Comma);
  if (values > 1) c.out.EmitLabel(match);
  c.nesting.blocks.back().caseCount = arm + 1;
  return next;
}

// END SELECT
Token CompileEndSelect(Compilation& c, Token) {
  c.statementsBegun = true;
  const Block& select = InnermostBlock(c, BlockKind::Select);
  // A last CASE line's failed test lands on the label of the test that would follow it.
  if (!select.inLastArm) c.out.EmitLabel(CaseLabel(c, "case.", select, select.caseCount));
  c.out.EmitLabel(ConstructLabel(c, "end.select.", select.number));
  CloseBlock(c);
  return c.tokens.NextToken();
}

}  // namespace kova
