// A composite value is the address of its data, so walking its components is adding offsets to an address. The
// address stays on the expression stack and the offset of the members named so far stays pending, to be added by the
// final access; only a member subscript that is not a constant writes code.

#include "compiler/expressions/composites.h"

#include "compiler/expressions/arrays.h"
#include "compiler/expressions/expression.h"
#include "compiler/expressions/literals.h"
#include "compiler/expressions/move.h"

namespace kova {
namespace {

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

int Log2(int n) {
  int k = 0;
  while ((1 << k) < n) ++k;
  return k;
}

int ElementSize(ExpressionContext& c, const Member& member) {
  return member.stringLength > 0 ? member.stringLength : c.SizeOf(member.type);
}

// "[" subscript "]" after a member declared with one. A constant is folded into the offset.
void MemberSubscript(ExpressionContext& c, const Member& member, Reference& reference) {
  c.tokens.Expect(Keyword::OpenBracket, Error::Component);
  if (c.tokens.Accept(Keyword::CloseBracket)) {
    // The whole inline array.
    reference.size = member.size;
    reference.isWholeArray = true;
    if (c.tokens.PeekToken().IsComponent()) c.Fail(Error::Syntax);
    return;
  }
  const int size = ElementSize(c, member);
  reference.size = size;
  Expression index = Expresso(c);
  if (index.IsEmpty()) c.Fail(Error::Syntax);
  if (index.next != Keyword::CloseBracket) c.Fail(Error::Component);
  if (!IsWord(index.type) && !IsNarrow(index.type)) c.Fail(Error::TypeMismatch);

  if (index.operand && index.operand.IsLiteralOrConstant()) {
    EnsureStorage(c, index.operand);
    const int64_t value = LiteralInteger(c.symbols[index.operand].r_addr, c.TokenType(index.operand));
    // Below 0 or above the bound would reach the memory around the member.
    if (value < 0 || value > member.upperBound) c.Fail(Error::Overflow);
    reference.offset += static_cast<int>(value) * size;
    return;
  }

  Load(c, index);
  const ExpressionStack::Pair pair = c.stack.Topax2();
  const Reg base = pair.second.reg;
  const Reg scaled = pair.top.reg;
  if (c.options.boundsCheck) {
    // Unsigned, so that a negative subscript fails too.
    const LocalLabel inside = c.out.NewLabel();
    c.out.Code(Ins::Cmp, scaled, member.upperBound, "i296");
    c.out.Jump(Ins::Jbe, inside, "i297");
    c.out.Code(Ins::Xor, scaled, scaled, "i299");
    c.out.Call("%_OutOfBounds", "i300");
    c.out.EmitLabel(inside);
  }
  if (size != 1) {
    if (IsPowerOfTwo(size) && size <= 1024) {
      c.out.Code(Ins::Shl, scaled, Log2(size), "i302a");
    } else {
      c.out.Code(Ins::Imul, scaled, size, "i302b");
    }
  }
  c.out.Code(Ins::Lea, base, Memory{.base = base, .index = scaled}, "i303");
  c.stack.Push({base, Type::KLong, Owner::Temporary});
}

}  // namespace

Reference Composite(ExpressionContext& c, Token name) {
  EnsureStorage(c, name);
  const Type type = DeclaredType(c, name);
  if (name.kind() == TokenKind::Array) {
    const Element element = ExpressArray(c, name, Access::Value);
    if (element.isNode) return {.type = Type::KLong, .size = 4, .isNode = true};
    if (!IsComposite(element.type)) c.Fail(Error::Component);
    c.stack.RetypeTop(Type::KLong);
    return ComponentsOfTop(c, element.type);
  }
  if (!IsComposite(type)) c.Fail(Error::Component);
  const Reg reg = c.stack.AllocAccumulator(Type::KLong, Owner::Temporary);
  Move(c, reg, name, Type::KLong);
  return ComponentsOfTop(c, type);
}

Reference ComponentsOfTop(ExpressionContext& c, Type type) {
  Reference reference{.type = type, .size = c.SizeOf(type)};
  while (c.tokens.PeekToken().IsComponent()) {
    if (!IsComposite(reference.type)) c.Fail(Error::Component);
    const Token component = c.tokens.NextToken();
    const Member* member = c.types[reference.type].FindMember(component);
    if (!member) c.Fail(Error::Component);
    reference.member = member;
    reference.isWholeArray = false;
    reference.type = member->type;
    reference.offset += member->offset;
    reference.size = ElementSize(c, *member);
    if (component.kind() == TokenKind::ArrayComponent) MemberSubscript(c, *member, reference);
  }
  // Set after the loop, so that a subscript's own components do not leave theirs here.
  c.lastMember = reference.member;
  return reference;
}

void LoadComponent(ExpressionContext& c, const Reference& reference) {
  // Its address is all that stands for it; a value would be its first element.
  if (reference.isWholeArray) c.Fail(Error::KindMismatch);
  const Value address = c.stack.ReleaseAccumulator();
  const Reg reg = address.reg;
  const Type type = reference.type;
  const Memory place = At(reg, reference.offset, type);
  if (IsComposite(type)) {
    if (reference.offset != 0) c.out.Code(Ins::Lea, reg, place, "i314");
    return c.stack.Push({reg, type, Owner::Temporary});
  }
  if (type == Type::String) {
    // A fixed-length field becomes a new string of its bytes up to the first zero.
    c.out.Code(Ins::Lea, Reg::Esi, place, "i308");
    c.out.Code(Ins::Mov, Reg::Edi, reference.size, "i310");
    c.out.Call("%_CompositeStringToString", "i311");
    c.out.Code(Ins::Mov, reg, Reg::Esi, "i312");
    return c.stack.Push({reg, Type::String, Owner::Temporary});
  }
  if (IsFloating(type)) {
    c.stack.MakeRoomOnX87();
    c.out.Code(Ins::Fld, place, "i313a");
    return c.stack.Push({Reg::Eax, type});
  }
  c.out.Load(reg, place, "i313b");
  c.stack.Push({reg, Widened(type), Owner::Temporary});
}

void LoadComponentAddress(ExpressionContext& c, const Reference& reference) {
  const Value address = c.stack.ReleaseAccumulator();
  if (reference.offset != 0) c.out.Code(Ins::Lea, address.reg, At(address.reg, reference.offset), "i315");
  c.stack.Push({address.reg, Type::KLong, Owner::Temporary});
}

}  // namespace kova
