// Integers reach the x87 stack through the frame's scratch words, and leave it the same way. A narrowing conversion
// tests the range and calls the run-time's overflow raiser, after which the value goes on as it is.

#include "compiler/expressions/convert.h"

#include <cstdint>

namespace kova {
namespace {

void RaiseUnless(Generator& g, Ins jumpIfFits, Tag tag) {
  const LocalLabel fits = g.out.NewLabel();
  g.out.Jump(jumpIfFits, fits, tag);
  g.out.Call("%_eeeOverflow", "i741");
  g.out.EmitLabel(fits);
}

// The value fits in [low, low + span] when value - low, taken unsigned, is at most span.
void CheckRange(Generator& g, Reg reg, int32_t low, int32_t span) {
  g.out.Code(Ins::Lea, Reg::Esi, At(reg, -low), "i740");
  g.out.Code(Ins::Cmp, Reg::Esi, span, "i740a");
  RaiseUnless(g, Ins::Jbe, "i740b");
}

void CheckNarrow(Generator& g, Reg reg, Type to, Type from) {
  // A source that is already narrower than the target needs no test.
  if (from == to || (IsNarrow(from) && AssignConv(to, from) == Assignment::AsItIs)) return;
  switch (to) {
    case Type::SByte:
      return CheckRange(g, reg, -128, 255);
    case Type::UByte:
      return CheckRange(g, reg, 0, 255);
    case Type::SShort:
      return CheckRange(g, reg, -32768, 65535);
    case Type::UShort:
      return CheckRange(g, reg, 0, 65535);
    default:
      return;
  }
}

void WordToWord(Generator& g, Reg reg, Type to, Type from) {
  if (IsNarrow(to)) {
    // An unsigned word above 2^31 would pass the signed range test.
    if (from == Type::ULong) {
      g.out.Code(Ins::Test, reg, reg, "i742");
      RaiseUnless(g, Ins::Jns, "i742a");
    }
    return CheckNarrow(g, reg, to, from);
  }
  const bool signedToUnsigned =
      to == Type::ULong && (from == Type::SLong || from == Type::SByte || from == Type::SShort);
  const bool unsignedToSigned = to == Type::SLong && from == Type::ULong;
  if (signedToUnsigned || unsignedToSigned) {
    g.out.Code(Ins::Test, reg, reg, "i743");
    RaiseUnless(g, Ins::Jns, "i743a");
  }
}

void WordToGiant(Generator& g, Reg reg, Type from) {
  const Reg high = HighHalf(reg);
  if (from == Type::ULong || IsAddress(from) || from == Type::UByte || from == Type::UShort) {
    g.out.Code(Ins::Xor, high, high, "i744");
    return;
  }
  g.out.Code(Ins::Mov, high, reg, "i745");
  g.out.Code(Ins::Sar, high, 31, "i745a");
}

// KLONG and the address types take only the values that SLONG takes: a GIANT is never a bit pattern to them.
void GiantToWord(Generator& g, Reg reg, Type to) {
  const Reg high = HighHalf(reg);
  if (to == Type::ULong) {
    g.out.Code(Ins::Test, high, high, "i746");
    RaiseUnless(g, Ins::Jz, "i746a");
    return;
  }
  // The upper half must be the sign of the lower one.
  g.out.Code(Ins::Mov, Reg::Esi, reg, "i747");
  g.out.Code(Ins::Sar, Reg::Esi, 31, "i747a");
  g.out.Code(Ins::Cmp, Reg::Esi, high, "i747b");
  RaiseUnless(g, Ins::Je, "i747c");
  if (IsNarrow(to)) CheckNarrow(g, reg, to, Type::SLong);
}

void WordToFloat(Generator& g, Reg reg, Type from) {
  const Memory scratch = FrameScratch(Type::KLong);
  g.out.Code(Ins::Mov, scratch, reg, "i750");
  if (from == Type::ULong || IsAddress(from)) {
    g.out.Code(Ins::Mov, scratch.Plus(4), 0, "i750a");
    return g.out.Code(Ins::Fild, FrameScratch(Type::Giant), "i750b");
  }
  g.out.Code(Ins::Fild, scratch, "i751");
}

void GiantToFloat(Generator& g, Reg reg) {
  g.out.Store(FrameScratch(Type::Giant), reg, "i752");
  g.out.Code(Ins::Fild, FrameScratch(Type::Giant), "i752a");
}

// For a value beyond the GIANT range, or a NaN, the x87 stores its integer indefinite, which is also the rounding of
// -2^63 itself. So the value is rounded from a copy, and only when that pattern comes out is the value compared with
// it, through the status word's condition bits: C3 alone set means equal, anything else an overflow.
void FloatToGiant(Generator& g, Reg reg) {
  const Memory scratch = FrameScratch(Type::Giant);
  const std::string_view top = "st0";
  g.out.Code(Ins::Fld, top, "i757");
  g.out.Code(Ins::Fistp, scratch, "i757a");
  g.out.Load(reg, scratch, "i757b");
  const LocalLabel exact = g.out.NewLabel();
  const LocalLabel done = g.out.NewLabel();
  g.out.Code(Ins::Cmp, HighHalf(reg), INT32_MIN, "i757c");
  g.out.Jump(Ins::Jne, exact, "i757d");
  g.out.Code(Ins::Test, reg, reg, "i757e");
  g.out.Jump(Ins::Jnz, exact, "i757f");
  g.out.Code(Ins::Fild, scratch, "i758");
  g.out.Code(Ins::Fcompp, "i758a");
  g.out.Code(Ins::Fstsw, FrameScratch(Type::UShort), "i758b");
  g.out.Load(Reg::Esi, FrameScratch(Type::UShort), "i758c");
  g.out.Code(Ins::And, Reg::Esi, 0x4500, "i758d");
  g.out.Code(Ins::Cmp, Reg::Esi, 0x4000, "i758e");
  RaiseUnless(g, Ins::Je, "i758f");
  g.out.Jump(Ins::Jmp, done, "i758g");
  g.out.EmitLabel(exact);
  g.out.Code(Ins::Fstp, top, "i759");
  g.out.EmitLabel(done);
}

// Every other integer target takes the value rounded to 64 bits and checks its upper half, so that a value out of
// range raises instead of landing as a wrong number.
void FloatToInteger(Generator& g, Reg reg, Type to) {
  if (to == Type::Giant) return FloatToGiant(g, reg);
  const Memory low = FrameScratch(Type::KLong);
  const Memory high = low.Plus(4);
  g.out.Code(Ins::Fistp, FrameScratch(Type::Giant), "i753");
  g.out.Load(reg, low, "i754");
  if (to == Type::ULong) {
    g.out.Code(Ins::Cmp, high, 0, "i755");
    return RaiseUnless(g, Ins::Je, "i755a");
  }
  g.out.Code(Ins::Mov, Reg::Esi, reg, "i756");
  g.out.Code(Ins::Sar, Reg::Esi, 31, "i756a");
  g.out.Code(Ins::Cmp, Reg::Esi, high, "i756b");
  RaiseUnless(g, Ins::Je, "i756c");
  CheckNarrow(g, reg, to, Type::SLong);
}

bool IsWordLike(Type type) { return IsNarrow(type) || IsWord(type); }

}  // namespace

void Conv(Generator& g, Reg reg, Type to, Type from) {
  if (to == Type::None || to == from) return;
  if (to == Type::String || from == Type::String || IsComposite(to) || IsComposite(from)) {
    if (to != from) g.Fail(Error::TypeMismatch);
    return;
  }
  if (IsWordLike(to) && IsWordLike(from)) return WordToWord(g, reg, to, from);
  if (to == Type::Giant && IsWordLike(from)) return WordToGiant(g, reg, from);
  if (IsWordLike(to) && from == Type::Giant) return GiantToWord(g, reg, to);
  if (IsFloating(to) && IsWordLike(from)) return WordToFloat(g, reg, from);
  if (IsFloating(to) && from == Type::Giant) return GiantToFloat(g, reg);
  if (IsFloating(from) && (IsWordLike(to) || to == Type::Giant)) return FloatToInteger(g, reg, to);
  if (IsFloating(to) && IsFloating(from)) return;
  g.Fail(Error::TypeMismatch);
}

bool NeedsConversion(Type to, Type from) {
  if (to == from) return false;
  if (IsNarrow(to) && from == Type::KLong) return true;
  return AssignConv(to, from) != Assignment::AsItIs;
}

Reg ConvertTop(ExpressionContext& c, Type to) {
  Value& top = c.stack.Top();
  const Type from = top.type;
  if (to == Type::None || Widened(to) == from) {
    if (IsNarrow(to)) Conv(c, top.reg, to, from);
    return top.reg;
  }
  if (IsFloating(to) && !IsFloating(from)) {
    c.stack.MakeRoomOnX87();
    Value& value = c.stack.Top();
    Conv(c, value.reg, to, from);
    return c.stack.RetypeTop(to);
  }
  if (!IsFloating(to) && IsFloating(from)) {
    const Reg reg = c.stack.RetypeTop(to);
    Conv(c, reg, to, from);
    return reg;
  }
  Conv(c, top.reg, to, from);
  return c.stack.RetypeTop(to);
}

}  // namespace kova
