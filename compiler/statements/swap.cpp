// SWAP a, b exchanges two values, two arrays or two nodes of arrays; ATTACH a TO b moves a's array or node into b,
// which must be empty, and leaves a empty.
//
// Two variables are exchanged through the accumulators. Everything else is reached by its address and exchanged by
// the run-time, whatever its size, so a LONGDOUBLE or a composite is exchanged whole.

#include "compiler/emit/storage.h"
#include "compiler/expressions/arrays.h"
#include "compiler/expressions/composites.h"
#include "compiler/statements/statement.h"

namespace kova {
namespace {

enum class RefClass { Variable, WholeArray, Node, Value };

struct Ref {
  RefClass refClass;
  Type type;
  int size;
  const Symbol* symbol = nullptr;  // of a variable or a whole array; otherwise the address is on the stack
  int offset = 0;                  // from the address on the stack
};

bool IsPointer(const Ref& ref) { return ref.refClass == RefClass::WholeArray || ref.refClass == RefClass::Node; }

Ref ReadReference(Compilation& c, std::string_view probe) {
  const Token token = c.tokens.NextToken();
  if (!token.IsAnyOf(TokenKind::Variable, TokenKind::Array)) c.Fail(Error::Syntax, probe);
  if (!c.symbols[token].IsAllocated()) AllocateStorage(c, token);
  const Symbol& symbol = c.symbols[token];
  const Token name = symbol.token;
  const Type type = symbol.type != Type::None ? symbol.type : c.TokenType(name);
  if (name.kind() == TokenKind::Array) {
    if (c.tokens.PeekToken() == Keyword::OpenBracket && c.tokens.PeekToken(2) == Keyword::CloseBracket) {
      c.tokens.NextToken();
      c.tokens.NextToken();
      return {RefClass::WholeArray, Type::KLong, 4, &symbol};
    }
    if (IsComposite(type) && c.tokens.LookPastOperand(name).component) {
      const Reference component = Composite(c, name);
      return {RefClass::Value, component.type, component.size, nullptr, component.offset};
    }
    const Element element = ExpressArray(c, name, Access::Slot);
    if (element.isNode) return {RefClass::Node, Type::KLong, 4};
    const int size = element.type == Type::String ? 4 : c.SizeOf(element.type);
    return {RefClass::Value, element.type, size};
  }
  if (IsComposite(type)) {
    const Reference component = Composite(c, name);
    return {RefClass::Value, component.type, component.size, nullptr, component.offset};
  }
  return {RefClass::Variable, Widened(type), SlotSize(Widened(type)), &symbol};
}

// The single-precision and double-precision values are exchanged as the integers of their size.
Type MoveType(Type type) {
  if (type == Type::Single) return Type::KLong;
  if (type == Type::Double) return Type::Giant;
  return type;
}

void SwapVariables(Compilation& c, const Ref& first, const Ref& second) {
  const Type type = MoveType(first.type);
  const Memory a = PlaceOf(*first.symbol, type == Type::LongDouble ? Type::KLong : type);
  const Memory b = PlaceOf(*second.symbol, type == Type::LongDouble ? Type::KLong : type);
  if (type == Type::LongDouble) {
    // Twelve bytes, a word at a time.
    for (int at = 0; at < 12; at += 4) {
      c.out.Load(Reg::Eax, b.Plus(at));
      c.out.Load(Reg::Ebx, a.Plus(at));
      c.out.Store(b.Plus(at), Reg::Ebx);
      c.out.Store(a.Plus(at), Reg::Eax);
    }
    return;
  }
  c.out.Load(Reg::Eax, b);
  c.out.Load(Reg::Ebx, a);
  c.out.Store(b, Reg::Ebx);
  c.out.Store(a, Reg::Eax);
}

void PushAddress(Compilation& c, const Ref& ref, Reg onStack, Tag tag) {
  if (ref.symbol) {
    c.out.Code(Ins::Lea, Reg::Esi, PlaceOf(*ref.symbol, Type::KLong));
    c.out.Code(Ins::Push, Reg::Esi, tag);
  } else if (ref.offset != 0) {
    c.out.Code(Ins::Lea, Reg::Esi, At(onStack, ref.offset));
    c.out.Code(Ins::Push, Reg::Esi, tag);
  } else {
    c.out.Code(Ins::Push, onStack, tag);
  }
}

// Pointers pass through esi, values are left to the run-time.
void SwapByAddress(Compilation& c, const Ref& first, const Ref& second, bool attach) {
  Reg firstAddress = Reg::None, secondAddress = Reg::None;
  if (!first.symbol && !second.symbol) {
    const ExpressionStack::Pair pair = c.stack.Topax2();
    firstAddress = pair.second.reg;
    secondAddress = pair.top.reg;
  } else if (!first.symbol) {
    firstAddress = c.stack.ReleaseAccumulator().reg;
  } else if (!second.symbol) {
    secondAddress = c.stack.ReleaseAccumulator().reg;
  }
  const Memory target = second.symbol ? PlaceOf(*second.symbol, Type::KLong) : At(secondAddress, second.offset);
  if (attach && IsPointer(second)) {
    const LocalLabel empty = c.out.NewLabel();
    c.out.Code(Ins::Mov, Reg::Edi, target);
    c.out.Code(Ins::Test, Reg::Edi, Reg::Edi, "i276");
    c.out.Jump(Ins::Jz, empty, "i276a");
    c.out.Call("%_NeedNullNode", "i277");
    c.out.EmitLabel(empty);
  }
  c.out.Code(Ins::Push, second.size, "i314a");
  PushAddress(c, second, secondAddress, "i315a");
  PushAddress(c, first, firstAddress, "i317a");
  c.out.Call(LinkName(c, "_KrtSwapMemory@12"), c.options.goLink ? "i319a -golink decoration" : "i319a");
}

}  // namespace

// SWAP reference "," reference  |  ATTACH reference TO reference
Token CompileSwap(Compilation& c, Token first) {
  c.statementsBegun = true;
  const bool attach = first == Keyword::Attach;
  const Ref a = ReadReference(c, "eeeS38");
  if (c.tokens.NextToken() != (attach ? Keyword::To : Keyword::Comma))
    c.Fail(Error::Syntax, attach ? "eeeS37" : "eeeS36");
  const Ref b = ReadReference(c, "eeeS34");
  if (IsPointer(a) != IsPointer(b)) {
    const bool oneIsVariable = a.refClass == RefClass::Variable || b.refClass == RefClass::Variable;
    c.Fail(oneIsVariable ? Error::KindMismatch : Error::NodeDataMismatch);
  }
  if (!IsPointer(a)) {
    const bool same =
        a.type == b.type || (MoveType(a.type) == MoveType(b.type) && !IsComposite(a.type)) ||
        (a.refClass == RefClass::Variable && b.refClass == RefClass::Variable && Widened(a.type) == Widened(b.type));
    if (!same || a.size != b.size) c.Fail(Error::TypeMismatch);
  }
  if (a.refClass == RefClass::Variable && b.refClass == RefClass::Variable) {
    SwapVariables(c, a, b);
  } else {
    SwapByAddress(c, a, b, attach);
  }
  c.stack.Clear();
  return c.tokens.NextToken();
}

}  // namespace kova
