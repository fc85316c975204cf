// GOTO, GOSUB, STOP, INC and DEC, and the intrinsics that may stand as statements.

#include "compiler/emit/storage.h"
#include "compiler/expressions/arrays.h"
#include "compiler/expressions/composites.h"
#include "compiler/expressions/expression.h"
#include "compiler/expressions/move.h"
#include "compiler/statements/statement.h"

namespace kova {
namespace {

// GOTO and GOSUB differ only in their instruction, the labels they may reach and the error for a wrong one.
struct JumpKind {
  Ins ins;
  Type target;
  Error wrongTarget;
};

// A label gives a direct jump, while a variable or array needs "@" in front and is evaluated into
// a register. "@" before a label is refused.
Token CompileJump(Compilation& c, const JumpKind& kind) {
  c.statementsBegun = true;
  Token token = c.tokens.NextToken();
  const bool computed = token == Keyword::At;
  if (computed) token = c.tokens.NextToken();
  if (token.kind() == TokenKind::Label) {
    if (computed) c.Fail(Error::TypeMismatch);
    // The type is checked in both forms, so GOTO cannot reach a SubAddr label, nor GOSUB a GoAddr
    // one.
    if (token.type() != kind.target) c.Fail(kind.wrongTarget);
    c.out.Code(kind.ins, std::string_view(c.labels[token].labelName), "i163");
    return c.tokens.NextToken();
  }
  if (!token.IsAnyOf(TokenKind::Variable, TokenKind::Array) || !computed) c.Fail(Error::TypeMismatch);
  // Only the name is put back, not the "@" before it, so Eval yields the address that the variable
  // holds.
  c.tokens.StepBack();
  const Expression address = Eval(c);
  if (address.type != kind.target) c.Fail(kind.wrongTarget);
  const Value value = c.stack.ReleaseAccumulator();
  if (value.reg == Reg::None) c.Fail(Error::Syntax);
  // An address of 0 goes nowhere.
  const LocalLabel past = c.out.NewLabel();
  c.out.Code(Ins::Test, value.reg, value.reg, "i164");
  c.out.Jump(Ins::Jz, past, "i165");
  // After a GOSUB the called code returns to the next instruction, which is where the zero test
  // jumps to as well.
  c.out.Code(kind.ins, value.reg, "i166");
  c.out.EmitLabel(past);
  c.stack.Clear();
  // Eval has already read the token after the expression, so fetching another here would skip one.
  return address.next;
}

// The place may rest on a register that holds a computed address, so that register must stay
// intact until the step has been written.
struct Target {
  Memory place;
  Type type;
  bool isScalar;
};

// The operand of INC or DEC: a scalar variable, an array element or a component, as a place in memory.
Target IncDecTarget(Compilation& c) {
  const Token operand = c.tokens.NextToken();
  if (!operand.IsAnyOf(TokenKind::Variable, TokenKind::Array)) c.Fail(Error::Syntax, "eeeS25");
  if (!c.symbols[operand].IsAllocated()) AllocateStorage(c, operand);
  const Symbol& symbol = c.symbols[operand];
  // With explicitTypes set, a name typed by neither its symbol nor its token is refused before
  // TokenType is asked for a type.
  if (c.explicitTypes && symbol.type == Type::None && symbol.token.type() == Type::None) {
    c.Fail(Error::NotExplicitlyDefined);
  }
  const Type declared = symbol.type != Type::None ? symbol.type : c.TokenType(operand);
  if (declared == Type::String) c.Fail(Error::TypeMismatch);

  if (IsComposite(declared)) {
    const Reference component = Composite(c, symbol.token);
    // A row of an array is no number to step.
    if (component.isNode) c.Fail(Error::NodeDataMismatch);
    if (component.isWholeArray) c.Fail(Error::KindMismatch);
    const Value base = c.stack.ReleaseAccumulator();
    // The range test relies on the order of Type. Address types are tested apart from it.
    if (component.type < Type::SByte || component.type > Type::LongDouble || IsAddress(component.type)) {
      c.Fail(Error::TypeMismatch);
    }
    return {At(base.reg, component.offset, component.type), component.type, false};
  }
  if (operand.kind() == TokenKind::Array) {
    if (c.tokens.PeekToken() != Keyword::OpenBracket) c.Fail(Error::Compiler);
    // The second token ahead is the one after "[", so this catches a[], which names a whole array
    // and not one element.
    if (c.tokens.PeekToken(2) == Keyword::CloseBracket) c.Fail(Error::Syntax, "eeeS26");
    // The element's address is wanted, not its value, because the result is written back to the
    // same place.
    const Element element = ExpressArray(c, symbol.token, Access::Address);
    if (element.isNode) c.Fail(Error::NodeDataMismatch);
    const Value address = c.stack.ReleaseAccumulator();
    if (address.reg == Reg::None) c.Fail(Error::Compiler);
    return {At(address.reg, 0, element.type), element.type, false};
  }
  if (declared < Type::SByte) c.Fail(Error::Compiler);
  // A scalar is stepped at its widened type, whereas elements and components keep their own width.
  const Type type = Widened(declared);
  return {PlaceOf(symbol, type), type, true};
}

// The step is made directly in memory. Signed types are followed by INTO, which traps on overflow:
// an SLong of 2147483647 traps on INC. Unsigned types wrap silently, so a ULong of 4294967295
// becomes 0.
void StepInteger(Compilation& c, Ins step, const Target& target) {
  // This is also true for an element or component addressed through a register. It only selects
  // the tag.
  const bool inFrame = target.place.base != Reg::None;
  switch (target.type) {
    case Type::SByte:
    case Type::SShort:
    case Type::SLong:
      c.out.Code(step, target.place, step == Ins::Inc ? "i74" : "i76");
      c.out.Code(Ins::Into, step == Ins::Inc ? "i75" : "i77");
      return;
    case Type::UByte:
    case Type::UShort:
    case Type::ULong:
      c.out.Code(step, target.place, inFrame ? "i78" : "i81");
      return;
    default:
      c.out.Code(step, target.place, inFrame ? "i84" : "i85");
      return;
  }
}

void StepGiant(Compilation& c, Ins step, const Target& target) {
  // Loading the value into eax would destroy an address held there before the store, so the pair
  // based on ebx is used in that case.
  const Reg pair = target.place.base == Reg::Eax || target.place.index == Reg::Eax ? Reg::Ebx : Reg::Eax;
  c.out.Load(pair, target.place, "i85a");
  const bool up = step == Ins::Inc;
  c.out.Code(up ? Ins::Add : Ins::Sub, pair, 1, up ? "i86" : "i89");
  // The carry links the halves: from 0xFFFFFFFF, the low half becomes 0 and the high half 1. ADD
  // is needed for the low half because the INC instruction leaves the carry flag unchanged.
  c.out.Code(up ? Ins::Adc : Ins::Sbb, HighHalf(pair), 0, up ? "i87" : "i90");
  // The flags are those of the high half, hence of the whole 64-bit result. The trap comes before
  // the store, unlike in StepInteger, where memory has already changed.
  c.out.Code(Ins::Into, up ? "i88" : "i91");
  c.out.Store(target.place, pair, "i102");
}

void StepFloat(Compilation& c, Ins step, const Target& target) {
  const bool single = target.type == Type::Single;
  c.out.Code(Ins::Fld, target.place, single ? "i92" : "i97");
  // The 1 is loaded after the variable, so that the subtraction gives the variable minus 1 and not
  // the reverse.
  c.out.Code(Ins::Fld1, single ? "i94" : "i99");
  const bool up = step == Ins::Inc;
  c.out.Code(up ? Ins::Fadd : Ins::Fsub, single ? (up ? "i95" : "i96") : (up ? "i100" : "i101"));
  c.out.Code(Ins::Fstp, target.place, Tag::Verbatim("\t;;; 101a"));
}

}  // namespace

// GOTO (label | "@" address)
Token CompileGoto(Compilation& c, Token) { return CompileJump(c, {Ins::Jmp, Type::GoAddr, Error::BadGotoType}); }

// GOSUB (label | "@" address)
Token CompileGosub(Compilation& c, Token) { return CompileJump(c, {Ins::Call, Type::SubAddr, Error::BadGosubType}); }

// STOP
Token CompileStop(Compilation& c, Token) {
  c.statementsBegun = true;
  // Interrupt 3 is the x86 breakpoint, so a debugger takes control here and can resume at the next
  // statement.
  c.out.Code(Ins::Int, 3, "i261");
  return c.tokens.NextToken();
}

// (INC | DEC) (variable | element | component)
Token CompileIncDec(Compilation& c, Token first) {
  c.statementsBegun = true;
  const Ins step = first == Keyword::Inc ? Ins::Inc : Ins::Dec;
  const Target target = IncDecTarget(c);
  // Components of an address type have already been refused in IncDecTarget; this catches scalars
  // and elements.
  if (IsAddress(target.type)) c.Fail(Error::TypeMismatch);
  if (IsFloating(target.type)) {
    StepFloat(c, step, target);
  } else if (target.type == Type::Giant) {
    StepGiant(c, step, target);
  } else {
    StepInteger(c, step, target);
  }
  c.stack.Clear();
  return c.tokens.NextToken();
}

// CLOSE, QUIT, SEEK, SHELL or INLINE$ as a statement: its result is dropped.
Token CompileIntrinsicStatement(Compilation& c, Token first) {
  c.statementsBegun = true;
  // Eval must see the intrinsic's own keyword, which has already been read as the start of the
  // statement.
  c.tokens.StepBack();
  const Expression call = Eval(c);
  if (!c.stack.empty()) {
    const Value result = c.stack.ReleaseAccumulator();
    // Only a string marked as temporary is freed, since nothing else will refer to it once the
    // result is dropped. The free routine takes the pointer in esi.
    if (first == Keyword::InLine && result.type == Type::String && result.owner == Owner::Temporary) {
      c.out.Code(Ins::Mov, Reg::Esi, result.reg);
      c.out.Call("%____free");
    } else if (IsFloating(result.type)) {
      // A floating result lies on the x87 stack, which has just eight registers. Without this pop,
      // each such statement would leave one more occupied.
      c.out.Code(Ins::Fstp, std::string_view("st0"));
    }
  }
  c.stack.Clear();
  return call.next;
}

}  // namespace kova
