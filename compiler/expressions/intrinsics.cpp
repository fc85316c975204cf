// The run-time's block routines take their arguments in 64 bytes at the caller's [esp], which the caller reserves
// and removes; a ".s" string argument is the routine's to free.

#include "compiler/expressions/intrinsics.h"

#include "compiler/expressions/convert.h"
#include "compiler/expressions/move.h"

namespace kova {
namespace {

constexpr int kArgumentBlock = 64;

// Reads "(" argument {"," argument} ")" onto the expression stack, at most `most` of them, and gives their types.
std::vector<Type> Arguments(ExpressionContext& c, int most) {
  std::vector<Type> types;
  c.tokens.Expect(Keyword::OpenParen);
  if (c.tokens.Accept(Keyword::CloseParen)) return types;
  for (;;) {
    Expression e = Expresso(c);
    if (e.IsEmpty()) c.Fail(Error::Syntax);
    Load(c, e);
    types.push_back(e.type);
    if (std::ssize(types) > most) c.Fail(Error::TooManyArguments);
    if (e.next == Keyword::CloseParen) return types;
    if (e.next != Keyword::Comma) c.Fail(Error::Syntax);
  }
}

std::string_view RoutineTypeName(Type type) { return TypeLowName(Widened(type)); }

// Stores the top `count` values of the stack into the argument block, the last one highest, and calls the routine.
void CallBlockRoutine(ExpressionContext& c, std::string_view routine, const std::vector<Type>& slotTypes) {
  c.stack.FlushAccumulators();
  int offset = 0;
  std::vector<int> offsets;
  for (Type type : slotTypes) {
    offsets.push_back(offset);
    offset += SlotSize(type);
  }
  c.out.Code(Ins::Sub, Reg::Esp, kArgumentBlock, "i880b");
  for (int i = std::ssize(slotTypes) - 1; i >= 0; --i) {
    const Value value = c.stack.ReleaseAccumulator();
    const Memory slot = At(Reg::Esp, offsets[i], slotTypes[i]);
    if (IsFloating(slotTypes[i])) {
      c.out.Code(Ins::Fstp, slot, "i883");
    } else {
      c.out.Store(slot.As(slotTypes[i] == Type::Giant ? Type::Giant : Type::KLong), value.reg, "i887");
    }
  }
  c.out.Call(routine, "i888");
  c.out.Code(Ins::Add, Reg::Esp, kArgumentBlock, "i889");
}

void PushResult(ExpressionContext& c, Type type) { c.stack.Push({Reg::Eax, Widened(type), Owner::Temporary}); }

// LEN (string): the count of the object's header, and 0 for the null string.
void Length(ExpressionContext& c) {
  const std::vector<Type> types = Arguments(c, 1);
  if (types.size() != 1) c.Fail(Error::TooFewArguments);
  if (types[0] != Type::String) c.Fail(Error::TypeMismatch);
  const Value value = c.stack.ReleaseAccumulator();
  const bool frees = value.owner == Owner::Temporary;
  if (frees) c.out.Code(Ins::Mov, Reg::Esi, value.reg, "i890a");
  const LocalLabel empty = c.out.NewLabel();
  c.out.Code(Ins::Test, value.reg, value.reg, "i890b");
  c.out.Jump(Ins::Jz, empty, "i890c");
  c.out.Code(Ins::Mov, value.reg, At(value.reg, -8), "i890d");
  c.out.EmitLabel(empty);
  if (frees) c.out.Call("%____free", "i890e");
  c.stack.Push({value.reg, Type::KLong});
}

// STR$ and STRING$ of a number.
void NumberText(ExpressionContext& c, std::string_view prefix) {
  const std::vector<Type> types = Arguments(c, 1);
  if (types.size() != 1) c.Fail(Error::TooFewArguments);
  if (types[0] == Type::String || IsComposite(types[0])) c.Fail(Error::TypeMismatch);
  CallBlockRoutine(c, Text(prefix, RoutineTypeName(types[0])), types);
  PushResult(c, Type::String);
}

// CHR$ (code [, count])
void Character(ExpressionContext& c) {
  std::vector<Type> types = Arguments(c, 2);
  if (types.empty()) c.Fail(Error::TooFewArguments);
  for (int i = std::ssize(types) - 1; i >= 0; --i) {
    if (types[i] == Type::String) c.Fail(Error::TypeMismatch);
  }
  // Both become KLONG words; the count defaults to 1.
  if (types.size() == 2) ConvertTop(c, Type::KLong);
  if (types.size() == 1) {
    ConvertTop(c, Type::KLong);
    const Reg reg = c.stack.AllocAccumulator(Type::KLong);
    c.out.Code(Ins::Mov, reg, 1, "i891");
  } else {
    c.stack.SwapTop();
    ConvertTop(c, Type::KLong);
    c.stack.SwapTop();
  }
  CallBlockRoutine(c, "%_chr.d", {Type::KLong, Type::KLong});
  PushResult(c, Type::String);
}

// A type name used as a function: the argument converted to that type.
void TypeConversion(ExpressionContext& c, Type type) {
  const std::vector<Type> types = Arguments(c, 1);
  if (types.size() != 1) c.Fail(Error::TooFewArguments);
  if (types[0] == Type::String || type == Type::String) {
    if (types[0] != type) c.Fail(Error::Unimplemented);
    return;
  }
  ConvertTop(c, type);
}

}  // namespace

Expression ExpressIntrinsic(ExpressionContext& c, Token intrinsic) {
  const Keyword keyword = intrinsic.keyword();
  if (intrinsic.kind() == TokenKind::TypeKeyword) {
    const Type type = intrinsic.type();
    if (!(IsNarrow(type) || IsWord(type) || type == Type::Giant || IsFloating(type) || type == Type::String)) {
      c.Fail(Error::Unimplemented);
    }
    TypeConversion(c, type);
  } else {
    switch (keyword) {
      case Keyword::Len:
        Length(c);
        break;
      case Keyword::Str:
        NumberText(c, "%_str.d.");
        break;
      case Keyword::StringText:
        NumberText(c, "%_string.d.");
        break;
      case Keyword::Chr:
        Character(c);
        break;
      default:
        c.Fail(Error::Unimplemented);
    }
  }
  return {.type = c.stack.Top().type};
}

}  // namespace kova
