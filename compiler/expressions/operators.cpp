// In the register form the caller has popped both operands, so eax, ebx, ecx and edx are all ours; the left one is
// brought into eax (eax:edx) and the right one into ebx (ebx:ecx) before anything else. In the immediate form the
// other accumulator may hold a live value, so only instructions that touch nothing but the left register are used.

#include "compiler/expressions/operators.h"

#include "compiler/emit/storage.h"
#include "compiler/expressions/move.h"

namespace kova {
namespace {

// Groups the operators that share one way of generating code. A family that a type's generator
// does not handle ends there as Error::TypeMismatch.
enum class Family { Other, Comparison, Logical, Bitwise, Add, Sub, Mul, Div, IntDiv, Mod, Power, Shift };

struct OperatorInfo {
  Keyword keyword;
  Family family;
  Condition condition = Condition::None;  // of a comparison, as if signed
  Ins ins = Ins::Add;                     // of a bitwise or logical operator, or a shift
};

// Several spellings lead to the same code, as NotLess and GreaterOrEqual do. Logical and bitwise
// operators share their instructions and differ in what happens before: 1 and 2 give -1 as logical
// operands, each having become -1 first, but 0 as bitwise ones. Sar keeps the sign where Shr
// brings in zeros, so the 32-bit -8 shifted by 1 gives -4 or 2147483644.
constexpr OperatorInfo kOperators[] = {
    {Keyword::Equal, Family::Comparison, Condition::Equal},
    {Keyword::DoubleEqual, Family::Comparison, Condition::Equal},
    {Keyword::NotUnequal, Family::Comparison, Condition::Equal},
    {Keyword::Unequal, Family::Comparison, Condition::NotEqual},
    {Keyword::NotEqual, Family::Comparison, Condition::NotEqual},
    {Keyword::Less, Family::Comparison, Condition::Less},
    {Keyword::NotGreaterOrEqual, Family::Comparison, Condition::Less},
    {Keyword::LessOrEqual, Family::Comparison, Condition::LessOrEqual},
    {Keyword::NotGreater, Family::Comparison, Condition::LessOrEqual},
    {Keyword::Greater, Family::Comparison, Condition::Greater},
    {Keyword::NotLessOrEqual, Family::Comparison, Condition::Greater},
    {Keyword::GreaterOrEqual, Family::Comparison, Condition::GreaterOrEqual},
    {Keyword::NotLess, Family::Comparison, Condition::GreaterOrEqual},
    {Keyword::LogicalAnd, Family::Logical, Condition::None, Ins::And},
    {Keyword::LogicalOr, Family::Logical, Condition::None, Ins::Or},
    {Keyword::LogicalXor, Family::Logical, Condition::None, Ins::Xor},
    {Keyword::And, Family::Bitwise, Condition::None, Ins::And},
    {Keyword::Ampersand, Family::Bitwise, Condition::None, Ins::And},
    {Keyword::Or, Family::Bitwise, Condition::None, Ins::Or},
    {Keyword::Bar, Family::Bitwise, Condition::None, Ins::Or},
    {Keyword::Xor, Family::Bitwise, Condition::None, Ins::Xor},
    {Keyword::Caret, Family::Bitwise, Condition::None, Ins::Xor},
    {Keyword::Plus, Family::Add},
    {Keyword::Minus, Family::Sub},
    {Keyword::Star, Family::Mul},
    {Keyword::Slash, Family::Div},
    {Keyword::Backslash, Family::IntDiv},
    {Keyword::Mod, Family::Mod},
    {Keyword::Power, Family::Power},
    {Keyword::ShiftRight, Family::Shift, Condition::None, Ins::Shr},
    {Keyword::ShiftLeft, Family::Shift, Condition::None, Ins::Shl},
    {Keyword::ShiftDown, Family::Shift, Condition::None, Ins::Sar},
    {Keyword::ShiftUp, Family::Shift, Condition::None, Ins::Sal},
};

// A keyword that is not in the table, such as a unary one, is reported as Error::Compiler, so
// callers must pass binary operators only.
const OperatorInfo& InfoOf(const Generator& g, Keyword keyword) {
  for (const OperatorInfo& info : kOperators) {
    if (info.keyword == keyword) return info;
  }
  g.Fail(Error::Compiler, "opdispatch");
}

// Signed jumps read the sign and overflow flags, unsigned ones the carry flag. ULONG values, the
// low halves of GIANTs, x87 results and string comparisons need the second kind. Equality rests on
// the zero flag either way and passes through.
Condition AsUnsigned(Condition condition) {
  switch (condition) {
    case Condition::Greater:
      return Condition::Above;
    case Condition::LessOrEqual:
      return Condition::BelowOrEqual;
    case Condition::Less:
      return Condition::Below;
    case Condition::GreaterOrEqual:
      return Condition::AboveOrEqual;
    default:
      return condition;
  }
}

// The condition with its operands the other way round.
Condition Mirrored(Condition condition) {
  // Swapping sides is not negating: a <= b becomes b >= a, so LessOrEqual turns into
  // GreaterOrEqual and not into Greater. Equal and NotEqual are symmetric and stay.
  switch (condition) {
    case Condition::Above:
      return Condition::Below;
    case Condition::Below:
      return Condition::Above;
    case Condition::AboveOrEqual:
      return Condition::BelowOrEqual;
    case Condition::BelowOrEqual:
      return Condition::AboveOrEqual;
    case Condition::Greater:
      return Condition::Less;
    case Condition::Less:
      return Condition::Greater;
    case Condition::GreaterOrEqual:
      return Condition::LessOrEqual;
    case Condition::LessOrEqual:
      return Condition::GreaterOrEqual;
    default:
      return condition;
  }
}

// Has to follow directly on the instruction whose carry it tests. It serves ULONG sums and
// differences, and also SLONG products, because imul sets carry and overflow together when the
// product does not fit.
void RaiseIfCarry(Generator& g) {
  const LocalLabel fine = g.out.NewLabel();
  g.out.Jump(Ins::Jnc, fine, "i773");
  g.out.Call("%_eeeOverflow", "i774");
  g.out.EmitLabel(fine);
}

// Brings the left operand into eax and the right one into ebx.
void Normalise(Generator& g, const Operands& operands) {
  // Relies on the operands filling the two accumulators: if the left one is not in eax, it is in
  // ebx and the right one in eax, so a single exchange puts both in place. Without it, a - b would
  // come out as b - a.
  if (operands.left.reg == Reg::Eax) return;
  g.out.Code(Ins::Xchg, Reg::Eax, Reg::Ebx, "i783");
  if (operands.type == Type::Giant) g.out.Code(Ins::Xchg, Reg::Edx, Reg::Ecx, "i783a");
}

// The x87 status word goes through ax, which may hold a live value.
void FlagsFromX87(ExpressionContext& c) {
  const bool saveEax = c.stack.Holds(Reg::Eax);
  if (saveEax) c.out.Code(Ins::Push, Reg::Eax, "i840");
  c.out.Code(Ins::Fstsw, Reg::Ax, "i841");
  // sahf copies the x87's C0 into the carry flag and C3 into the zero flag, which is why floating
  // comparisons are tested with the unsigned conditions.
  c.out.Code(Ins::Sahf, "i842");
  // pop changes no flags, so the condition survives until the caller's jump.
  if (saveEax) c.out.Code(Ins::Pop, Reg::Eax, "i843");
}

// Returns the condition to test when the answer is in the flags, and None when it is in the left
// register. The logical, division and power families use eax and ebx even if an immediate is
// given, so callers may choose the immediate form only for the other families.
Condition WordOp(ExpressionContext& c, const OperatorInfo& info, const Operands& operands) {
  const Type type = operands.type;
  const Reg b = operands.immediate ? operands.left.reg : Reg::Eax;
  const Operand right = operands.immediate ? Operand(*operands.immediate) : Operand(Reg::Ebx);
  if (!operands.immediate) Normalise(c, operands);

  switch (info.family) {
    case Family::Comparison:
      c.out.Code(Ins::Cmp, b, right, "i700c");
      // The same cmp serves both readings: 0xFFFFFFFF against 1 is less as an SLONG and greater as
      // a ULONG.
      return type == Type::ULong ? AsUnsigned(info.condition) : info.condition;
    case Family::Logical:
      // Each side becomes -1 when it is not 0.
      for (Reg reg : {Reg::Eax, Reg::Ebx}) {
        // neg sets the carry for every value but 0, and sbb of a register with itself spreads that
        // carry over all its bits: 5 becomes -1 and 0 stays 0. On such operands the bitwise
        // instruction below gives the logical answer.
        c.out.Code(Ins::Neg, reg, "i720");
        c.out.Code(Ins::Sbb, reg, reg, "i721");
      }
      c.out.Code(info.ins, Reg::Eax, Reg::Ebx, "i722");
      return Condition::None;
    case Family::Bitwise:
      c.out.Code(info.ins, b, right, "i763");
      return Condition::None;
    case Family::Add:
      c.out.Code(Ins::Add, b, right, "i770");
      // Each type has its own overflow test: into traps on the signed overflow flag, ULONG uses
      // the carry, and KLONG has neither and wraps. 2147483647 + 1 traps as SLONG and becomes
      // -2147483648 as KLONG.
      if (type == Type::SLong) c.out.Code(Ins::Into, "i771");
      if (type == Type::ULong) RaiseIfCarry(c);
      return Condition::None;
    case Family::Sub:
      c.out.Code(Ins::Sub, b, right, "i784");
      if (type == Type::SLong) c.out.Code(Ins::Into, "i785");
      if (type == Type::ULong) RaiseIfCarry(c);
      return Condition::None;
    case Family::Mul:
      if (operands.immediate) {
        c.out.Code(Ins::Imul, b, right, "i801");
      } else {
        c.out.Code(Ins::Imul, Reg::Eax, Reg::Ebx, "i801");
      }
      if (type == Type::SLong) RaiseIfCarry(c);
      return Condition::None;
    case Family::Div:
    case Family::IntDiv:
    case Family::Mod: {
      // The dividend is edx:eax, so edx must be filled first, with zeros for a ULONG and with
      // copies of the sign bit otherwise. -7 divided by 2 then leaves -3 in eax and the remainder
      // -1 in edx.
      const bool isUnsigned = type == Type::ULong;
      if (isUnsigned) {
        c.out.Code(Ins::Xor, Reg::Edx, Reg::Edx, "i820");
      } else {
        c.out.Code(Ins::Cdq, "i820");
      }
      c.out.Code(isUnsigned ? Ins::Div : Ins::Idiv, Reg::Ebx, "i821");
      // Div and IntDiv are the same for words, as the quotient is already in eax; just the
      // remainder has to be fetched from edx.
      if (info.family == Family::Mod) c.out.Code(Ins::Mov, Reg::Eax, Reg::Edx, "i828");
      return Condition::None;
    }
    case Family::Shift:
      if (operands.immediate) {
        // The processor uses only the low five bits of a count in cl. The mask gives an immediate
        // count the same meaning, so 33 shifts by 1 in both forms.
        c.out.Code(info.ins, b, *operands.immediate & 31, "i850");
      } else {
        // x86 takes a variable count only from cl.
        c.out.Code(Ins::Mov, Reg::Ecx, Reg::Ebx, "i851");
        c.out.Code(info.ins, Reg::Eax, Reg::Cl, "i852");
      }
      return Condition::None;
    case Family::Power:
      c.out.Call(Text("%_power.", type == Type::SLong ? "slong" : TypeLowName(type)), "i853");
      return Condition::None;
    default:
      c.Fail(Error::TypeMismatch);
  }
}

// Leaves -1 or 0 in eax, for the comparisons that no single jump can test.
void GiantCompareToValue(ExpressionContext& c, Condition condition) {
  const LocalLabel yes = c.out.NewLabel(), no = c.out.NewLabel(), done = c.out.NewLabel();
  // The high halves decide if they differ. The jumps that follow change no flags, so this one cmp
  // serves two of them in a row.
  c.out.Code(Ins::Cmp, Reg::Edx, Reg::Ecx, "i790");
  if (condition == Condition::Equal) {
    c.out.Jump(Ins::Jne, no, "i791");
  } else if (condition == Condition::NotEqual) {
    c.out.Jump(Ins::Jne, yes, "i791");
  } else {
    // Equal high halves settle nothing, so LessOrEqual is tested on them as Less and
    // GreaterOrEqual as Greater; otherwise the low halves would never be looked at.
    const Condition strict = condition == Condition::LessOrEqual      ? Condition::Less
                             : condition == Condition::GreaterOrEqual ? Condition::Greater
                                                                      : condition;
    c.out.Jump(JumpIfHolds(strict), yes, "i791");
    // The order was not the wanted one, so any difference left means no, and equality falls
    // through to the low halves.
    c.out.Jump(Ins::Jne, no, "i792");
  }
  c.out.Code(Ins::Cmp, Reg::Eax, Reg::Ebx, "i793");
  // A low half carries no sign: 0x80000000 there is greater than 1, although as an SLONG it would
  // be negative.
  c.out.Jump(JumpIfHolds(AsUnsigned(condition)), yes, "i794");
  c.out.EmitLabel(no);
  c.out.Code(Ins::Xor, Reg::Eax, Reg::Eax, "i795");
  c.out.Jump(Ins::Jmp, done, "i796");
  c.out.EmitLabel(yes);
  c.out.Code(Ins::Mov, Reg::Eax, -1, "i797");
  c.out.EmitLabel(done);
  // Sets the flags from the value, so the caller can either jump on NotEqual, which GiantOp
  // returns, or use the -1 or 0 in eax.
  c.out.Code(Ins::Test, Reg::Eax, Reg::Eax, "i798");
}

Condition GiantOp(ExpressionContext& c, const OperatorInfo& info, const Operands& operands) {
  // There is no immediate form for a GIANT: operands.immediate is not read, and both operands must
  // be in registers.
  Normalise(c, operands);
  switch (info.family) {
    case Family::Comparison:
      GiantCompareToValue(c, info.condition);
      return Condition::NotEqual;
    case Family::Logical:
      // Folds the high half into the low one, which leaves 0 only if the whole GIANT is 0.
      // 0x100000000, whose low half is 0, so still counts as true.
      c.out.Code(Ins::Or, Reg::Eax, Reg::Edx, "i723");
      c.out.Code(Ins::Or, Reg::Ebx, Reg::Ecx, "i724");
      for (Reg reg : {Reg::Eax, Reg::Ebx}) {
        c.out.Code(Ins::Neg, reg, "i720");
        c.out.Code(Ins::Sbb, reg, reg, "i721");
      }
      c.out.Code(info.ins, Reg::Eax, Reg::Ebx, "i722");
      return Condition::None;
    case Family::Bitwise:
      c.out.Code(info.ins, Reg::Eax, Reg::Ebx, "i761");
      c.out.Code(info.ins, Reg::Edx, Reg::Ecx, "i762");
      return Condition::None;
    case Family::Add:
      // adc takes the carry of the low halves, so no instruction that changes flags may come
      // between the two. The overflow flag of the high halves is then that of the whole sum, and
      // into tests it. Subtraction works the same way with a borrow.
      c.out.Code(Ins::Add, Reg::Eax, Reg::Ebx, "i776");
      c.out.Code(Ins::Adc, Reg::Edx, Reg::Ecx, "i777");
      c.out.Code(Ins::Into, "i778");
      return Condition::None;
    case Family::Sub:
      c.out.Code(Ins::Sub, Reg::Eax, Reg::Ebx, "i792");
      c.out.Code(Ins::Sbb, Reg::Edx, Reg::Ecx, "i793");
      c.out.Code(Ins::Into, "i794");
      return Condition::None;
    case Family::Mul:
      c.out.Call("%_mul.GIANT", "i806");
      return Condition::None;
    case Family::Div:
    case Family::IntDiv:
      c.out.Call("%_div.GIANT", "i807");
      return Condition::None;
    case Family::Mod:
      c.out.Call("%_mod.GIANT", "i808");
      return Condition::None;
    case Family::Power:
      c.out.Call("%_power.giant", "i809");
      return Condition::None;
    case Family::Shift: {
      // This overwrites the high half of a GIANT count, so just its low 32 bits reach the shift
      // routine.
      c.out.Code(Ins::Mov, Reg::Ecx, Reg::Ebx, "i855");
      const std::string_view routine = info.ins == Ins::Shr   ? "%_rshift.giant"
                                       : info.ins == Ins::Sar ? "%_dshift.giant"
                                                              : "%_lshift.giant";
      c.out.Call(routine, "i856");
      return Condition::None;
    }
    default:
      c.Fail(Error::TypeMismatch);
  }
}

Condition FloatOp(ExpressionContext& c, const OperatorInfo& info, const Operands& operands) {
  const bool leftOnTop = operands.leftOnTop;
  switch (info.family) {
    case Family::Comparison: {
      // Pops both operands, so a comparison leaves nothing on the x87 stack.
      c.out.Code(Ins::Fcompp, "i830");
      FlagsFromX87(c);
      // fcompp compares the top with the one below it.
      const Condition condition = AsUnsigned(info.condition);
      return leftOnTop ? condition : Mirrored(condition);
    }
    case Family::Add:
      c.out.Code(Ins::Fadd, "i831");
      return Condition::None;
    case Family::Mul:
      c.out.Code(Ins::Fmul, "i832");
      return Condition::None;
    case Family::Sub:
      // Without operands, fsub leaves the lower value minus the top one, and fsubr the reverse.
      // For 5 - 3 with 5 on top, fsubr gives 2 where fsub would give -2. Division and power choose
      // their variant for the same reason.
      c.out.Code(leftOnTop ? Ins::Fsubr : Ins::Fsub, "i833");
      return Condition::None;
    case Family::Div:
      c.out.Code(leftOnTop ? Ins::Fdivr : Ins::Fdiv, "i834");
      return Condition::None;
    case Family::Power:
      // A LONGDOUBLE power has to be given another type, or be handled elsewhere, before it gets
      // here.
      if (operands.type == Type::LongDouble) c.Fail(Error::Compiler, "op12a");
      c.out.Call(Text(leftOnTop ? "%_rpower." : "%_power.", TypeLowName(operands.type)), "i835");
      return Condition::None;
    default:
      c.Fail(Error::TypeMismatch);
  }
}

Condition StringOp(ExpressionContext& c, const OperatorInfo& info, const Operands& operands) {
  const Value& left = operands.left;
  const Value& right = operands.right;
  if (info.family == Family::Add) {
    // Tells the concatenation routine which operands are temporaries: 2 for the right one and 4
    // for the left one, so two temporaries give 6.
    const int flags = (right.owner == Owner::Temporary ? 2 : 0) | (left.owner == Owner::Temporary ? 4 : 0);
    c.out.Code(Ins::Push, left.reg, "i860");
    c.out.Code(Ins::Push, right.reg, "i861");
    c.out.Code(Ins::Push, flags, "i862");
    c.out.Call("main.concat", "i863");
    // The caller removes the three arguments of 4 bytes each.
    c.out.Code(Ins::Add, Reg::Esp, 12, "i864");
    return Condition::None;
  }
  if (info.family != Family::Comparison) c.Fail(Error::TypeMismatch);
  // Concatenation passes its operands on the machine stack, but comparison expects them in fixed
  // registers. The routine's name carries the owner letters, left then right, and has to match
  // that order.
  Normalise(c, operands);
  c.out.Call(Text("%_string.compare.", left.ownerLetter(), right.ownerLetter()), "i865");
  return AsUnsigned(info.condition);
}

}  // namespace

// Chooses the generator by operands.type, the type in which the operation is computed, so
// conversions must be done beforehand. A result of None means that a value was produced; any other
// condition has to be used before the flags change.
Condition Op(ExpressionContext& c, Keyword binaryOperator, const Operands& operands) {
  const OperatorInfo& info = InfoOf(c, binaryOperator);
  const Type type = operands.type;
  if (type == Type::String) return StringOp(c, info, operands);
  if (IsFloating(type)) return FloatOp(c, info, operands);
  if (type == Type::Giant) return GiantOp(c, info, operands);
  if (IsWord(type)) return WordOp(c, info, operands);
  c.Fail(Error::TypeMismatch);
}

// Works in place on `reg`, together with its high half for a GIANT. For a floating type the
// operand is the top of the x87 stack and `reg` is not read.
void Uop(ExpressionContext& c, Keyword unaryOperator, Reg reg, Type type) {
  const bool isGiant = type == Type::Giant;
  switch (unaryOperator) {
    case Keyword::UnaryPlus:
      return;
    case Keyword::UnaryMinus:
      if (IsFloating(type)) return c.out.Code(Ins::Fchs, "i900");
      if (type == Type::ULong) c.Fail(Error::NegativeULong);
      if (isGiant) {
        // neg of the low half sets the carry unless that half is 0, and adding the carry before
        // the high half is negated joins the two. For 1 the low half becomes 0xFFFFFFFF with
        // carry, and the high half goes from 0 to 1 to 0xFFFFFFFF, which together is -1.
        c.out.Code(Ins::Neg, reg, "i901");
        c.out.Code(Ins::Adc, HighHalf(reg), 0, "i901a");
        return c.out.Code(Ins::Neg, HighHalf(reg), "i901b");
      }
      return c.out.Code(Ins::Neg, reg, "i902");
    case Keyword::Not:
    case Keyword::Complement:
    case Keyword::Tilde:
      if (IsFloating(type)) c.Fail(Error::TypeMismatch);
      c.out.Code(Ins::Not, reg, "i903");
      if (isGiant) c.out.Code(Ins::Not, HighHalf(reg), "i903a");
      return;
    case Keyword::Bang:
    case Keyword::DoubleBang:
      if (IsFloating(type)) c.Fail(Error::Compiler, "uop.float");
      // From here on `reg` alone stands for the GIANT, and the truth value is left in it as one
      // word.
      if (isGiant) c.out.Code(Ins::Or, reg, HighHalf(reg), "i904");
      c.out.Code(Ins::Neg, reg, "i905");
      c.out.Code(Ins::Sbb, reg, reg, "i906");
      // The pair above leaves -1 for any value but 0, which is the answer for DoubleBang; Bang
      // inverts it, so 5 gives 0 and 0 gives -1.
      if (unaryOperator == Keyword::Bang) c.out.Code(Ins::Not, reg, "i907");
      return;
    default:
      c.Fail(Error::Compiler, "uop1");
  }
}

// Takes the value off the expression stack and leaves the flags as for variable against value,
// with the variable on the left. The value must already have the variable's widened type, as
// nothing is converted here.
void CompareWithVariable(ExpressionContext& c, Token variable) {
  const Type type = Widened(c.TokenType(variable));
  const Value value = c.stack.ReleaseAccumulator();
  if (IsFloating(type)) {
    // Loaded last, the variable is on top, and fcompp compares the top with the value below it.
    // The flags are then those of an unsigned comparison.
    FloatLoad(c, variable, type);
    c.out.Code(Ins::Fcompp, "i910");
    return FlagsFromX87(c);
  }
  if (type == Type::String) {
    c.stack.FlushAccumulators();
    // The value must reach ebx before the variable is loaded into eax, because it may itself be in
    // eax.
    if (value.reg != Reg::Ebx) c.out.Code(Ins::Mov, Reg::Ebx, value.reg, "i911");
    Move(c, Reg::Eax, variable, type);
    c.out.Call(Text("%_string.compare.v", value.ownerLetter()), "i912");
    return;
  }
  const Reg other = OtherAccumulator(value.reg);
  // A live value in the second accumulator has to be saved before the variable overwrites it.
  if (c.stack.Holds(other)) c.stack.SpillAccumulators();
  Move(c, other, variable, type);
  if (type == Type::Giant) {
    // Equal when both halves are.
    c.out.Code(Ins::Xor, other, value.reg, "i913");
    c.out.Code(Ins::Xor, HighHalf(other), HighHalf(value.reg), "i913a");
    // Just the zero flag has a meaning after this, so a GIANT can be tested for equality here but
    // not for order.
    c.out.Code(Ins::Or, other, HighHalf(other), "i913b");
    return;
  }
  c.out.Code(Ins::Cmp, other, value.reg, "i914");
}

}  // namespace kova
