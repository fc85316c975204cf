// The run-time's block routines take their arguments in 64 bytes at the caller's [esp], which the caller reserves
// and removes; a ".s" string argument is the routine's to free. Each argument is worked out onto the expression
// stack first, and the block is filled only when all of them are known, so that an argument's own calls cannot meet
// a half-filled block.

#include "compiler/expressions/intrinsics.h"

#include <algorithm>
#include <array>

#include "compiler/emit/storage.h"
#include "compiler/expressions/arrays.h"
#include "compiler/expressions/at_operand.h"
#include "compiler/expressions/calls.h"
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

// An argument of a type that the intrinsic does not take.
[[noreturn]] void FailArgumentType(const ExpressionContext& c) { c.Fail(Error::TypeMismatch, "Expresso : i_bad_type"); }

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
    if (!fits) FailArgumentType(c);
    if (kind == Kind::Number && !IsWord(e.type) && !IsNarrow(e.type)) FailArgumentType(c);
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
      if (!IsNumber(first)) FailArgumentType(c);
      if (AssignConv(first, arguments[1].type) != Assignment::AsItIs) FailArgumentType(c);
      return;
    case Keyword::Str:
    case Keyword::Signed:
    case Keyword::Abs:
      if (!IsNumber(first)) FailArgumentType(c);
      return;
    case Keyword::Clr:
    case Keyword::Set:
    case Keyword::ExtS:
    case Keyword::ExtU:
    case Keyword::Make:
      if (!IsInteger32(first) && first != Type::Single) FailArgumentType(c);
      return;
    default:
      if (intrinsic.naming == Naming::GiantSuffix && !IsWord(first) && first != Type::Giant) {
        FailArgumentType(c);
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
    if (!IsNumber(first)) FailArgumentType(c);
    // A whole number is already rounded.
    if (!IsFloating(first)) return;
  }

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

// The length of the string on top of the stack, which is freed if it is a temporary.
void Length(ExpressionContext& c, bool) {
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
  if (!IsNumber(arguments[0].type)) FailArgumentType(c);
  CallBlockRoutine(c, Text("%_string.d.", TypeLowName(Widened(arguments[0].type))), arguments);
  PushResult(c, Type::String);
}

// SGN (value) gives -1, 0 or 1; SIGN (value) gives -1 or 1.
void Sign(ExpressionContext& c, bool withZero) {
  const std::vector<Argument> arguments = ReadArguments(c, "x", 1);
  const Type type = Widened(arguments[0].type);
  if (!IsNumber(type)) FailArgumentType(c);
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
  if (arguments[0].type != Type::Giant) FailArgumentType(c);
  const Value value = c.stack.ReleaseAccumulator();
  if (keyword == Keyword::GHigh) c.out.Code(Ins::Mov, value.reg, HighHalf(value.reg), "i533");
  c.stack.Push({value.reg, Type::KLong});
}

// The name by which a conversion routine calls a 32-bit source type: SLONG and KLONG share their routines.
std::string_view SourceName(Type type) { return type == Type::SLong ? TypeLowName(Type::KLong) : TypeLowName(type); }

// A type name used as a function: the argument converted to that type. The explicit conversions do not test the
// range between 32-bit types, whose values are bit patterns to one another; a narrow type takes a 32-bit pattern only
// when the run-time's routine finds that it fits.
void TypeConversion(ExpressionContext& c, Type type) {
  const std::vector<Argument> arguments = ReadArguments(c, "a", 1);
  const Type from = arguments[0].type;
  if (type == Type::String) {
    if (from != Type::String) FailArgumentType(c);
    return;
  }
  if (from == Type::String) {
    // The number that the text begins with.
    CallBlockRoutine(c, Text("%_cv.string.to.", TypeLowName(type), '.', static_cast<char>(arguments[0].owner)),
                     arguments);
    if (IsFloating(type)) return c.stack.Push({Reg::Eax, type});
    return PushResult(c, type);
  }
  if (IsNarrow(type) && IsWord(from)) {
    CallBlockRoutine(c, Text("%_cv.", SourceName(from), ".to.", TypeLowName(type)), arguments);
    return PushResult(c, type);
  }
  if (IsWord(type) && IsWord(from)) return void(c.stack.RetypeTop(type));
  ConvertTop(c, type);
}

// The length of the string in `reg`, 0 for the null string; with `lessOne` the upper bound, -1 when empty.
void StringLength(ExpressionContext& c, Reg reg, bool lessOne) {
  const LocalLabel empty = c.out.NewLabel();
  c.out.Code(Ins::Test, reg, reg, "i593");
  c.out.Jump(Ins::Jz, empty, "i594");
  c.out.Code(Ins::Mov, reg, At(reg, -8), "i595");
  c.out.EmitLabel(empty);
  if (lessOne) c.out.Code(Ins::Dec, reg, "i596");
}

struct Sized {
  Type type;
  int size;
};

// The bytes and the type of a type, or of the member that the components after it name.
Sized SizeOfType(ExpressionContext& c, Type type) {
  int size = c.SizeOf(type);
  while (IsComposite(type) && c.tokens.PeekToken().IsComponent()) {
    const Token component = c.tokens.NextToken();
    const Member* member = c.types[type].FindMember(component);
    if (!member) c.Fail(Error::Component);
    type = member->type;
    size = member->stringLength > 0 ? member->stringLength : c.SizeOf(type);
    if (component.kind() == TokenKind::ArrayComponent) {
      c.tokens.Expect(Keyword::OpenBracket);
      if (c.tokens.Accept(Keyword::CloseBracket)) {
        size = member->size;
      } else {
        const Token index = c.tokens.NextToken();
        if (index.kind() != TokenKind::Literal) c.Fail(Error::Syntax);
        c.tokens.Expect(Keyword::CloseBracket);
      }
    }
  }
  if (size <= 0) c.Fail(Error::Compiler, "size0");
  return {type, size};
}

void PushConstant(ExpressionContext& c, int32_t value) {
  const Reg reg = c.stack.AllocAccumulator(Type::KLong, Owner::Temporary);
  c.out.Code(Ins::Mov, reg, value, "i584");
}

// An array's element count times its element size, or its element type; 0 for an array never made.
void ArraySizeOrType(ExpressionContext& c, Reg reg, bool wantsType) {
  const LocalLabel empty = c.out.NewLabel();
  c.out.Code(Ins::Test, reg, reg, "i586");
  c.out.Jump(Ins::Jz, empty, "i587");
  if (wantsType) {
    c.out.Load(reg, At(reg, -2, Type::UByte), "i588a");
  } else {
    c.out.Code(Ins::Mov, Reg::Esi, At(reg, -4), "i588");
    c.out.Code(Ins::Mov, reg, At(reg, -8), "i589");
    c.out.Code(Ins::And, Reg::Esi, 65535, "i590");
    c.out.Code(Ins::Imul, reg, Reg::Esi, "i591");
  }
  c.out.EmitLabel(empty);
}

// Whether the subscripts that come next are followed by the ")" that closes the argument.
bool SubscriptsEndArgument(ExpressionContext& c) {
  int depth = 0;
  for (int ahead = 1;; ++ahead) {
    const Token token = c.tokens.PeekToken(ahead);
    if (token.kind() == TokenKind::EndOfLine) return false;
    if (token == Keyword::OpenBracket) ++depth;
    if (token == Keyword::CloseBracket && --depth == 0) return c.tokens.PeekToken(ahead + 1) == Keyword::CloseParen;
    if (depth == 0) return false;
  }
}

// array "[" "]", a string element or a sub-array "a[i,]", loaded as the top value; its register. Nothing is read
// for the element of a composite array, whose size is known without it, nor for a reference that is only the start
// of the argument's expression.
std::optional<Reg> StringOrArray(ExpressionContext& c, Token array) {
  if (AcceptEmptyBrackets(c)) {
    const Reg reg = c.stack.AllocAccumulator(Type::KLong, Owner::Temporary);
    Move(c, reg, array, Type::KLong);
    return reg;
  }
  if (IsComposite(DeclaredType(c, array)) || !SubscriptsEndArgument(c)) return std::nullopt;
  const Element element = ExpressArray(c, array, Access::Value);
  if (!element.isNode && element.type != Type::String) c.Fail(Error::NeedExcessComma);
  Value& top = c.stack.Top();
  top.owner = Owner::Temporary;
  return top.reg;
}

// LEN, SIZE and TYPE ( type | variable | literal | array "[" "]" | expression )
// What the argument's type decides is worked out here; a string's length and an array's size at run time.
void SizeOrType(ExpressionContext& c, bool wantsType) {
  c.tokens.Expect(Keyword::OpenParen);
  const int start = c.tokens.position();
  const Token t = c.tokens.NextToken();
  const auto finish = [&] { c.tokens.Expect(Keyword::CloseParen); };
  if (t.kind() == TokenKind::TypeKeyword || t.kind() == TokenKind::TypeName) {
    const Type type = t.kind() == TokenKind::TypeName ? TypeTable::TypeOf(t) : t.type();
    if (type == Type::String && !wantsType) c.Fail(Error::Undefined);
    const Sized sized = SizeOfType(c, type);
    PushConstant(c, wantsType ? Number(sized.type) : sized.size);
    return finish();
  }
  if (t.IsAnyOf(TokenKind::Variable, TokenKind::Literal, TokenKind::SharedConstant)) {
    EnsureStorage(c, t);
    const Type type = c.TokenType(t) == Type::None ? Type::KLong : c.TokenType(t);
    if (type == Type::String && c.tokens.PeekToken() == Keyword::CloseParen) {
      const Reg reg = c.stack.AllocAccumulator(Type::KLong, Owner::Temporary);
      if (wantsType) {
        c.out.Code(Ins::Mov, reg, Number(Type::String), "i583a");
      } else {
        Move(c, reg, t, Type::KLong);
        StringLength(c, reg, false);
      }
      return finish();
    }
    if (type != Type::String) {
      const Sized sized = SizeOfType(c, type);
      PushConstant(c, wantsType ? Number(sized.type) : sized.size);
      return finish();
    }
  }
  if (t.kind() == TokenKind::Array) {
    EnsureStorage(c, t);
    if (std::optional<Reg> reg = StringOrArray(c, t)) {
      if (!wantsType && c.stack.Top().type == Type::String) {
        StringLength(c, *reg, false);
      } else {
        ArraySizeOrType(c, *reg, wantsType);
      }
      c.stack.Top().type = Type::KLong;
      return finish();
    }
  }
  // Any other argument is an expression.
  c.tokens.Seek(start - 1);
  const std::vector<Argument> arguments = ReadArguments(c, "a", 1);
  const Type type = arguments[0].type;
  if (wantsType || type != Type::String) {
    c.stack.ReleaseAccumulator();
    if (type == Type::String && arguments[0].owner == Owner::Temporary) c.Fail(Error::KindMismatch);
    PushConstant(c, wantsType ? Number(type) : c.SizeOf(type));
    return;
  }
  Length(c, false);
}

// UBOUND ( array "[" "]" | array "[" subscripts ["," ] "]" | string )
void UpperBound(ExpressionContext& c) {
  c.tokens.Expect(Keyword::OpenParen);
  const Token t = c.tokens.NextToken();
  if (!t.IsAnyOf(TokenKind::Variable, TokenKind::Array)) c.Fail(Error::Syntax);
  EnsureStorage(c, t);
  std::optional<Reg> reg;
  if (t.kind() == TokenKind::Array) {
    reg = StringOrArray(c, t);
    if (!reg) c.Fail(Error::Syntax);
  } else {
    if (DeclaredType(c, t) != Type::String) c.Fail(Error::KindMismatch);
    reg = c.stack.AllocAccumulator(Type::KLong, Owner::Temporary);
    Move(c, *reg, t, Type::KLong);
  }
  StringLength(c, *reg, true);
  c.stack.Top().type = Type::KLong;
  c.tokens.Expect(Keyword::CloseParen);
}

// GOADDRESS ( label ) and SUBADDRESS ( label )
void LabelAddress(ExpressionContext& c, Type type) {
  c.tokens.Expect(Keyword::OpenParen);
  const Token label = c.tokens.NextToken();
  if (label.kind() != TokenKind::Label) c.Fail(Error::Syntax);
  if (label.type() != type) c.Fail(Error::TypeMismatch);
  const Reg reg = c.stack.AllocAccumulator(type, Owner::Temporary);
  c.out.Code(Ins::Mov, reg, Text("addr ", c.labels[label].labelName), "i597");
  c.tokens.Expect(Keyword::CloseParen);
}

// The register intrinsics that only move bits: BITFIELD, ROTATEL, ROTATER, DHIGH, DLOW, DMAKE, SMAKE, KMAKE.
void MoveBits(ExpressionContext& c, Keyword keyword) {
  const Memory scratch = FrameScratch(Type::KLong);
  switch (keyword) {
    case Keyword::BitField:
    case Keyword::RotateL:
    case Keyword::RotateR:
    case Keyword::DMake: {
      ReadArguments(c, "nn", 2);
      ExpressionStack::Pair pair = c.stack.Topax2();
      if (pair.second.reg != Reg::Eax) c.out.Code(Ins::Xchg, Reg::Eax, Reg::Ebx, "i489");
      if (keyword == Keyword::BitField) {
        c.out.Code(Ins::And, Reg::Eax, 31, "i497");
        c.out.Code(Ins::Shl, Reg::Eax, 5, "i498");
        c.out.Code(Ins::And, Reg::Ebx, 31, "i499");
        c.out.Code(Ins::Or, Reg::Eax, Reg::Ebx, "i500");
      } else if (keyword == Keyword::DMake) {
        c.out.Code(Ins::Mov, scratch, Reg::Ebx, "i505");
        c.out.Code(Ins::Mov, scratch.Plus(4), Reg::Eax, "i506");
        c.stack.MakeRoomOnX87();
        c.out.Code(Ins::Fld, FrameScratch(Type::Double), "i507");
        return c.stack.Push({Reg::Eax, Type::Double});
      } else {
        c.out.Code(Ins::Mov, Reg::Ecx, Reg::Ebx, "i537a");
        c.out.Code(keyword == Keyword::RotateL ? Ins::Rol : Ins::Ror, Reg::Eax, Reg::Cl, "i537b");
      }
      return c.stack.Push({Reg::Eax, Type::KLong, Owner::Temporary});
    }
    case Keyword::SMake: {
      ReadArguments(c, "n", 1);
      const Value value = c.stack.ReleaseAccumulator();
      c.out.Code(Ins::Mov, scratch, value.reg, "i502");
      c.stack.MakeRoomOnX87();
      c.out.Code(Ins::Fld, FrameScratch(Type::Single), "i503");
      return c.stack.Push({Reg::Eax, Type::Single});
    }
    default: {
      // DHIGH, DLOW of a DOUBLE and KMAKE of a SINGLE: the raw bits, through the scratch words.
      const std::vector<Argument> arguments = ReadArguments(c, "x", 1);
      const Type wanted = keyword == Keyword::KMake ? Type::Single : Type::Double;
      if (arguments[0].type != wanted) FailArgumentType(c);
      const Reg reg = c.stack.RetypeTop(Type::KLong);
      c.out.Code(Ins::Fstp, FrameScratch(wanted), "i504");
      c.out.Code(Ins::Mov, reg, keyword == Keyword::DHigh ? scratch.Plus(4) : scratch, "i504a");
      return;
    }
  }
}

// HIGH0, HIGH1, ERROR and ERROR$ take their value in eax.
void RegisterRoutine(ExpressionContext& c, Keyword keyword) {
  const std::vector<Argument> arguments = ReadArguments(c, "x", 1);
  const Type type = arguments[0].type;
  const bool isHigh = keyword == Keyword::High0 || keyword == Keyword::High1;
  if (isHigh ? !(IsWord(type) || type == Type::Giant) : !IsInt32(type)) FailArgumentType(c);
  c.stack.FlushAccumulators();
  const Value value = c.stack.ReleaseAccumulator();
  if (value.reg != Reg::Eax) c.out.Code(Ins::Mov, Reg::Eax, value.reg, "i488");
  std::string routine = keyword == Keyword::High0   ? "%_high0"
                        : keyword == Keyword::High1 ? "%_high1"
                        : keyword == Keyword::Error ? "%_error"
                                                    : "%_error.d";
  if (isHigh && type == Type::Giant) routine += ".giant";
  c.out.Call(routine, "i511a");
  PushResult(c, keyword == Keyword::ErrorText ? Type::String : Type::KLong);
}

// PROGRAM$ and VERSION$ ignore their argument, and give a copy of the program's name or version text.
void HeaderText(ExpressionContext& c, Token literal) {
  ReadArguments(c, "a", 1);
  c.stack.ReleaseAccumulator();
  c.stack.FlushAccumulators();
  if (literal) {
    Move(c, Reg::Eax, literal, Type::KLong);
    c.out.Call("%_clone.a0", "i599a");
  } else {
    c.out.Code(Ins::Xor, Reg::Eax, Reg::Eax, "i599b");
  }
  PushResult(c, Type::String);
}

// FORMAT$ (format, value): its routine takes four words, the value's type among them, and removes them itself.
void Format(ExpressionContext& c) {
  std::vector<Argument> arguments = ReadArguments(c, "sa", 2);
  Type type = Widened(arguments[1].type);
  if (IsComposite(type)) FailArgumentType(c);
  // A LONGDOUBLE does not fit the two words of the value.
  if (type == Type::LongDouble) {
    ConvertTop(c, Type::Double);
    type = Type::Double;
  }
  c.stack.FlushAccumulators();
  c.out.Code(Ins::Sub, Reg::Esp, 16, "i601f");
  const Value value = c.stack.ReleaseAccumulator();
  if (IsFloating(type)) {
    c.out.Code(Ins::Fstp, At(Reg::Esp, 8, type), "i602f");
  } else {
    c.out.Store(At(Reg::Esp, 8, type == Type::Giant ? Type::Giant : Type::KLong), value.reg, "i602f");
    if (type != Type::Giant) c.out.Code(Ins::Mov, At(Reg::Esp, 12), 0, "i603f");
  }
  if (type == Type::Single) c.out.Code(Ins::Mov, At(Reg::Esp, 12), 0, "i603f");
  c.out.Code(Ins::Mov, At(Reg::Esp, 4), Number(type), "i604f");
  const Value format = c.stack.ReleaseAccumulator();
  c.out.Code(Ins::Mov, At(Reg::Esp), format.reg, "i605f");
  // The routine neither frees nor changes its slots, so a temporary format and value are freed from them after it.
  c.out.Call(LinkName(c, "_KrtFormat$@16"), "i606f");
  if (format.owner == Owner::Temporary || (type == Type::String && value.owner == Owner::Temporary)) {
    c.out.Code(Ins::Sub, Reg::Esp, 16, "i607f");
    if (format.owner == Owner::Temporary) {
      c.out.Load(Reg::Esi, At(Reg::Esp, 0), "i608f");
      c.out.Call("%____free", "i609f");
    }
    if (type == Type::String && value.owner == Owner::Temporary) {
      c.out.Load(Reg::Esi, At(Reg::Esp, 8), "i610f");
      c.out.Call("%____free", "i611f");
    }
    c.out.Code(Ins::Add, Reg::Esp, 16, "i612f");
  }
  PushResult(c, Type::String);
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
  switch (keyword) {
    case Keyword::Len:
    case Keyword::Size:
      SizeOrType(c, false);
      return {.type = Type::KLong};
    case Keyword::Type:
      SizeOrType(c, true);
      return {.type = Type::KLong};
    case Keyword::Library: {
      ReadArguments(c, "a", 1);
      const Reg reg = c.stack.ReleaseAccumulator().reg;
      c.out.Code(Ins::Mov, reg, c.options.library ? -1 : 0, "i599c");
      c.stack.Push({reg, Type::KLong, Owner::Temporary});
      return {.type = Type::KLong};
    }
    default:
      break;
  }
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
    case Keyword::UBound:
      UpperBound(c);
      break;
    case Keyword::GoAddress:
      LabelAddress(c, Type::GoAddr);
      break;
    case Keyword::SubAddress:
      LabelAddress(c, Type::SubAddr);
      break;
    case Keyword::FuncAddress: {
      c.tokens.Expect(Keyword::OpenParen);
      const Token function = c.tokens.NextToken();
      if (function.kind() != TokenKind::Function) c.Fail(Error::Syntax);
      ExpressFunctionAddress(c, function);
      c.tokens.Expect(Keyword::CloseParen);
      break;
    }
    case Keyword::BitField:
    case Keyword::RotateL:
    case Keyword::RotateR:
    case Keyword::DHigh:
    case Keyword::DLow:
    case Keyword::DMake:
    case Keyword::SMake:
    case Keyword::KMake:
      MoveBits(c, keyword);
      break;
    case Keyword::High0:
    case Keyword::High1:
    case Keyword::Error:
    case Keyword::ErrorText:
      RegisterRoutine(c, keyword);
      break;
    case Keyword::ProgramText:
      HeaderText(c, c.programNameLiteral);
      break;
    case Keyword::VersionText:
      HeaderText(c, c.versionLiteral);
      break;
    case Keyword::Format:
      Format(c);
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
