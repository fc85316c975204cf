// An array is a tree: each level above the last is an array of pointers to sub-arrays, and the last holds the
// elements. Each subscript takes one step down: the base is the array's pointer at the first subscript and the
// previous step's result after it, and both the base and the index are then in the two accumulators, so that edx,
// ecx, esi and edi are free for the address and the bounds check.

#include "compiler/expressions/arrays.h"

#include "compiler/emit/storage.h"
#include "compiler/expressions/convert.h"
#include "compiler/expressions/expression.h"
#include "compiler/expressions/move.h"

namespace kova {
namespace {

constexpr int kArgumentBlock = 64;
constexpr int kMostDimensions = 8;
constexpr uint32_t kSubArrayBit = 1u << 29;
// The info word has a byte for the type and a 16-bit size.
constexpr int kLargestTypeCode = 255;
constexpr int kGenericCompositeCode = 31;

struct Step {
  Reg base;
  Reg index;
};

bool IsScale(int size) { return size == 1 || size == 2 || size == 4 || size == 8; }

// Where the next element lies. An element size that no scale can express is multiplied into the index first.
Memory ElementAt(ExpressionContext& c, Step step, Type type, int size) {
  if (IsScale(size)) return {.type = type, .base = step.base, .index = step.index, .scale = size == 1 ? 0 : size};
  c.out.Code(Ins::Imul, step.index, size, "i465a");
  return {.type = type, .base = step.base, .index = step.index};
}

// With -bc: a null array, a level of the wrong kind or an index beyond the upper bound raises its fault, after which
// the access is passed over.
void CheckBounds(ExpressionContext& c, Step step, bool expectSubArrays, LocalLabel done) {
  const LocalLabel checked = c.out.NewLabel(), outside = c.out.NewLabel(), inside = c.out.NewLabel();
  c.out.Code(Ins::Test, step.base, step.base, "i441");
  c.out.Jump(Ins::Jz, outside, "i442");
  c.out.Code(Ins::Mov, Reg::Esi, At(step.base, -8), "i443");
  c.out.Code(Ins::Mov, Reg::Edi, At(step.base, -4), "i444");
  c.out.Code(Ins::Test, Reg::Edi, static_cast<int32_t>(kSubArrayBit), "i445");
  c.out.Jump(expectSubArrays ? Ins::Jnz : Ins::Jz, checked, "i446");
  c.out.Code(Ins::Mov, Reg::Esi, step.base, "i447");
  c.out.Call(expectSubArrays ? "%_UnexpectedLowestDim" : "%_UnexpectedHigherDim", "i448");
  c.out.Jump(Ins::Jmp, done, "i449", Direction::FarForward);
  c.out.EmitLabel(checked);
  c.out.Code(Ins::Dec, Reg::Esi);
  // Unsigned, so that a negative index is outside too.
  c.out.Code(Ins::Cmp, Reg::Esi, step.index, "i456");
  c.out.Jump(Ins::Jae, inside, "i460");
  c.out.EmitLabel(outside);
  c.out.Call("%_OutOfBounds", "i462");
  c.out.Jump(Ins::Jmp, done, "i463", Direction::FarForward);
  c.out.EmitLabel(inside);
}

// Compiles one subscript, and gives the registers of the base and the index. Both have left the stack.
Step Subscript(ExpressionContext& c, Token array, bool first, Token& terminator) {
  Expression index = Expresso(c);
  terminator = index.next;
  if (index.IsEmpty()) c.Fail(Error::Syntax);
  if (!(IsNarrow(index.type) || IsWord(index.type))) c.Fail(Error::TypeMismatch);
  Load(c, index);
  if (first) {
    const Value value = c.stack.ReleaseAccumulator();
    const Step step{HighHalf(value.reg), value.reg};
    Move(c, step.base, array, Type::KLong);
    return step;
  }
  const ExpressionStack::Pair pair = c.stack.Topax2();
  return {pair.second.reg, pair.top.reg};
}

void PushElement(ExpressionContext& c, Reg reg, Type type, Owner owner) {
  if (IsFloating(type)) return c.stack.Push({Reg::Eax, type});
  c.stack.Push({reg, IsComposite(type) ? type : Widened(type), owner});
}

int TypeCode(Type type) { return Number(type) > kLargestTypeCode ? kGenericCompositeCode : Number(type); }

}  // namespace

bool AcceptEmptyBrackets(ExpressionContext& c) {
  if (c.tokens.PeekToken() != Keyword::OpenBracket || c.tokens.PeekToken(2) != Keyword::CloseBracket) return false;
  c.tokens.NextToken();
  c.tokens.NextToken();
  return true;
}

Element ExpressArray(ExpressionContext& c, Token array, Access access) {
  EnsureStorage(c, array);
  const Type elementType = DeclaredType(c, array);
  const int size = c.SizeOf(elementType);
  c.tokens.Expect(Keyword::OpenBracket);
  if (c.tokens.PeekToken() == Keyword::CloseBracket) c.Fail(Error::Syntax);

  for (bool first = true;; first = false) {
    Token terminator;
    const Step step = Subscript(c, array, first, terminator);
    bool last = terminator == Keyword::CloseBracket;
    bool node = false;
    if (terminator == Keyword::Comma && c.tokens.Accept(Keyword::CloseBracket)) last = node = true;
    if (!last && terminator != Keyword::Comma) c.Fail(Error::Syntax);

    const LocalLabel done = c.out.NewLabel();
    if (c.options.boundsCheck) CheckBounds(c, step, !last || node, done);
    const Reg result = step.index;
    if (!last || node) {
      const Memory slot{.type = Type::KLong, .base = step.base, .index = step.index, .scale = 4};
      c.out.Code(access == Access::Slot && last ? Ins::Lea : Ins::Mov, result, slot, "i464");
      if (c.options.boundsCheck) c.out.EmitLabel(done);
      PushElement(c, result, Type::KLong, Owner::Temporary);
      if (last) return {Type::KLong, true};
      continue;
    }

    Type pushed = elementType;
    Owner owner = Owner::Temporary;
    const bool isString = elementType == Type::String;
    const bool wantsAddress = access == Access::Slot || access == Access::Handle ||
                              (access == Access::Address && !isString) || IsComposite(elementType);
    if (access == Access::Handle && !isString) c.Fail(Error::Syntax);
    const Memory element = ElementAt(c, step, IsNarrow(elementType) ? elementType : Type::KLong, size);
    if (wantsAddress) {
      c.out.Code(Ins::Lea, result, element, "i464");
      if (!IsComposite(elementType) || access != Access::Value) pushed = Type::KLong;
    } else if (IsFloating(elementType)) {
      c.stack.MakeRoomOnX87();
      c.out.Code(Ins::Fld, element.As(elementType), "i464");
    } else {
      c.out.Load(result, element.As(elementType), "i464");
      if (isString) owner = Owner::Variable;
    }
    if (c.options.boundsCheck) c.out.EmitLabel(done);
    PushElement(c, result, pushed, owner);
    return {elementType, false};
  }
}

void ExpressStringByte(ExpressionContext& c, Token string, Access access) {
  if (string) {
    EnsureStorage(c, string);
    const Reg reg = c.stack.AllocAccumulator(Type::KLong, Owner::Variable);
    Move(c, reg, string, Type::KLong);
  } else if (c.stack.Top().type != Type::String) {
    c.Fail(Error::Compiler, "stringByte");
  }
  c.tokens.Expect(Keyword::OpenBrace);
  Expression index = Expresso(c);
  if (index.IsEmpty() || index.next != Keyword::CloseBrace) c.Fail(Error::Syntax);
  if (!IsWord(index.type) && !IsNarrow(index.type)) c.Fail(Error::TypeMismatch);
  Load(c, index);
  const ExpressionStack::Pair pair = c.stack.Topax2();
  const Reg base = pair.second.reg;
  const Reg result = pair.top.reg;
  const bool frees = pair.second.owner == Owner::Temporary;

  const LocalLabel done = c.out.NewLabel();
  if (c.options.boundsCheck) {
    // Every index up to the length passes, so that the closing zero byte can be read.
    const LocalLabel outside = c.out.NewLabel(), inside = c.out.NewLabel();
    c.out.Code(Ins::Test, base, base, "i441");
    c.out.Jump(Ins::Jz, outside, "i442");
    c.out.Code(Ins::Mov, Reg::Esi, At(base, -8), "i443");
    c.out.Code(Ins::Cmp, result, Reg::Esi, "i456");
    c.out.Jump(Ins::Jbe, inside, "i460");
    c.out.EmitLabel(outside);
    c.out.Call("%_OutOfBounds", "i462");
    c.out.Jump(Ins::Jmp, done, "i463");
    c.out.EmitLabel(inside);
  }
  const Memory byte{.type = Type::UByte, .base = base, .index = result};
  if (access == Access::Value) {
    c.out.Load(result, byte, "i464");
  } else {
    c.out.Code(Ins::Lea, result, byte, "i464");
  }
  c.out.EmitLabel(done);
  if (frees) {
    c.out.Code(Ins::Mov, Reg::Esi, base, "i463a");
    c.out.Call("%____free", "i463b");
  }
  c.stack.Push({result, access == Access::Value ? Type::SLong : Type::KLong, Owner::Temporary});
}

Token DimensionArray(ExpressionContext& c, Token array, Dimensioning how) {
  EnsureStorage(c, array);
  const Memory variable = PlaceOf(c.symbols[array], Type::KLong);
  if (AcceptEmptyBrackets(c)) {
    FreeVariable(c, c.symbols[array]);
    c.out.Code(Ins::Mov, variable, 0, "i431a");
    return c.tokens.NextToken();
  }
  c.tokens.Expect(Keyword::OpenBracket);
  Type type = DeclaredType(c, array);
  int size = c.SizeOf(type);
  bool node = false;

  c.out.Code(Ins::Sub, Reg::Esp, kArgumentBlock, "i430");
  int dimensions = 0;
  for (;;) {
    if (++dimensions > kMostDimensions) c.Fail(Error::TooManyArguments);
    Expression bound = Expresso(c);
    if (bound.IsEmpty()) c.Fail(Error::Syntax);
    Load(c, bound);
    ConvertTop(c, Type::KLong);
    const Value value = c.stack.ReleaseAccumulator();
    c.out.Code(Ins::Mov, At(Reg::Esp, 16 + 4 * (dimensions - 1)), value.reg, "i432");
    if (bound.next == Keyword::CloseBracket) break;
    if (bound.next != Keyword::Comma) c.Fail(Error::Syntax);
    if (c.tokens.Accept(Keyword::CloseBracket)) {
      node = true;
      break;
    }
  }
  if (node) {
    type = Type::KLong;
    size = 4;
  }
  // The block of a larger element would be too small for it.
  if (size > 0xFFFF) c.Fail(Error::Overflow);
  const uint32_t info = static_cast<uint32_t>((node ? 0xE000 : 0xC000) | TypeCode(type)) << 16 | size;

  c.out.Load(Reg::Esi, variable, "i433a");
  c.out.Code(Ins::Mov, At(Reg::Esp, 0), Reg::Esi, "i433");
  c.out.Code(Ins::Mov, At(Reg::Esp, 4), dimensions, "i434");
  c.out.Code(Ins::Mov, At(Reg::Esp, 8), static_cast<int32_t>(info), "i435");
  c.out.Code(Ins::Mov, At(Reg::Esp, 12), 0, "i436");
  c.out.Call(how == Dimensioning::Redim ? "%_RedimArray" : "%_DimArray", "i437");
  c.out.Code(Ins::Add, Reg::Esp, kArgumentBlock, "i438");
  if (how == Dimensioning::Redim) {
    // A shape that does not fit the array gives -1, and the array must stay as it was.
    const LocalLabel fits = c.out.NewLabel(), done = c.out.NewLabel();
    c.out.Code(Ins::Cmp, Reg::Eax, -1, "i439a");
    c.out.Jump(Ins::Jne, fits, "i439b");
    c.out.Call("%_UnexpectedHigherDim", "i439c");
    c.out.Jump(Ins::Jmp, done, "i439d");
    c.out.EmitLabel(fits);
    c.out.Store(variable, Reg::Eax, "i439e");
    c.out.EmitLabel(done);
  } else {
    c.out.Store(variable, Reg::Eax, "i439");
  }
  return c.tokens.NextToken();
}

}  // namespace kova
