// Statements that store a value: into a variable, an array element, a component or an address; the definition of a
// label; and a call whose result is not wanted.

#include "compiler/emit/storage.h"
#include "compiler/expressions/convert.h"
#include "compiler/expressions/expression.h"
#include "compiler/statements/statement.h"

namespace kova {
namespace {

Type VariableType(Compilation& c, Token variable) {
  const Symbol& symbol = c.symbols[variable];
  if (symbol.type != Type::None) return symbol.type;
  if (c.explicitTypes && variable.type() == Type::None) c.Fail(Error::NotExplicitlyDefined);
  return c.TokenType(variable);
}

void CheckStackEmpty(Compilation& c) {
  if (!c.stack.empty()) c.Fail(Error::Expression);
}

// The new string is stored before the old one, held in esi, is freed: freeing may raise an exception, and the
// variable must not be left pointing at freed memory then.
void StoreString(Compilation& c, const Symbol& variable) {
  const Value value = c.stack.ReleaseAccumulator();
  const Reg address = OtherAccumulator(value.reg);
  if (value.reg != Reg::Eax && value.reg != Reg::Ebx) c.Fail(Error::Compiler, "krt1");
  if (variable.inFrame) {
    c.out.Code(Ins::Lea, address, PlaceOf(variable, Type::KLong), "i5");
  } else {
    c.out.Code(Ins::Mov, address, Text("addr ", variable.m_addr), "i4");
  }
  c.out.Code(Ins::Mov, Reg::Esi, At(address), "i6a");
  c.out.Code(Ins::Mov, At(address), value.reg, "i6b");
  c.out.Call("%____free", "i6c");
}

}  // namespace

// variable "=" expression
Token CompileAssignment(Compilation& c, Token first) {
  c.statementsBegun = true;
  const int start = c.tokens.position();
  if (!c.symbols[first].IsAllocated()) AllocateStorage(c, first);
  const Token variable = c.symbols[first].token;
  const Symbol& symbol = c.symbols[variable];
  const Type type = Widened(VariableType(c, variable));
  if (IsComposite(type)) c.Fail(Error::Unimplemented);
  if (c.tokens.NextToken() != Keyword::Equal) c.Fail(Error::Syntax);

  Expression value = Expresso(c);
  if (value.IsEmpty()) c.Fail(Error::TooFewArguments);
  if ((type == Type::String) != (value.type == Type::String)) c.FailAt(start, Error::TypeMismatch);
  if (value.operand && value.operand.index() == variable.index() && value.operand.IsSymbol()) {
    c.stack.Clear();
    return value.next;
  }
  if (IsComposite(value.type)) c.Fail(Error::TypeMismatch);

  Load(c, value);
  if (type == Type::String) {
    OwnTopString(c, "i3a");
    StoreString(c, symbol);
  } else {
    ConvertTop(c, type);
    const Value loaded = c.stack.ReleaseAccumulator();
    c.out.Store(PlaceOf(symbol, type), loaded.reg);
  }
  CheckStackEmpty(c);
  return value.next;
}

// label ":"
Token CompileLabelDefinition(Compilation& c, Token first) {
  if (c.tokens.position() != 1) c.Fail(Error::Syntax);
  if (first.type() != Type::GoAddr) c.Fail(Error::TypeMismatch);
  EmitUserLabel(c, first);
  return c.tokens.NextToken();
}

// function "(" arguments ")"  |  "@" address "(" arguments ")"
Token CompileCallStatement(Compilation& c, Token) {
  c.statementsBegun = true;
  c.tokens.StepBack();
  const Expression call = Eval(c);
  if (c.stack.depth() > 1) c.Fail(Error::Compiler);
  if (!c.stack.empty()) {
    const Value result = c.stack.ReleaseAccumulator();
    if (result.type == Type::String) {
      c.out.Code(Ins::Mov, Reg::Esi, result.reg, "i33");
      c.out.Call("%____free", "i34");
    } else if (IsFloating(result.type)) {
      // A result that nobody takes would stay on the x87 stack, which holds only eight.
      c.out.Code(Ins::Fstp, std::string_view("st0"));
    }
  }
  c.stack.Clear();
  return call.next;
}

}  // namespace kova
