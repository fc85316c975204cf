// A literal or constant is written as immediates; a floating one goes to the x87 stack through the machine stack,
// which needs no frame and so also serves code outside functions.

#include "compiler/expressions/move.h"

#include <cmath>

#include "compiler/emit/storage.h"
#include "compiler/expressions/literals.h"

namespace kova {
namespace {

bool IsValueSymbol(Token token) { return token.IsLiteralOrConstant(); }

// The reference is taken after EnsureStorage has run, so callers read the address fields as
// allocation left them.
const Symbol& Allocated(Generator& g, Token token) {
  EnsureStorage(g, token);
  return g.symbols[token];
}

// A narrow variable is a 32-bit slot, and a string or a composite is its pointer.
Memory PlaceAs(Generator& g, Token variable, Type type) {
  const Symbol& symbol = Allocated(g, variable);
  // These kinds move as one full 32-bit word whatever the size of the declared type, while GIANT
  // and the floating types keep their own size.
  const Type slot = type == Type::String || IsComposite(type) || IsNarrow(type) ? Type::KLong : type;
  return PlaceOf(symbol, slot);
}

// The text of a string literal or constant as an operand: its object's address, or 0 for the empty string.
std::string StringOperand(Generator& g, Token token) {
  const Symbol& symbol = Allocated(g, token);
  if (symbol.m_addr.starts_with("addr ")) return symbol.m_addr;
  return symbol.r_addr.empty() ? "0" : symbol.r_addr;
}

// The literal's own type decides how its text is read, and `type` decides the form of the words. A
// symbol without a value text has to stop here, since a text without a number would otherwise
// count as 0.
LiteralWords WordsOf(Generator& g, Token literal, Type type) {
  const Symbol& symbol = Allocated(g, literal);
  if (symbol.r_addr.empty()) g.Fail(Error::Undefined);
  return ConvertLiteral(symbol.r_addr, g.TokenType(literal), type);
}

// A string on either side, in `type` or in the literal, loads an address instead of a number. Just
// the low word, or both halves of a GIANT, is written, so floating types have to be dealt with
// earlier, as Move does.
void LoadLiteral(Generator& g, Reg destination, Token literal, Type type) {
  if (type == Type::String || g.TokenType(literal) == Type::String) {
    return g.out.Code(Ins::Mov, destination, StringOperand(g, literal), "i700");
  }
  const LiteralWords words = WordsOf(g, literal, type);
  g.out.Code(Ins::Mov, destination, words[0], "i701");
  if (type == Type::Giant) g.out.Code(Ins::Mov, HighHalf(destination), words[1], "i701a");
}

// The machine stack grows downwards, so the high half of a GIANT goes first and the low half ends
// at the lower address: the GIANT 1 is pushed as 0, then 1.
void PushLiteral(Generator& g, Token literal, Type type) {
  if (type == Type::String || g.TokenType(literal) == Type::String)
    return g.out.Code(Ins::Push, StringOperand(g, literal), "i702");
  const LiteralWords words = WordsOf(g, literal, type);
  if (type == Type::Giant) g.out.Code(Ins::Push, words[1], "i702a");
  g.out.Code(Ins::Push, words[0], "i702");
}

}  // namespace

void EnsureStorage(Generator& g, Token token) {
  if (!g.symbols[token].IsAllocated()) AllocateStorage(g, token);
}

// Sources are tried in the order literal or constant, variable, register. Literals must come
// before variables, because the variable branch would read memory instead of writing immediates.
void Move(Generator& g, Place destination, Place source, Type type) {
  if (IsFloating(type)) {
    // A source register emits nothing, as the value is already on the x87 stack, and a destination
    // register other than None leaves it there. A floating move between two such registers
    // therefore produces no code.
    if (source.symbol) FloatLoad(g, source.symbol, type);
    if (destination.symbol) return FloatStore(g, destination.symbol, type);
    if (destination.reg == Reg::None) PushFloat(g, type);
    return;
  }
  const Type word = type == Type::Giant ? Type::Giant : Type::KLong;

  if (source.symbol && IsValueSymbol(source.symbol)) {
    if (destination.symbol) {
      LoadLiteral(g, Reg::Esi, source.symbol, type);
      return g.out.Store(PlaceAs(g, destination.symbol, type), Reg::Esi, "i703");
    }
    if (destination.reg == Reg::None) return PushLiteral(g, source.symbol, type);
    return LoadLiteral(g, destination.reg, source.symbol, type);
  }

  if (source.symbol) {
    const Memory from = PlaceAs(g, source.symbol, type);
    if (destination.symbol) {
      // x86 has no plain mov from memory to memory, hence the detour through a register that is
      // not an accumulator.
      g.out.Load(Reg::Esi, from, "i704");
      return g.out.Store(PlaceAs(g, destination.symbol, type), Reg::Esi, "i704a");
    }
    if (destination.reg == Reg::None) return g.out.Push(from, word, "i705");
    return g.out.Load(destination.reg, from, "i706");
  }

  if (destination.symbol) return g.out.Store(PlaceAs(g, destination.symbol, type), source.reg, "i707");
  if (destination.reg == Reg::None) return g.out.Push(source.reg, word, "i708");
  if (destination.reg == source.reg) return;
  g.out.Code(Ins::Mov, destination.reg, source.reg, "i709");
  if (type == Type::Giant) g.out.Code(Ins::Mov, HighHalf(destination.reg), HighHalf(source.reg), "i709a");
}

// The instruction for a variable is chosen from `type`, not from its declared type, so the caller
// must pass the type that the slot really holds.
void FloatLoad(Generator& g, Token source, Type type) {
  if (!source.IsSymbol() || source.IsComponent()) g.Fail(Error::Compiler, "FloatLoad1");
  if (IsValueSymbol(source)) {
    const Symbol& symbol = Allocated(g, source);
    if (symbol.r_addr.empty()) g.Fail(Error::Undefined);
    const Type own = g.TokenType(source);
    if (own == Type::String) g.Fail(Error::TypeMismatch);
    // This value serves only to spot 0 and 1. The words pushed below are converted again from the
    // text in the literal's own type, so a 0x80000000 of type SLONG loads as -2147483648.
    const long double value = LiteralValue(symbol.r_addr, IsFloating(own) ? own : Type::LongDouble);
    // fldz gives +0, so the sign bit is tested too and -0 takes the longer way through the machine
    // stack.
    if (value == 0 && !std::signbit(value)) return g.out.Code(Ins::Fldz, "i880");
    if (value == 1) return g.out.Code(Ins::Fld1, "i880a");
    const LiteralWords words = ConvertLiteral(symbol.r_addr, own, Type::LongDouble);
    // The most significant word goes first, which leaves the 80-bit value starting at esp. Three
    // words take 12 bytes, of which fld reads 10.
    for (int i = 2; i >= 0; --i) g.out.Code(Ins::Push, words[i], "i881");
    g.out.Code(Ins::Fld, At(Reg::Esp, 0, Type::LongDouble), "i882");
    g.out.Code(Ins::Add, Reg::Esp, 12, "i882a");
    return;
  }

  const Memory place = PlaceAs(g, source, type);
  switch (Widened(type)) {
    case Type::Single:
    case Type::Double:
    case Type::LongDouble:
      return g.out.Code(Ins::Fld, place, "i890");
    case Type::Giant:
      return g.out.Code(Ins::Fild, place.As(Type::Giant), "i891");
    case Type::ULong:
      // fild reads only signed words, so the value goes through the machine stack as a 64-bit one.
      g.out.Code(Ins::Push, 0, "i892");
      // The zero pushed before this is the high half, so 0x80000000 becomes 2147483648 and not
      // -2147483648.
      g.out.Code(Ins::Push, place, "i892a");
      g.out.Code(Ins::Fild, At(Reg::Esp, 0, Type::Giant), "i892b");
      g.out.Code(Ins::Add, Reg::Esp, 8, "i892c");
      return;
    // Read as signed words, so a KLONG of 0xFFFFFFFF loads as -1.
    case Type::SLong:
    case Type::KLong:
    case Type::GoAddr:
    case Type::SubAddr:
    case Type::FuncAddr:
      return g.out.Code(Ins::Fild, place.As(Type::KLong), "i893");
    default:
      g.Fail(Error::TypeMismatch);
  }
}

void FloatStore(Generator& g, Token variable, Type type) {
  const Memory place = PlaceAs(g, variable, type);
  switch (Widened(type)) {
    case Type::Single:
    case Type::Double:
    case Type::LongDouble:
      return g.out.Code(Ins::Fstp, place, "i895");
    case Type::Giant:
      return g.out.Code(Ins::Fistp, place.As(Type::Giant), "i896");
    // A 32-bit fistp stores signed values only, and 3000000000 would not fit. The value is stored
    // as 64 bits, its low half goes through esi, and the high half is dropped without a test.
    case Type::ULong:
      g.out.Code(Ins::Sub, Reg::Esp, 8, "i897");
      g.out.Code(Ins::Fistp, At(Reg::Esp, 0, Type::Giant), "i897a");
      g.out.Code(Ins::Pop, Reg::Esi, "i897b");
      g.out.Code(Ins::Add, Reg::Esp, 4, "i897c");
      return g.out.Store(place.As(Type::KLong), Reg::Esi, "i897d");
    case Type::SLong:
    case Type::KLong:
    case Type::GoAddr:
    case Type::SubAddr:
    case Type::FuncAddr:
      return g.out.Code(Ins::Fistp, place.As(Type::KLong), "i898");
    default:
      g.Fail(Error::TypeMismatch);
  }
}

void PushFloat(Generator& g, Type type, Tag reserveTag, Tag storeTag) {
  // The x87 has no push to the machine stack, so room is made first and fstp fills it. Whoever
  // removes the value must count SlotSize(type) bytes.
  g.out.Code(Ins::Sub, Reg::Esp, SlotSize(type), reserveTag);
  g.out.Code(Ins::Fstp, At(Reg::Esp, 0, type), storeTag);
}

void AssignComposite(Generator& g, Place destination, Type destinationType, Place source, Type sourceType) {
  if (destinationType != sourceType || !IsComposite(destinationType)) g.Fail(Error::TypeMismatch);
  // edi is written first, so the source address must not arrive in edi. ecx is written last, so
  // either address may still arrive there.
  Move(g, Reg::Edi, destination, Type::KLong);
  Move(g, Reg::Esi, source, Type::KLong);
  g.out.Code(Ins::Mov, Reg::Ecx, g.SizeOf(destinationType), "i606a");
  g.out.Call("%_assignComposite", "i607");
}

}  // namespace kova
