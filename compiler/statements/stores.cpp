// Statements that store a value: into a variable, an array element, a component or an address; the definition of a
// label; and a call whose result is not wanted.

#include "compiler/emit/storage.h"
#include "compiler/expressions/arrays.h"
#include "compiler/expressions/at_operand.h"
#include "compiler/expressions/composites.h"
#include "compiler/expressions/convert.h"
#include "compiler/expressions/expression.h"
#include "compiler/expressions/move.h"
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

// Reads on to the "=" of a store whose target is more than a name. Gives the position of the "=".
int FindAssignment(Compilation& c) {
  for (int depth = 0;;) {
    const Token token = c.tokens.NextToken();
    if (token.IsEndOfLine()) c.Fail(Error::ExpectAssignment);
    if (token.IsAnyOf(Keyword::OpenParen, Keyword::OpenBracket, Keyword::OpenBrace)) ++depth;
    if (token.IsAnyOf(Keyword::CloseParen, Keyword::CloseBracket, Keyword::CloseBrace)) --depth;
    if (depth == 0 && token == Keyword::Equal) return c.tokens.position();
  }
}

// Evaluates the value after the "=" at `equal`, and leaves it loaded on the stack. Gives the token after it.
Token LoadStoredValue(Compilation& c, int equal, Type& type) {
  c.tokens.Seek(equal);
  Expression value = Expresso(c);
  if (value.IsEmpty()) c.Fail(Error::TooFewArguments);
  Load(c, value);
  type = value.type;
  return value.next;
}

// Brings the value on top of the stack to the type of the place that it is stored into, which a narrow place checks.
void ConvertForPlace(Compilation& c, Type place, Type value) {
  if (NeedsConversion(place, value)) ConvertTop(c, place);
}

// (variable | element) {component} "=" expression, where the variable or the element is a composite.
Token CompileCompositeAssignment(Compilation& c, Token target, int start) {
  Type type;
  const Token next = LoadStoredValue(c, FindAssignment(c), type);
  const int end = c.tokens.position();
  c.tokens.Seek(start);
  if (target.kind() == TokenKind::Array && c.tokens.PeekToken() == Keyword::OpenBracket &&
      c.tokens.PeekToken(2) == Keyword::CloseBracket) {
    c.Fail(Error::Syntax);
  }
  const Reference component = Composite(c, target);
  if (component.isNode) c.Fail(Error::NodeDataMismatch);
  if (component.isWholeArray) c.Fail(Error::KindMismatch);
  if (c.tokens.PeekToken() != Keyword::Equal) c.Fail(Error::Syntax);
  if (!IsComposite(component.type) && !IsComposite(type) && component.type != Type::String && type != Type::String) {
    // The value is converted while it is the top of the stack, so that its conversion takes a register that does
    // not hold the member's address.
    if (AssignConv(component.type, type) == Assignment::Refused) c.Fail(Error::TypeMismatch);
    c.stack.SwapTop();
    ConvertForPlace(c, component.type, type);
    c.stack.SwapTop();
  }
  const ExpressionStack::Pair pair = c.stack.Topax2();
  const Reg address = pair.top.reg;
  const Reg value = pair.second.reg;
  const Memory place = At(address, component.offset, component.type);

  if (IsComposite(component.type) || IsComposite(type)) {
    if (component.type != type) c.Fail(Error::TypeMismatch);
    c.out.Code(Ins::Lea, Reg::Edi, place, "i14b");
    if (value != Reg::Esi) c.out.Code(Ins::Mov, Reg::Esi, value, "i7");
    AssignComposite(c, Reg::Edi, type, Reg::Esi, type);
  } else if (component.type == Type::String) {
    // A STRING member is a field of fixed length, which the run-time fills and pads.
    if (type != Type::String) c.Fail(Error::TypeMismatch);
    c.out.Code(Ins::Lea, Reg::Edi, place, "i9b");
    c.out.Code(Ins::Mov, Reg::Esi, value, "i10");
    c.out.Code(Ins::Mov, Reg::Ecx, component.size, "i11");
    c.out.Call(pair.second.owner == Owner::Temporary ? "%_assignCompositeStringlet.s" : "%_assignCompositeStringlet.v",
               "i12");
  } else {
    if (type == Type::String) c.Fail(Error::TypeMismatch);
    c.out.Store(place, value, IsFloating(component.type) ? "i13a" : "i13b");
  }
  c.stack.Clear();
  c.tokens.Seek(end);
  return next;
}

// variable "{" index "}" "=" expression: one byte of a string.
Token CompileByteAssignment(Compilation& c, Token variable, int start) {
  // After a number the braces are a bit field, and the store would go to the address that the number makes.
  if (VariableType(c, variable) != Type::String) c.FailAt(start, Error::TypeMismatch);
  c.tokens.Seek(start);
  Type type;
  const Token next = LoadStoredValue(c, FindAssignment(c), type);
  const int end = c.tokens.position();
  if (type > Type::KLong) c.Fail(Error::TypeMismatch);
  c.tokens.Seek(start);
  ExpressStringByte(c, variable, Access::Address);
  if (c.tokens.PeekToken() != Keyword::Equal) c.Fail(Error::Compiler);
  const ExpressionStack::Pair pair = c.stack.Topax2();
  const Reg address = pair.top.reg;
  if (address != Reg::Eax && address != Reg::Ebx) c.Fail(Error::Compiler);
  c.out.Store(At(address, 0, Type::UByte), pair.second.reg, address == Reg::Eax ? "i25" : "i29");
  c.stack.Clear();
  c.tokens.Seek(end);
  return next;
}

}  // namespace

// "&&" composite "=" address
Token CompileAddressAssignment(Compilation& c, Token) {
  c.statementsBegun = true;
  const Token target = c.tokens.NextToken();
  if (target.kind() != TokenKind::Variable) c.Fail(Error::Syntax);
  if (!c.symbols[target].IsAllocated()) AllocateStorage(c, target);
  const Symbol& symbol = c.symbols[target];
  if (!IsComposite(VariableType(c, symbol.token))) c.Fail(Error::Syntax);
  c.tokens.Expect(Keyword::Equal);
  Expression value = Expresso(c);
  if (value.IsEmpty()) c.Fail(Error::TooFewArguments);
  if (!IsWord(value.type)) c.Fail(Error::TypeMismatch);
  Load(c, value);
  const Value address = c.stack.ReleaseAccumulator();
  c.out.Store(PlaceOf(symbol, Type::KLong), address.reg);
  CheckStackEmpty(c);
  return value.next;
}

// array "[" subscripts "]" "=" expression
Token CompileArrayAssignment(Compilation& c, Token first) {
  c.statementsBegun = true;
  const int start = c.tokens.position();
  if (!c.symbols[first].IsAllocated()) AllocateStorage(c, first);
  const Token array = c.symbols[first].token;
  const Type element = VariableType(c, array);
  if (IsComposite(element)) return CompileCompositeAssignment(c, array, start);
  Type type;
  const Token next = LoadStoredValue(c, FindAssignment(c), type);
  const int end = c.tokens.position();
  if ((element == Type::String) != (type == Type::String)) c.FailAt(start, Error::TypeMismatch);
  if (IsComposite(type)) c.Fail(Error::TypeMismatch);
  if (type == Type::String) OwnTopString(c, "i21");
  ConvertForPlace(c, element, type);

  c.tokens.Seek(start);
  // A subscript list that ends in a comma names a row, an array of its own, which takes no value.
  if (ExpressArray(c, array, element == Type::String ? Access::Handle : Access::Address).isNode) {
    c.Fail(Error::NodeDataMismatch);
  }
  if (c.tokens.PeekToken() != Keyword::Equal) c.Fail(Error::Compiler);
  const ExpressionStack::Pair pair = c.stack.Topax2();
  const Reg address = pair.top.reg;
  const Reg value = pair.second.reg;
  if (address != Reg::Eax && address != Reg::Ebx) c.Fail(Error::Compiler);
  const bool inEax = address == Reg::Eax;
  if (element == Type::String) {
    c.out.Code(Ins::Mov, Reg::Esi, At(address), inEax ? "i22" : "i26");
    c.out.Code(Ins::Mov, At(address), value, inEax ? "i23" : "i27");
    c.out.Call("%____free", inEax ? "i24" : "i28");
  } else {
    c.out.Store(At(address, 0, element), value, inEax ? "i25" : "i29");
  }
  c.stack.Clear();
  c.tokens.Seek(end);
  return next;
}

// SBYTEAT .. LONGDOUBLEAT "(" address ["," offset] ")" "=" expression
Token CompileAtStore(Compilation& c, Token first) {
  c.statementsBegun = true;
  const int start = c.tokens.position();
  const Type stored = first.type();
  Type type;
  const Token next = LoadStoredValue(c, FindAssignment(c), type);
  const int end = c.tokens.position();
  if (type >= Type::String) c.Fail(Error::TypeMismatch);
  // The value takes the store's type, so that a DOUBLE store of an integer finds a number on the x87 stack. A store
  // through an address writes the low bytes of a 32-bit value into a narrow place, unchecked, as a poke does.
  if (stored != type && (stored >= Type::Giant || type >= Type::Giant)) ConvertTop(c, Widened(stored));
  c.tokens.Seek(start);
  const AtStore store = ParseAtOperandForStore(c, stored);
  c.out.Store(store.place, store.value, "i32");
  c.stack.Clear();
  c.tokens.Seek(end);
  return next;
}

// variable "=" expression
Token CompileAssignment(Compilation& c, Token first) {
  c.statementsBegun = true;
  const int start = c.tokens.position();
  if (!c.symbols[first].IsAllocated()) AllocateStorage(c, first);
  const Token variable = c.symbols[first].token;
  const Symbol& symbol = c.symbols[variable];
  const Type type = Widened(VariableType(c, variable));
  if (IsComposite(type)) return CompileCompositeAssignment(c, variable, start);
  const Token equal = c.tokens.NextToken();
  if (equal == Keyword::OpenBrace) return CompileByteAssignment(c, variable, start);
  if (equal != Keyword::Equal) c.Fail(Error::Syntax);

  // A join that begins with the variable itself may take its string over (see Expresso).
  if (type == Type::String) c.statement.appendTarget = variable;
  Expression value = Expresso(c);
  c.statement.appendTarget = {};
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
    ConvertForPlace(c, VariableType(c, variable), value.type);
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
