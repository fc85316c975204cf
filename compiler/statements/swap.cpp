// SWAP a, b exchanges two values, two arrays or two nodes of arrays; ATTACH a TO b moves a's array or node into b,
// which must be empty, and leaves a empty.
//
// Each operand is first sorted into one of four classes, and the pair of classes chooses the exchange: numbers pass
// through register pairs, pointers (strings, arrays and nodes) are exchanged as words, and whatever does not fit in
// a register pair (a LONGDOUBLE element, a composite, a fixed-length STRING member) is exchanged by the run-time.

#include "compiler/emit/storage.h"
#include "compiler/expressions/arrays.h"
#include "compiler/expressions/composites.h"
#include "compiler/statements/statement.h"

namespace kova {
namespace {

enum class RefClass {
  Variable = 1,  // a number or a whole composite variable, exchanged where it stands
  Handle,        // a STRING variable or a whole array written with "[" "]": the pointer variable
  HandleAt,      // a STRING element or a node: the pointer at an address on the stack
  ValueAt,       // an element or a component at an address on the stack
};

struct Ref {
  RefClass refClass;
  Type type;
  int size;
  const Symbol* symbol = nullptr;  // for a variable or a handle; otherwise the address is on the stack
  int offset = 0;                  // from that address
  bool isWholeArray = false;       // every element of an array member, `size` bytes in all
  Type arrayOf = Type::None;       // for a handle of an array or a node, the type of its elements; none for a string
};

// Where a reference's address is left on the stack, its register, once the stack has been emptied.
struct Places {
  Reg first = Reg::None;
  Reg second = Reg::None;
};

Ref ReferenceAt(Compilation& c, const Reference& reference) {
  const int size = reference.size != 0 ? reference.size : c.SizeOf(reference.type);
  return {reference.isNode ? RefClass::HandleAt : RefClass::ValueAt,
          reference.type,
          size,
          nullptr,
          reference.offset,
          reference.isWholeArray};
}

// variable | array "[" "]" | array "[" subscripts "]" {component} | composite {component}
// The variable or array has been read.
Ref ClassifyReference(Compilation& c, Token token) {
  if (!c.symbols[token].IsAllocated()) AllocateStorage(c, token);
  const Symbol& symbol = c.symbols[token];
  const Token name = symbol.token;
  if (c.explicitTypes && symbol.type == Type::None && name.type() == Type::None) c.Fail(Error::NotExplicitlyDefined);
  const Type type = symbol.type != Type::None ? symbol.type : c.TokenType(name);
  if (name.kind() == TokenKind::Array) {
    if (c.tokens.PeekToken() != Keyword::OpenBracket) c.Fail(Error::Compiler);
    if (c.tokens.PeekToken(2) == Keyword::CloseBracket) {
      c.tokens.NextToken();
      c.tokens.NextToken();
      return {.refClass = RefClass::Handle, .type = Type::KLong, .size = 4, .symbol = &symbol, .arrayOf = type};
    }
    if (IsComposite(type) && !c.tokens.LookPastOperand(name).node) {
      Ref ref = ReferenceAt(c, Composite(c, name));
      if (ref.refClass == RefClass::HandleAt) ref.arrayOf = type;
      return ref;
    }
    const Element element = ExpressArray(c, name, Access::Slot);
    if (element.isNode) return {.refClass = RefClass::HandleAt, .type = Type::KLong, .size = 4, .arrayOf = type};
    if (element.type == Type::String) return {RefClass::HandleAt, Type::KLong, 4};
    return {RefClass::ValueAt, element.type, c.SizeOf(element.type)};
  }
  if (type > Type::String && type < Type::SComplex) c.Fail(Error::Compiler);
  if (type == Type::String) return {RefClass::Handle, Type::KLong, 4, &symbol};
  if (IsComposite(type)) {
    // A whole composite is exchanged by its data, so it is reached by its address like a component.
    const bool whole = !c.tokens.LookPastOperand(name).component;
    Ref ref = ReferenceAt(c, Composite(c, name));
    if (whole) ref.refClass = RefClass::Variable;
    return ref;
  }
  return {RefClass::Variable, type, c.SizeOf(type), &symbol};
}

// The probes tell which operand was not one, or failed to compile; the error is the one that its compile set.
Ref ReadReference(Compilation& c, std::string_view notOne, std::string_view failed) {
  const Token token = c.tokens.NextToken();
  if (!token.IsAnyOf(TokenKind::Variable, TokenKind::Array)) c.Fail(Error::Syntax, notOne);
  try {
    return ClassifyReference(c, token);
  } catch (const CompileError&) {
    c.PrintLine(failed);
    throw;
  }
}

// The single-precision and double-precision values are exchanged as the integers of their size.
Type MoveType(Type type) {
  if (type == Type::Single) return Type::KLong;
  if (type == Type::Double) return Type::Giant;
  return type;
}

// What goes through the run-time rather than through registers: what a register pair cannot hold, and the elements of
// an array member, which are exchanged all at once.
bool IsExchangedInMemory(const Ref& ref) {
  return ref.isWholeArray || ref.type == Type::LongDouble || ref.type > Type::LongDouble;
}

bool IsAtAddress(const Ref& ref) { return ref.symbol == nullptr; }

// Which pairs of classes can be exchanged; the rest are the error in the cell.
enum class Pairing { Values, Handles, KindMismatch, NodeDataMismatch };

constexpr Pairing kPairings[4][4] = {
    {Pairing::Values, Pairing::KindMismatch, Pairing::NodeDataMismatch, Pairing::Values},
    {Pairing::KindMismatch, Pairing::Handles, Pairing::Handles, Pairing::NodeDataMismatch},
    {Pairing::KindMismatch, Pairing::Handles, Pairing::Handles, Pairing::NodeDataMismatch},
    {Pairing::Values, Pairing::NodeDataMismatch, Pairing::NodeDataMismatch, Pairing::Values},
};

Pairing PairingOf(const Ref& first, const Ref& second) {
  return kPairings[static_cast<int>(first.refClass) - 1][static_cast<int>(second.refClass) - 1];
}

// Two values must be of one type, counting floating types as the integers of their size, and narrow variables, which
// take a whole slot, as KLONG.
bool SameType(const Ref& first, const Ref& second) {
  const bool bothVariables = !IsAtAddress(first) && !IsAtAddress(second);
  const auto counted = [&](Type type) {
    type = MoveType(type);
    return bothVariables && type < Type::KLong ? Type::KLong : type;
  };
  if (counted(first.type) != counted(second.type)) return false;
  return !(IsExchangedInMemory(first) || IsExchangedInMemory(second)) || first.size == second.size;
}

// Strings are exchanged with strings, and arrays with arrays of elements that their code reads alike, counting floating
// types as the integers of their size as values do: any other pair would leave code reading one kind of object as
// another.
void CheckHandles(Compilation& c, const Ref& first, const Ref& second) {
  if ((first.arrayOf == Type::None) != (second.arrayOf == Type::None)) c.Fail(Error::KindMismatch);
  if (MoveType(first.arrayOf) != MoveType(second.arrayOf)) c.Fail(Error::TypeMismatch);
}

// Takes the addresses that the references left on the stack.
Places TakeAddresses(Compilation& c, const Ref& first, const Ref& second) {
  Places places;
  if (IsAtAddress(first) && IsAtAddress(second)) {
    const ExpressionStack::Pair pair = c.stack.Topax2();
    places.first = pair.second.reg;
    places.second = pair.top.reg;
  } else if (IsAtAddress(first)) {
    places.first = c.stack.ReleaseAccumulator().reg;
  } else if (IsAtAddress(second)) {
    places.second = c.stack.ReleaseAccumulator().reg;
  }
  return places;
}

// A variable's place holds a narrow value in a whole slot.
Memory SlotOf(const Ref& ref, Reg address, Type type) {
  if (IsAtAddress(ref)) return At(address, ref.offset, type);
  return PlaceOf(*ref.symbol, IsNarrow(type) ? Type::SLong : type);
}

void SwapVariables(Compilation& c, const Ref& first, const Ref& second) {
  const Type type = MoveType(first.type);
  if (type == Type::LongDouble) {
    // Twelve bytes, a word at a time.
    const Memory a = SlotOf(first, Reg::None, Type::KLong), b = SlotOf(second, Reg::None, Type::KLong);
    for (int at = 0; at < 12; at += 4) {
      c.out.Load(Reg::Eax, b.Plus(at), "i259");
      c.out.Load(Reg::Ebx, a.Plus(at), "i260");
      c.out.Store(b.Plus(at), Reg::Ebx, "i261");
      c.out.Store(a.Plus(at), Reg::Eax, "i262");
    }
    return;
  }
  const Memory a = SlotOf(first, Reg::None, type), b = SlotOf(second, Reg::None, type);
  c.out.Load(Reg::Eax, b, "i259");
  c.out.Load(Reg::Ebx, a, "i260");
  c.out.Store(b, Reg::Ebx, "i261");
  c.out.Store(a, Reg::Eax, "i262");
}

// The variable's value goes into the accumulator that does not hold the element's address, the element's into the
// other half of the address's pair, or into esi:edi for a GIANT.
void SwapVariableWithElement(Compilation& c, const Ref& variable, const Ref& element, Reg address, bool variableFirst) {
  const Type type = MoveType(element.type);
  const Reg forVariable = OtherAccumulator(address);
  const Reg forElement = type == Type::Giant ? Reg::Esi : HighHalf(address);
  const Memory there = SlotOf(element, address, type), here = SlotOf(variable, Reg::None, type);
  c.out.Load(forVariable, here, variableFirst ? "i267" : "i295a");
  c.out.Load(forElement, there, variableFirst ? "i268" : "i296a");
  c.out.Store(there, forVariable, variableFirst ? "i269" : "i297a");
  c.out.Store(here, forElement, variableFirst ? "i270" : "i298a");
}

void SwapElements(Compilation& c, const Ref& first, const Ref& second, Places at) {
  const Type type = MoveType(first.type);
  if (type == Type::Giant) {
    // Both pairs of accumulators are needed for the values, so the addresses move to esi and edi.
    c.out.Code(Ins::Lea, Reg::Esi, At(at.first, first.offset), "i304a");
    c.out.Code(Ins::Lea, Reg::Edi, At(at.second, second.offset), "i305a");
    c.out.Load(Reg::Eax, At(Reg::Esi, 0, type), "i306a");
    c.out.Load(Reg::Ebx, At(Reg::Edi, 0, type), "i307a");
    c.out.Store(At(Reg::Esi, 0, type), Reg::Ebx, "i308a");
    c.out.Store(At(Reg::Edi, 0, type), Reg::Eax, "i309a");
    return;
  }
  const Memory a = At(at.first, first.offset, type), b = At(at.second, second.offset, type);
  const Reg forFirst = HighHalf(at.first), forSecond = HighHalf(at.second);
  c.out.Load(forFirst, a, "i310a");
  c.out.Load(forSecond, b, "i311a");
  c.out.Store(a, forSecond, "i312a");
  c.out.Store(b, forFirst, "i313a");
}

void PushAddress(Compilation& c, const Ref& ref, Reg address, Tag lea, Tag push) {
  if (!IsAtAddress(ref)) {
    c.out.Code(Ins::Lea, Reg::Esi, SlotOf(ref, Reg::None, Type::KLong), lea);
    c.out.Code(Ins::Push, Reg::Esi, push);
  } else if (ref.offset != 0) {
    c.out.Code(Ins::Lea, Reg::Esi, At(address, ref.offset), lea);
    c.out.Code(Ins::Push, Reg::Esi, push);
  } else {
    c.out.Code(Ins::Push, address, push);
  }
}

void SwapMemory(Compilation& c, const Ref& first, const Ref& second, Places at) {
  c.out.Code(Ins::Push, first.size, "i314a");
  PushAddress(c, second, at.second, "i315a", "i316a");
  PushAddress(c, first, at.first, "i317a", "i318a");
  c.out.Call(LinkName(c, "_KrtSwapMemory@12"), c.options.goLink ? "i319a -golink decoration" : "i319a");
}

// Pointers are exchanged as words. ATTACH first makes sure that the second one is empty.
void SwapHandles(Compilation& c, const Ref& first, const Ref& second, Places at, bool attach) {
  const bool bothVariables = !IsAtAddress(first) && !IsAtAddress(second);
  const Reg forFirst = bothVariables ? Reg::Ebx : Reg::Esi, forSecond = bothVariables ? Reg::Eax : Reg::Edi;
  const Memory a = SlotOf(first, at.first, Type::KLong), b = SlotOf(second, at.second, Type::KLong);
  c.out.Load(forSecond, b, "i278");
  if (attach) {
    const LocalLabel empty = c.out.NewLabel();
    c.out.Code(Ins::Test, forSecond, forSecond, "i276");
    c.out.Jump(Ins::Jz, empty, "i276a");
    c.out.Call("%_NeedNullNode", "i277");
    c.out.EmitLabel(empty);
  }
  c.out.Load(forFirst, a, "i279");
  c.out.Store(b, forFirst, "i280");
  c.out.Store(a, forSecond, "i281");
}

}  // namespace

// SWAP reference "," reference  |  ATTACH reference TO reference
Token CompileSwap(Compilation& c, Token first) {
  c.statementsBegun = true;
  const bool attach = first == Keyword::Attach;
  const Ref a = ReadReference(c, "eeeS38", "eeeS39");
  if (c.tokens.NextToken() != (attach ? Keyword::To : Keyword::Comma))
    c.Fail(Error::Syntax, attach ? "eeeS37" : "eeeS36");
  const Ref b = ReadReference(c, "eeeS34", "eeeS35");
  const Pairing pairing = PairingOf(a, b);
  if (pairing == Pairing::KindMismatch) c.Fail(Error::KindMismatch);
  if (pairing == Pairing::NodeDataMismatch) c.Fail(Error::NodeDataMismatch);
  if (pairing == Pairing::Values && !SameType(a, b)) c.Fail(Error::TypeMismatch);
  if (pairing == Pairing::Handles) CheckHandles(c, a, b);

  const Places at = TakeAddresses(c, a, b);
  if (pairing == Pairing::Handles) {
    SwapHandles(c, a, b, at, attach);
  } else if ((IsExchangedInMemory(a) || IsExchangedInMemory(b)) && (IsAtAddress(a) || IsAtAddress(b))) {
    SwapMemory(c, a, b, at);
  } else if (!IsAtAddress(a) && !IsAtAddress(b)) {
    SwapVariables(c, a, b);
  } else if (!IsAtAddress(a) || !IsAtAddress(b)) {
    const bool variableFirst = !IsAtAddress(a);
    SwapVariableWithElement(c, variableFirst ? a : b, variableFirst ? b : a, variableFirst ? at.second : at.first,
                            variableFirst);
  } else {
    SwapElements(c, a, b, at);
  }
  c.stack.Clear();
  return c.tokens.NextToken();
}

}  // namespace kova
