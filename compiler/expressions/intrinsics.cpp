// The run-time's block routines take their arguments in 64 bytes at the caller's [esp], which the caller reserves
// and removes; a ".s" string argument is the routine's to free. Each argument is worked out onto the expression
// stack first, and the block is filled only when all of them are known, so that an argument's own calls cannot meet
// a half-filled block.

#include "compiler/expressions/intrinsics.h"

#include <algorithm>
#include <array>

#include "compiler/expressions/at_operand.h"
#include "compiler/expressions/convert.h"
#include "compiler/expressions/move.h"

namespace kova {
namespace {

constexpr int kArgumentBlock = 64;

// What an argument must be. A number is converted to KLONG; a value is kept in its own type.
enum class Kind : char { None, String = 's', Number = 'n', Value = 'x', Any = 'a' };

// How a routine's name ends.
enum class Naming {
  Plain,        // as it stands
  Owners,       // the "v" or "s" of each string argument
  ValueType,    // the first argument's type name
  GiantSuffix,  // ".giant" when the first argument is a GIANT
};

struct BlockIntrinsic {
  Keyword keyword;
  std::string_view routine;
  std::string_view kinds;  // one letter per argument
  int required;
  std::array<int32_t, 4> defaults;  // of the arguments that may be left out
  Naming naming;
  Type result;  // Type::Etc for the first argument's type
};

constexpr int32_t kWholeText = 2147483647;

constexpr BlockIntrinsic kBlockIntrinsics[] = {
    {Keyword::Close, "%_close", "n", 1, {}, Naming::Plain, Type::KLong},
    {Keyword::Quit, "%_quit", "n", 1, {}, Naming::Plain, Type::KLong},
    {Keyword::Eof, "%_eof", "n", 1, {}, Naming::Plain, Type::KLong},
    {Keyword::Lof, "%_lof", "n", 1, {}, Naming::Plain, Type::KLong},
    {Keyword::Pof, "%_pof", "n", 1, {}, Naming::Plain, Type::KLong},
    {Keyword::Seek, "%_seek", "nn", 2, {}, Naming::Plain, Type::KLong},
    {Keyword::Open, "%_open.", "sn", 2, {}, Naming::Owners, Type::KLong},
    {Keyword::Shell, "%_shell.", "s", 1, {}, Naming::Owners, Type::KLong},
    {Keyword::InLine, "%_inline_d.", "s", 1, {}, Naming::Owners, Type::String},
    {Keyword::InFile, "%_infile_d", "n", 1, {}, Naming::Plain, Type::String},
    {Keyword::CSize, "%_csize.", "s", 1, {}, Naming::Owners, Type::KLong},
    {Keyword::Asc, "%_asc.", "sn", 1, {0, 1}, Naming::Owners, Type::KLong},
    {Keyword::InChr, "%_inchr.", "ssn", 2, {0, 0, 0}, Naming::Owners, Type::KLong},
    {Keyword::InStr, "%_instr.", "ssn", 2, {0, 0, 0}, Naming::Owners, Type::KLong},
    {Keyword::InChrI, "%_inchri.", "ssn", 2, {0, 0, 0}, Naming::Owners, Type::KLong},
    {Keyword::InStrI, "%_instri.", "ssn", 2, {0, 0, 0}, Naming::Owners, Type::KLong},
    {Keyword::RInChr, "%_rinchr.", "ssn", 2, {0, 0, 0}, Naming::Owners, Type::KLong},
    {Keyword::RInStr, "%_rinstr.", "ssn", 2, {0, 0, 0}, Naming::Owners, Type::KLong},
    {Keyword::RInChrI, "%_rinchri.", "ssn", 2, {0, 0, 0}, Naming::Owners, Type::KLong},
    {Keyword::RInStrI, "%_rinstri.", "ssn", 2, {0, 0, 0}, Naming::Owners, Type::KLong},
    {Keyword::LJust, "%_ljust.d.", "sn", 2, {}, Naming::Owners, Type::String},
    {Keyword::CJust, "%_cjust.d.", "sn", 2, {}, Naming::Owners, Type::String},
    {Keyword::RJust, "%_rjust.d.", "sn", 2, {}, Naming::Owners, Type::String},
    {Keyword::LClip, "%_lclip.d.", "sn", 1, {0, 1}, Naming::Owners, Type::String},
    {Keyword::RClip, "%_rclip.d.", "sn", 1, {0, 1}, Naming::Owners, Type::String},
    {Keyword::Left, "%_left.d.", "sn", 1, {0, 1}, Naming::Owners, Type::String},
    {Keyword::Right, "%_right.d.", "sn", 1, {0, 1}, Naming::Owners, Type::String},
    {Keyword::Mid, "%_mid.d.", "snn", 2, {0, 0, kWholeText}, Naming::Owners, Type::String},
    {Keyword::Stuff, "%_stuff.d.", "ssnn", 3, {0, 0, 0, -1}, Naming::Owners, Type::String},
    {Keyword::Trim, "%_trim.d.", "s", 1, {}, Naming::Owners, Type::String},
    {Keyword::LTrim, "%_ltrim.d.", "s", 1, {}, Naming::Owners, Type::String},
    {Keyword::RTrim, "%_rtrim.d.", "s", 1, {}, Naming::Owners, Type::String},
    {Keyword::LCase, "%_lcase.d.", "s", 1, {}, Naming::Owners, Type::String},
    {Keyword::UCase, "%_ucase.d.", "s", 1, {}, Naming::Owners, Type::String},
    {Keyword::CSizeText, "%_csize.d.", "s", 1, {}, Naming::Owners, Type::String},
    {Keyword::Chr, "%_chr.d", "nn", 1, {0, 1}, Naming::Plain, Type::String},
    {Keyword::Null, "%_null.d", "n", 1, {}, Naming::Plain, Type::String},
    {Keyword::Space, "%_space.d", "n", 1, {}, Naming::Plain, Type::String},
    {Keyword::CString, "%_cstring.d", "n", 1, {}, Naming::Plain, Type::String},
    {Keyword::Bin, "%_bin.d", "xn", 1, {0, 0}, Naming::GiantSuffix, Type::String},
    {Keyword::BinB, "%_binb.d", "xn", 1, {0, 0}, Naming::GiantSuffix, Type::String},
    {Keyword::Hex, "%_hex.d", "xn", 1, {0, 0}, Naming::GiantSuffix, Type::String},
    {Keyword::HexX, "%_hexx.d", "xn", 1, {0, 0}, Naming::GiantSuffix, Type::String},
    {Keyword::Oct, "%_oct.d", "xn", 1, {0, 0}, Naming::GiantSuffix, Type::String},
    {Keyword::OctO, "%_octo.d", "xn", 1, {0, 0}, Naming::GiantSuffix, Type::String},
    {Keyword::Str, "%_str.d.", "x", 1, {}, Naming::ValueType, Type::String},
    {Keyword::Signed, "%_signed.d.", "x", 1, {}, Naming::ValueType, Type::String},
    {Keyword::Abs, "%_abs.", "x", 1, {}, Naming::ValueType, Type::Etc},
    {Keyword::Min, "%_MIN.", "xx", 2, {}, Naming::ValueType, Type::Etc},
    {Keyword::Max, "%_MAX.", "xx", 2, {}, Naming::ValueType, Type::Etc},
    {Keyword::Int, "%_int.", "x", 1, {}, Naming::ValueType, Type::Etc},
    {Keyword::Fix, "%_fix.", "x", 1, {}, Naming::ValueType, Type::Etc},
    {Keyword::Round, "%_round.", "x", 1, {}, Naming::ValueType, Type::Etc},
    {Keyword::RoundNe, "%_roundne.", "x", 1, {}, Naming::ValueType, Type::Etc},
    {Keyword::Ceil, "%_ceil.", "x", 1, {}, Naming::ValueType, Type::Etc},
    {Keyword::Clr, "%_clr.", "xnn", 2, {}, Naming::Plain, Type::KLong},
    {Keyword::Set, "%_set.", "xnn", 2, {}, Naming::Plain, Type::KLong},
    {Keyword::ExtS, "%_ext.", "xnn", 2, {}, Naming::Plain, Type::KLong},
    {Keyword::ExtU, "%_extu.", "xnn", 2, {}, Naming::Plain, Type::KLong},
    {Keyword::Make, "%_make.", "xnn", 2, {}, Naming::Plain, Type::KLong},
};

const BlockIntrinsic* FindBlockIntrinsic(Keyword keyword) {
  for (const BlockIntrinsic& intrinsic : kBlockIntrinsics) {
    if (intrinsic.keyword == keyword) return &intrinsic;
  }
  return nullptr;
}

bool IsInteger32(Type type) { return IsNarrow(type) || IsInt32(type); }
bool IsNumber(Type type) { return IsInteger32(type) || type == Type::Giant || IsFloating(type); }

struct Argument {
  Type type;
  Owner owner;
};

// Reads "(" argument {"," argument} ")" onto the expression stack, each checked against its kind.
std::vector<Argument> ReadArguments(ExpressionContext& c, std::string_view kinds, int required) {
  std::vector<Argument> arguments;
  c.tokens.Expect(Keyword::OpenParen);
  if (c.tokens.Accept(Keyword::CloseParen)) c.Fail(Error::TooFewArguments);
  for (;;) {
    if (arguments.size() >= kinds.size()) c.Fail(Error::TooManyArguments);
    Expression e = Expresso(c);
    if (e.IsEmpty()) c.Fail(Error::Syntax);
    const Kind kind = static_cast<Kind>(kinds[arguments.size()]);
    const bool fits = kind == Kind::String ? e.type == Type::String
                      : kind == Kind::Any  ? !IsComposite(e.type)
                                           : e.type != Type::String && !IsComposite(e.type);
    if (!fits) c.Fail(Error::TypeMismatch);
    if (kind == Kind::Number && !IsWord(e.type) && !IsNarrow(e.type)) c.Fail(Error::TypeMismatch);
    Load(c, e);
    if (kind == Kind::Number) ConvertTop(c, Type::KLong);
    arguments.push_back({c.stack.Top().type, c.stack.Top().owner});
    if (e.next == Keyword::CloseParen) break;
    if (e.next != Keyword::Comma) c.Fail(Error::Syntax);
  }
  if (std::ssize(arguments) < required) c.Fail(Error::TooFewArguments);
  return arguments;
}

// Stores the arguments on the stack into the block, the first one lowest, and calls the routine.
void CallBlockRoutine(ExpressionContext& c, std::string_view routine, const std::vector<Argument>& arguments) {
  c.stack.FlushAccumulators();
  std::vector<int> offsets;
  int offset = 0;
  for (const Argument& argument : arguments) {
    offsets.push_back(offset);
    offset += SlotSize(argument.type);
  }
  c.out.Code(Ins::Sub, Reg::Esp, kArgumentBlock, "i487");
  for (int i = std::ssize(arguments) - 1; i >= 0; --i) {
    const Type type = arguments[i].type;
    const Value value = c.stack.ReleaseAccumulator();
    const Memory slot = At(Reg::Esp, offsets[i], type);
    if (IsFloating(type)) {
      c.out.Code(Ins::Fstp, slot, "i883");
    } else {
      c.out.Store(slot.As(type == Type::Giant ? Type::Giant : Type::KLong), value.reg, "i887");
    }
  }
  c.out.Call(routine, "i488");
  c.out.Code(Ins::Add, Reg::Esp, kArgumentBlock, "i600");
}

void PushResult(ExpressionContext& c, Type type) { c.stack.Push({Reg::Eax, Widened(type), Owner::Temporary}); }

std::string RoutineName(const BlockIntrinsic& intrinsic, const std::vector<Argument>& arguments) {
  std::string name(intrinsic.routine);
  switch (intrinsic.naming) {
    case Naming::Plain:
      if (intrinsic.kinds == "xnn") name += arguments.size() == 2 ? "2arg" : "3arg";
      break;
    case Naming::Owners:
      for (const Argument& argument : arguments) {
        if (argument.type == Type::String) name += static_cast<char>(argument.owner);
      }
      break;
    case Naming::ValueType:
      name += TypeLowName(Widened(arguments[0].type));
      break;
    case Naming::GiantSuffix:
      if (arguments[0].type == Type::Giant) name += ".giant";
      break;
  }
  return name;
}

void CheckValues(ExpressionContext& c, const BlockIntrinsic& intrinsic, const std::vector<Argument>& arguments) {
  const Type first = arguments[0].type;
  switch (intrinsic.keyword) {
    case Keyword::Min:
    case Keyword::Max:
      // Nothing is converted: the second value must already be of the first one's kind.
      if (!IsNumber(first) || first == Type::Giant) c.Fail(Error::TypeMismatch);
      if (AssignConv(first, arguments[1].type) != Assignment::AsItIs) c.Fail(Error::TypeMismatch);
      return;
    case Keyword::Str:
    case Keyword::Signed:
    case Keyword::Abs:
      if (!IsNumber(first)) c.Fail(Error::TypeMismatch);
      return;
    case Keyword::Clr:
    case Keyword::Set:
    case Keyword::ExtS:
    case Keyword::ExtU:
    case Keyword::Make:
      if (!IsInteger32(first) && first != Type::Single) c.Fail(Error::TypeMismatch);
      return;
    default:
      if (intrinsic.naming == Naming::GiantSuffix && !IsWord(first) && first != Type::Giant) {
        c.Fail(Error::TypeMismatch);
      }
      return;
  }
}

void Block(ExpressionContext& c, const BlockIntrinsic& intrinsic) {
  std::vector<Argument> arguments = ReadArguments(c, intrinsic.kinds, intrinsic.required);
  CheckValues(c, intrinsic, arguments);
  const Type first = Widened(arguments[0].type);
  const Type result = intrinsic.result == Type::Etc ? first : intrinsic.result;

  const bool rounds = intrinsic.keyword == Keyword::Int || intrinsic.keyword == Keyword::Fix ||
                      intrinsic.keyword == Keyword::Round || intrinsic.keyword == Keyword::RoundNe ||
                      intrinsic.keyword == Keyword::Ceil;
  if (rounds) {
    if (!IsNumber(first)) c.Fail(Error::TypeMismatch);
    // A whole number is already rounded.
    if (!IsFloating(first)) return;
  }
  // The bits of a SINGLE would have to reach the block as they are.
  if (intrinsic.kinds == "xnn" && first == Type::Single) c.Fail(Error::Unimplemented);

  for (size_t i = arguments.size(); i < intrinsic.kinds.size() && i < intrinsic.defaults.size(); ++i) {
    if (std::ssize(arguments) < intrinsic.required) break;
    if (intrinsic.kinds == "xnn") break;
    const Reg reg = c.stack.AllocAccumulator(Type::KLong);
    c.out.Code(Ins::Mov, reg, intrinsic.defaults[i], "i577");
    arguments.push_back({Type::KLong, Owner::Temporary});
  }
  CallBlockRoutine(c, RoutineName(intrinsic, arguments), arguments);
  if (IsFloating(result)) return c.stack.Push({Reg::Eax, result});
  PushResult(c, result);
}

// LEN (string): the count of the object's header, and 0 for the null string.
void Length(ExpressionContext& c) {
  const std::vector<Argument> arguments = ReadArguments(c, "s", 1);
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

// STRING$ (value): the plain text of a number, or a string of its own.
void StringOf(ExpressionContext& c) {
  std::vector<Argument> arguments = ReadArguments(c, "a", 1);
  if (arguments[0].type == Type::String) return OwnTopString(c, "i576b");
  if (!IsNumber(arguments[0].type)) c.Fail(Error::TypeMismatch);
  CallBlockRoutine(c, Text("%_string.d.", TypeLowName(Widened(arguments[0].type))), arguments);
  PushResult(c, Type::String);
}

// SGN (value) gives -1, 0 or 1; SIGN (value) gives -1 or 1.
void Sign(ExpressionContext& c, bool withZero) {
  const std::vector<Argument> arguments = ReadArguments(c, "x", 1);
  const Type type = Widened(arguments[0].type);
  if (!IsNumber(type)) c.Fail(Error::TypeMismatch);
  c.stack.FlushAccumulators();
  const Value value = c.stack.ReleaseAccumulator();
  const LocalLabel done = c.out.NewLabel();
  if (IsFloating(type)) {
    // The flags of 0 against the value, as an unsigned comparison.
    c.out.Code(Ins::Fldz, "i510");
    c.out.Code(Ins::Fcompp, "i511");
    c.out.Code(Ins::Fstsw, Reg::Ax, "i512");
    c.out.Code(Ins::Sahf, "i513");
    if (withZero) {
      c.out.Code(Ins::Mov, Reg::Eax, 0, "i514");
      c.out.Jump(Ins::Je, done, "i515");
    }
    c.out.Code(Ins::Mov, Reg::Eax, 1, "i516");
    c.out.Jump(withZero ? Ins::Jb : Ins::Jbe, done, "i517");
    c.out.Code(Ins::Mov, Reg::Eax, -1, "i518");
  } else {
    // The value is copied out first, since the result is written into eax.
    const bool isGiant = type == Type::Giant;
    c.out.Code(Ins::Mov, Reg::Esi, value.reg, "i520");
    if (isGiant) c.out.Code(Ins::Mov, Reg::Edi, HighHalf(value.reg), "i520a");
    const Reg sign = isGiant ? Reg::Edi : Reg::Esi;
    if (withZero) {
      if (isGiant) c.out.Code(Ins::Or, Reg::Esi, Reg::Edi, "i521");
      c.out.Code(Ins::Mov, Reg::Eax, 0, "i523");
      c.out.Code(Ins::Test, Reg::Esi, Reg::Esi, "i522");
      c.out.Jump(Ins::Jz, done, "i524");
    }
    c.out.Code(Ins::Mov, Reg::Eax, 1, "i526");
    // A ULONG is never negative.
    if (type != Type::ULong) {
      c.out.Code(Ins::Test, sign, sign, "i525");
      c.out.Jump(Ins::Jns, done, "i527");
      c.out.Code(Ins::Mov, Reg::Eax, -1, "i528");
    }
  }
  c.out.EmitLabel(done);
  PushResult(c, Type::KLong);
}

// GHIGH, GLOW (giant) and GMAKE (high, low).
void GiantHalves(ExpressionContext& c, Keyword keyword) {
  if (keyword == Keyword::GMake) {
    ReadArguments(c, "nn", 2);
    const ExpressionStack::Pair pair = c.stack.Topax2();
    // The high half is the first argument.
    c.out.Code(Ins::Mov, Reg::Esi, pair.second.reg, "i530");
    c.out.Code(Ins::Mov, Reg::Eax, pair.top.reg, "i531");
    c.out.Code(Ins::Mov, Reg::Edx, Reg::Esi, "i532");
    c.stack.Push({Reg::Eax, Type::Giant});
    return;
  }
  const std::vector<Argument> arguments = ReadArguments(c, "x", 1);
  if (arguments[0].type != Type::Giant) c.Fail(Error::TypeMismatch);
  const Value value = c.stack.ReleaseAccumulator();
  if (keyword == Keyword::GHigh) c.out.Code(Ins::Mov, value.reg, HighHalf(value.reg), "i533");
  c.stack.Push({value.reg, Type::KLong});
}

// A type name used as a function: the argument converted to that type. The explicit conversions do not test the
// range between 32-bit types.
void TypeConversion(ExpressionContext& c, Type type) {
  const std::vector<Argument> arguments = ReadArguments(c, "a", 1);
  const Type from = arguments[0].type;
  if (type == Type::String) {
    if (from != Type::String) c.Fail(Error::TypeMismatch);
    return;
  }
  if (from == Type::String) {
    // The number that the text begins with.
    CallBlockRoutine(c, Text("%_cv.string.to.", TypeLowName(type), '.', static_cast<char>(arguments[0].owner)),
                     arguments);
    if (IsFloating(type)) return c.stack.Push({Reg::Eax, type});
    return PushResult(c, type);
  }
  if (IsWord(Widened(type)) && IsWord(from)) return void(c.stack.RetypeTop(Widened(type)));
  ConvertTop(c, type);
}

bool IsTypedRead(Keyword keyword) {
  constexpr Keyword kTypedReads[] = {Keyword::SByteAt,   Keyword::UByteAt,     Keyword::SShortAt, Keyword::UShortAt,
                                     Keyword::SLongAt,   Keyword::ULongAt,     Keyword::KLongAt,  Keyword::GoAddrAt,
                                     Keyword::SubAddrAt, Keyword::FuncAddrAt,  Keyword::GiantAt,  Keyword::SingleAt,
                                     Keyword::DoubleAt,  Keyword::LongDoubleAt};
  return std::ranges::find(kTypedReads, keyword) != std::end(kTypedReads);
}

}  // namespace

Expression ExpressIntrinsic(ExpressionContext& c, Token intrinsic) {
  const Keyword keyword = intrinsic.keyword();
  if (IsTypedRead(keyword)) {
    // typeAT "(" address ["," (offset | "[" index "]")] ")"
    const Type type = intrinsic.type();
    const Memory place = ParseAtOperand(c, type);
    const Reg reg = c.stack.AllocAccumulator(type, Owner::Temporary);
    c.out.Load(reg, place, "i491");
    return {.type = c.stack.Top().type};
  }
  if (intrinsic.kind() == TokenKind::TypeKeyword) {
    const Type type = intrinsic.type();
    if (!(IsNarrow(type) || IsWord(type) || type == Type::Giant || IsFloating(type) || type == Type::String)) {
      c.Fail(Error::Unimplemented);
    }
    if (type == Type::String) {
      StringOf(c);
    } else {
      TypeConversion(c, type);
    }
    return {.type = c.stack.Top().type};
  }
  if (const BlockIntrinsic* block = FindBlockIntrinsic(keyword)) {
    Block(c, *block);
    return {.type = c.stack.Top().type};
  }
  switch (keyword) {
    case Keyword::Len:
      Length(c);
      break;
    case Keyword::StringText:
      StringOf(c);
      break;
    case Keyword::Sgn:
      Sign(c, true);
      break;
    case Keyword::Sign:
      Sign(c, false);
      break;
    case Keyword::GHigh:
    case Keyword::GLow:
    case Keyword::GMake:
      GiantHalves(c, keyword);
      break;
    case Keyword::Tab:
      if (!c.statement.inPrintStatement) c.Fail(Error::Syntax);
      ReadArguments(c, "n", 1);
      break;
    default:
      c.Fail(Error::Unimplemented);
  }
  return {.type = c.stack.Top().type};
}

}  // namespace kova
