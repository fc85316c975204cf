// "&" and "&&" load addresses without looking at the values; a bit field works on the raw bits of its source in
// esi, with the field's offset and width in ecx and edi, which is why the source and the field expressions are all
// taken into registers of their own first.

#include "compiler/expressions/addresses.h"

#include "compiler/emit/storage.h"
#include "compiler/expressions/arrays.h"
#include "compiler/expressions/calls.h"
#include "compiler/expressions/composites.h"
#include "compiler/expressions/convert.h"
#include "compiler/expressions/move.h"

namespace kova {

// "&" gives the address of the data, so a string's or composite's pointer itself; "&&" the address of the variable
// that holds that pointer.
Expression ParseAddress(ExpressionContext& c, bool handle) {
  const Token operand = c.tokens.NextToken();
  Expression e{.type = Type::KLong};
  switch (operand.kind()) {
    case TokenKind::Function:
      if (handle) c.Fail(Error::KindMismatch);
      ExpressFunctionAddress(c, operand);
      e.type = Type::FuncAddr;
      return e;
    case TokenKind::Literal:
    case TokenKind::LocalConstant:
    case TokenKind::SharedConstant: {
      const bool isString = c.TokenType(operand) == Type::String;
      if (!isString) c.Fail(operand.kind() == TokenKind::Literal ? Error::TypeMismatch : Error::KindMismatch);
      if (handle) c.Fail(Error::Literal);
      if (operand.IsConstant() && c.symbols[operand].r_addr.empty()) c.Fail(Error::Undefined);
      EnsureStorage(c, operand);
      const Reg reg = c.stack.AllocAccumulator(Type::KLong, Owner::Temporary);
      Move(c, reg, operand, Type::String);
      return e;
    }
    case TokenKind::Array: {
      EnsureStorage(c, operand);
      if (AcceptEmptyBrackets(c)) {
        const Memory variable = PlaceOf(c.symbols[operand], Type::KLong);
        const Reg reg = c.stack.AllocAccumulator(Type::KLong, Owner::Temporary);
        c.out.Code(handle ? Ins::Lea : Ins::Mov, reg, variable, "i439");
        return e;
      }
      const Type element = DeclaredType(c, operand);
      if (IsComposite(element)) {
        ExpressArray(c, operand, Access::Value);
        if (c.tokens.PeekToken().IsComponent()) {
          if (handle) c.Fail(Error::Syntax);
          LoadComponentAddress(c, ComponentsOfTop(c, element));
        } else if (handle) {
          c.Fail(Error::Syntax);
        }
        c.stack.RetypeTop(Type::KLong);
        return e;
      }
      // A string element's address is the pointer that it holds, which the stack must see as a number.
      ExpressArray(c, operand, handle ? Access::Handle : Access::Address);
      c.stack.RetypeTop(Type::KLong);
      return e;
    }
    case TokenKind::Variable: {
      EnsureStorage(c, operand);
      const Type type = DeclaredType(c, operand);
      const bool holdsPointer = type == Type::String || IsComposite(type);
      if (IsComposite(type) && c.tokens.PeekToken().IsComponent()) {
        if (handle) c.Fail(Error::Syntax);
        LoadComponentAddress(c, Composite(c, operand));
        return e;
      }
      if (handle && !holdsPointer) c.Fail(Error::Syntax);
      const Memory variable = PlaceOf(c.symbols[operand], Type::KLong);
      const Reg reg = c.stack.AllocAccumulator(Type::KLong, Owner::Temporary);
      c.out.Code(holdsPointer && !handle ? Ins::Mov : Ins::Lea, reg, variable, "i642");
      return e;
    }
    default:
      c.Fail(Error::KindMismatch);
  }
}

// One expression packs the field as width << 5 | offset. "{" extends the field with zeros, "{{" with its sign.
Expression ParseBitField(ExpressionContext& c, Expression source) {
  const bool signExtends = c.tokens.NextToken() == Keyword::OpenDoubleBrace;
  const Type type = source.type;
  if (!(IsNarrow(type) || IsInt32(type) || type == Type::Single)) c.Fail(Error::TypeMismatch);
  if (source.operand) {
    // The raw bits of the variable, a SINGLE's too.
    const Reg reg = c.stack.AllocAccumulator(Type::KLong, Owner::Temporary);
    Move(c, reg, source.operand, type == Type::Single && !source.operand.IsLiteralOrConstant() ? Type::KLong : type);
    if (type == Type::Single && source.operand.IsLiteralOrConstant()) c.Fail(Error::TypeMismatch);
  } else if (type == Type::Single) {
    // A SINGLE that has been worked out lies on the x87 stack: its bits go through the frame's scratch words.
    const Reg reg = c.stack.RetypeTop(Type::KLong);
    c.out.Code(Ins::Fstp, FrameScratch(Type::Single), "i469");
    c.out.Load(reg, FrameScratch(Type::KLong), "i469a");
  } else if (source.condition != Condition::None) {
    Load(c, source);
  }

  int fields = 0;
  for (;;) {
    Expression field = Expresso(c);
    if (field.IsEmpty()) c.Fail(Error::Syntax);
    if (!IsInt32(field.type) && !IsNarrow(field.type)) c.Fail(Error::TypeMismatch);
    Load(c, field);
    ConvertTop(c, Type::KLong);
    ++fields;
    if (field.next == Keyword::CloseBrace) break;
    if (field.next != Keyword::Comma || fields == 2) c.Fail(Error::Syntax);
  }
  if (signExtends) c.tokens.Expect(Keyword::CloseBrace);

  // The offset of two expressions waits on the machine stack.
  if (fields == 2) c.stack.PopToMachineStack();
  const ExpressionStack::Pair pair = c.stack.Topax2();
  const Reg r = pair.top.reg;
  c.out.Code(Ins::Mov, Reg::Esi, pair.second.reg, "i470");
  if (!signExtends) {
    if (fields == 2) {
      c.out.Code(Ins::Pop, Reg::Ecx, "i479");
    } else {
      c.out.Code(Ins::Mov, Reg::Ecx, r, "i471");
    }
    c.out.Code(Ins::Shr, Reg::Esi, Reg::Cl, "i472");
    c.out.Code(Ins::Mov, Reg::Edi, -1, "i473");
    if (fields == 2) {
      c.out.Code(Ins::Mov, Reg::Ecx, r, "i482");
    } else {
      c.out.Code(Ins::Shr, Reg::Ecx, 5, "i474");
    }
    c.out.Code(Ins::Shl, Reg::Edi, Reg::Cl, "i475");
    c.out.Code(Ins::Not, Reg::Edi, "i476");
    c.out.Code(Ins::And, Reg::Esi, Reg::Edi, "i477");
  } else {
    // Shift the field up to the top, then arithmetically down to bit 0.
    if (fields == 2) {
      c.out.Code(Ins::Pop, Reg::Edi, "i479a");
      c.out.Code(Ins::Mov, Reg::Ecx, r, "i479b");
    } else {
      c.out.Code(Ins::Mov, Reg::Edi, r, "i479c");
      c.out.Code(Ins::Mov, Reg::Ecx, Reg::Edi, "i479d");
      c.out.Code(Ins::Shr, Reg::Ecx, 5, "i479e");
      c.out.Code(Ins::And, Reg::Edi, 31, "i479f");
      c.out.Code(Ins::And, Reg::Ecx, 31, "i479g");
    }
    c.out.Code(Ins::Add, Reg::Ecx, Reg::Edi, "i479h");
    c.out.Code(Ins::Neg, Reg::Ecx, "i479i");
    c.out.Code(Ins::Add, Reg::Ecx, 32, "i479j");
    c.out.Code(Ins::Shl, Reg::Esi, Reg::Cl, "i479k");
    c.out.Code(Ins::Add, Reg::Ecx, Reg::Edi, "i479l");
    c.out.Code(Ins::Sar, Reg::Esi, Reg::Cl, "i479m");
  }
  c.out.Code(Ins::Mov, r, Reg::Esi, "i478");
  c.stack.Push({r, Type::KLong, Owner::Temporary});
  return {.type = Type::KLong};
}

}  // namespace kova
