// The address goes into esi and an offset or index into edi, which spilling and reloading never touch, so that the
// value to store can still be reloaded after them.

#include "compiler/expressions/at_operand.h"

#include "compiler/expressions/convert.h"
#include "compiler/expressions/expression.h"
#include "compiler/expressions/literals.h"
#include "compiler/expressions/move.h"

namespace kova {
namespace {

struct Offset {
  bool present = false;
  bool scaled = false;       // an element index, not a byte offset
  int32_t displacement = 0;  // of a constant offset or index
  bool inRegister = false;
};

bool IsAddressWord(Type type) { return IsWord(type) || IsNarrow(type); }

// Pushes the expression as a KLONG word, unless it is a constant, which is given back.
std::optional<int32_t> WordOrConstant(ExpressionContext& c, Expression& e) {
  if (e.IsEmpty()) c.Fail(Error::TooFewArguments);
  if (!IsAddressWord(e.type)) c.Fail(Error::TypeMismatch);
  if (e.operand && e.operand.IsLiteralOrConstant()) {
    EnsureStorage(c, e.operand);
    return ConvertLiteral(c.symbols[e.operand].r_addr, c.TokenType(e.operand), Type::KLong)[0];
  }
  Load(c, e);
  ConvertTop(c, Type::KLong);
  return std::nullopt;
}

// "(" address ["," (offset | "[" index "]")] ")"
Offset ReadOperand(ExpressionContext& c) {
  c.tokens.Expect(Keyword::OpenParen);
  Expression address = Expresso(c);
  if (address.IsEmpty()) c.Fail(Error::TooFewArguments);
  if (!IsAddressWord(address.type)) c.Fail(Error::TypeMismatch);
  Load(c, address);
  ConvertTop(c, Type::KLong);

  Offset offset;
  if (address.next == Keyword::CloseParen) return offset;
  if (address.next != Keyword::Comma) c.Fail(Error::Syntax);
  offset.present = true;
  offset.scaled = c.tokens.Accept(Keyword::OpenBracket);
  Expression e = Expresso(c);
  const std::optional<int32_t> constant = WordOrConstant(c, e);
  if (offset.scaled) {
    if (e.next != Keyword::CloseBracket) c.Fail(Error::Syntax);
    c.tokens.Expect(Keyword::CloseParen);
  } else if (e.next != Keyword::CloseParen) {
    c.Fail(Error::Syntax);
  }
  offset.inRegister = !constant;
  offset.displacement = constant.value_or(0);
  return offset;
}

// Takes the operand's values off the stack into esi and edi.
Memory PlaceOfOperand(ExpressionContext& c, Type type, const Offset& offset) {
  const int size = c.SizeOf(type);
  Memory place{.type = type, .base = Reg::Esi};
  if (offset.inRegister) {
    const Value index = c.stack.ReleaseAccumulator();
    c.out.Code(Ins::Mov, Reg::Edi, index.reg, "i491b");
    place.index = Reg::Edi;
    if (offset.scaled && size != 1) {
      if (size == 2 || size == 4 || size == 8) {
        place.scale = size;
      } else {
        // No scale multiplies by 12.
        c.out.Code(Ins::Imul, Reg::Edi, size, "i491c");
      }
    }
  } else {
    place.displacement = offset.scaled ? offset.displacement * size : offset.displacement;
  }
  const Value address = c.stack.ReleaseAccumulator();
  c.out.Code(Ins::Mov, Reg::Esi, address.reg, "i491a");
  return place;
}

}  // namespace

Memory ParseAtOperand(ExpressionContext& c, Type type) {
  c.stack.FlushAccumulators();
  const Offset offset = ReadOperand(c);
  return PlaceOfOperand(c, type, offset);
}

AtStore ParseAtOperandForStore(ExpressionContext& c, Type type) {
  const Offset offset = ReadOperand(c);
  const Memory place = PlaceOfOperand(c, type, offset);
  const Value value = c.stack.ReleaseAccumulator();
  return {place, value.reg};
}

}  // namespace kova
