// Precedence climbing over the token stream. Each level parses one operand and then applies every operator that binds
// tighter than the operator it was called for; operators of equal precedence therefore group from the left.
//
// An operand that is a single variable, literal or constant stays unloaded until its operator applies, so that
// `x + F(@x)` sees the x that F has written, and so that a constant right operand can be an immediate. A comparison
// leaves its outcome in the flags, and it is made into -1 or 0 only where a value is needed.

#include "compiler/expressions/expression.h"

#include "compiler/emit/storage.h"
#include "compiler/expressions/addresses.h"
#include "compiler/expressions/arrays.h"
#include "compiler/expressions/calls.h"
#include "compiler/expressions/composites.h"
#include "compiler/expressions/convert.h"
#include "compiler/expressions/intrinsics.h"
#include "compiler/expressions/literals.h"
#include "compiler/expressions/move.h"
#include "compiler/expressions/operators.h"

namespace kova {
namespace {

// The line that the console shows before the error when the operand table refuses a pair of types.
constexpr std::string_view kOperandTypesRefused = "Expresso : typemismatcha";

// Deeper than any sensible source, and far from the end of the machine stack.
constexpr int kDeepestNesting = 200;

struct NestingGuard {
  explicit NestingGuard(ExpressionContext& context) : c(context) {
    if (++c.nesting > kDeepestNesting) {
      --c.nesting;
      c.Fail(Error::Overflow);
    }
  }
  ~NestingGuard() { --c.nesting; }
  ExpressionContext& c;
};

bool IsTerminator(Token token) {
  return token.IsAnyOf(TokenKind::EndOfLine, TokenKind::Colon, TokenKind::Separator, TokenKind::ClosingBracket);
}

Expression ParseLevel(ExpressionContext& c, int precedence);

Type OperandType(ExpressionContext& c, Token token) {
  if (token.kind() == TokenKind::CharLiteral) return Type::SLong;
  if (token.IsLiteralOrConstant()) {
    const Type type = c.TokenType(token);
    if (type == Type::None) c.Fail(Error::Undefined);
    return Widened(type);
  }
  const Type declared = DeclaredType(c, token);
  return IsComposite(declared) ? declared : Widened(declared);
}

void MakeValue(ExpressionContext& c, Expression& e) {
  if (e.condition == Condition::None) return;
  const Reg reg = c.stack.Top().reg;
  const LocalLabel done = c.out.NewLabel();
  // mov keeps the flags that the comparison set.
  c.out.EmitAsm(";>peep");
  c.out.Code(Ins::Mov, reg, 0, "i466");
  c.out.Jump(JumpIfFails(e.condition), done, "i467");
  c.out.Code(Ins::Not, reg, "i468");
  c.out.EmitLabel(done);
  c.out.EmitAsm(";+peep");
  e.condition = Condition::None;
}

// Loads an unloaded operand and converts it. Afterwards it is the top of the stack.
void LoadAs(ExpressionContext& c, Expression& e, Type to) {
  if (e.operand) {
    const Reg reg = c.stack.AllocAccumulator(e.type, Owner::Variable);
    Move(c, reg, e.operand, e.type);
    e.operand = {};
  }
  MakeValue(c, e);
  if (to != Type::None && to != e.type) ConvertTop(c, to);
}

// The operators whose code calls the run-time, which changes every register and may use the x87 stack.
bool CallsRunTime(Keyword keyword, Type type) {
  if (type == Type::String || keyword == Keyword::Power) return true;
  if (type != Type::Giant) return false;
  const bool isShift = keyword == Keyword::ShiftLeft || keyword == Keyword::ShiftRight ||
                       keyword == Keyword::ShiftDown || keyword == Keyword::ShiftUp;
  return isShift || keyword == Keyword::Star || keyword == Keyword::Slash || keyword == Keyword::Backslash ||
         keyword == Keyword::Mod;
}

bool TakesImmediate(Keyword keyword, OperatorClass operatorClass) {
  switch (operatorClass) {
    case OperatorClass::Comparison:
    case OperatorClass::Bitwise:
    case OperatorClass::Addition:
    case OperatorClass::Shift:
      return true;
    case OperatorClass::Arithmetic:
      return keyword == Keyword::Minus || keyword == Keyword::Star;
    default:
      return false;
  }
}

OperandTypes TypesOf(ExpressionContext& c, Token op, Type left, Type right) {
  const OperatorClass operatorClass = op.operatorClass();
  if (left == Type::String || right == Type::String) {
    if (left != right) c.Fail(Error::TypeMismatch);
    if (operatorClass == OperatorClass::Comparison) return {left, right, Type::String, Type::KLong};
    if (operatorClass == OperatorClass::Addition) return {left, right, Type::String, Type::String};
    c.Fail(Error::TypeMismatch);
  }
  if (IsComplex(left) || IsComplex(right)) c.Fail(Error::TypeMismatch);
  if (Number(left) >= OperandTable::kTypes || Number(right) >= OperandTable::kTypes) c.Fail(Error::TypeMismatch);
  const std::optional<OperandTypes> types = c.copx.Find(operatorClass, left, right);
  if (!types || types->operation == Type::None) c.Fail(Error::TypeMismatch, kOperandTypesRefused);
  OperandTypes found = *types;
  if (found.left == Type::None) found.left = left;
  if (found.right == Type::None) found.right = right;
  return found;
}

std::optional<int32_t> ImmediateOf(ExpressionContext& c, const Expression& right, Type type, Token op) {
  if (!right.operand || !right.operand.IsLiteralOrConstant() || !IsWord(type) || right.type == Type::String) {
    return std::nullopt;
  }
  if (!TakesImmediate(op.keyword(), op.operatorClass()) || !IsWord(right.type)) return std::nullopt;
  EnsureStorage(c, right.operand);
  const Symbol& symbol = c.symbols[right.operand];
  if (symbol.r_addr.empty()) c.Fail(Error::Undefined);
  return ConvertLiteral(symbol.r_addr, c.TokenType(right.operand), type)[0];
}

// Complex values are the addresses of their two parts. The run-time writes a sum, difference, product or quotient
// into a pair of frame temporaries of the statement, and compares two values for equality.
Expression ApplyComplex(ExpressionContext& c, Token op, Expression left, Expression right) {
  const Type type = left.type;
  if (right.type != type) c.Fail(Error::TypeMismatch);
  const Keyword keyword = op.keyword();
  const bool equal = keyword == Keyword::Equal || keyword == Keyword::DoubleEqual || keyword == Keyword::NotUnequal;
  const bool unequal = keyword == Keyword::Unequal || keyword == Keyword::NotEqual;
  const std::string_view name = type == Type::SComplex ? "SCOMPLEX" : "DCOMPLEX";
  std::string_view routine;
  switch (keyword) {
    case Keyword::Plus:
      routine = "%_add.";
      break;
    case Keyword::Minus:
      routine = "%_sub.";
      break;
    case Keyword::Star:
      routine = "%_mul.";
      break;
    case Keyword::Slash:
      routine = "%_div.";
      break;
    default:
      // Complex values have no order.
      if (!equal && !unequal) c.Fail(Error::TypeMismatch);
  }

  bool swapped = false;
  if (left.operand && !right.operand) swapped = true;
  LoadAs(c, left, Type::None);
  LoadAs(c, right, Type::None);
  c.stack.FlushAllBut(2);
  const ExpressionStack::Pair pair = c.stack.Topax2();
  const Reg leftReg = swapped ? pair.top.reg : pair.second.reg;
  const Reg rightReg = swapped ? pair.second.reg : pair.top.reg;

  if (equal || unequal) {
    if (leftReg != Reg::Eax) c.out.Code(Ins::Xchg, Reg::Eax, Reg::Ebx, "i680a");
    c.out.Call(Text("%_compare.", name), "i680b");
    c.stack.AllocAccumulator(Type::KLong);
    return {.type = Type::KLong, .condition = equal ? Condition::Equal : Condition::NotEqual};
  }
  const int count = c.statement.complexCount++;
  HiddenVariable(c, Text(".complex1.", Hex(count)), Type::Double);
  const Token result = HiddenVariable(c, Text(".complex0.", Hex(count)), Type::Double);
  c.out.Code(Ins::Mov, Reg::Edi, rightReg, "i680");
  c.out.Code(Ins::Mov, Reg::Esi, leftReg, "i681");
  c.out.Code(Ins::Lea, Reg::Eax, PlaceOf(c.symbols[result], Type::KLong), "i682");
  c.out.Call(Text(routine, name), "i779");
  c.stack.Push({Reg::Eax, type, Owner::Temporary});
  return {.type = type};
}

// Whether the rest of the value, after `next`, is nothing but further joins of variables, literals and constants
// other than `target`: loading those runs no code, and none of them reads the target.
bool OnlyPlainJoinsFollow(ExpressionContext& c, Token next, Token target) {
  for (int ahead = 1; next == Keyword::Plus; ahead += 2) {
    const Token operand = c.tokens.PeekToken(ahead);
    const bool plain =
        operand.IsAnyOf(TokenKind::Variable, TokenKind::Literal, TokenKind::LocalConstant, TokenKind::SharedConstant) &&
        operand.index() != target.index();
    if (!plain) return false;
    next = c.tokens.PeekToken(ahead + 1);
  }
  return IsTerminator(next) || next.kind() == TokenKind::Statement;
}

// `variable = variable + R`, where this join is what ends the value or only plain joins follow it: the variable's
// string is loaded after R, and no code of the program runs between that load and the store, so the join may take
// the string over and grow it in place. That makes a loop appending to a string linear. The string reached through
// an array, a member or a call is never taken, and a variable joined to itself is copied by the run-time.
bool TakesOverTarget(ExpressionContext& c, Token op, const Expression& left, Token next, int precedence) {
  const Token target = c.statement.appendTarget;
  if (!target || op != Keyword::Plus || precedence != 0 || c.nesting != 1 || left.type != Type::String) return false;
  if (!left.operand || left.operand.kind() != TokenKind::Variable || !left.operand.IsSymbol() ||
      left.operand.index() != target.index()) {
    return false;
  }
  const bool endsValue = next.kind() != TokenKind::BinaryOperator || next.precedence() <= precedence;
  return endsValue || OnlyPlainJoinsFollow(c, next, target);
}

Expression ApplyBinary(ExpressionContext& c, Token op, Expression left, Expression right, bool takeOver = false) {
  if (right.IsEmpty()) c.Fail(Error::Syntax);
  MakeValue(c, right);
  if (IsComplex(left.type) || IsComplex(right.type)) return ApplyComplex(c, op, left, right);
  const OperandTypes types = TypesOf(c, op, left.type, right.type);
  const Keyword keyword = op.keyword();
  const Token takenOver = takeOver ? left.operand : Token();
  const std::optional<int32_t> immediate = ImmediateOf(c, right, types.operation, op);

  bool swapped = false;
  if (left.operand || immediate) {
    if (!right.operand) {
      ConvertTop(c, types.right);
      swapped = true;
    }
    LoadAs(c, left, types.left);
    if (right.operand && !immediate) LoadAs(c, right, types.right);
  } else if (right.operand) {
    ConvertTop(c, types.left);
    LoadAs(c, right, types.right);
  } else {
    ConvertTop(c, types.right);
    if (types.left != left.type) {
      c.stack.SwapTop();
      ConvertTop(c, types.left);
      swapped = true;
    }
  }

  Operands operands{.type = types.operation};
  if (immediate) {
    operands.left = c.stack.ReleaseAccumulator();
    operands.immediate = immediate;
  } else {
    if (CallsRunTime(keyword, types.operation)) c.stack.FlushAllBut(2);
    const ExpressionStack::Pair pair = c.stack.Topax2();
    operands.left = swapped ? pair.top : pair.second;
    operands.right = swapped ? pair.second : pair.top;
    operands.leftOnTop = swapped != pair.secondOnX87Top;
  }

  if (takeOver) operands.left.owner = Owner::Temporary;
  const Condition condition = Op(c, keyword, operands);
  // The join has consumed the variable's string, and may have moved or freed it. The store that ends the statement
  // frees what the variable holds.
  if (takeOver) c.out.Code(Ins::Mov, PlaceOf(c.symbols[takenOver], Type::KLong), 0, "i864a");
  Expression result{.type = types.result, .condition = condition};
  if (condition != Condition::None) {
    c.stack.AllocAccumulator(Type::KLong);
  } else if (IsFloating(types.result)) {
    c.stack.Push({Reg::Eax, types.result});
  } else {
    c.stack.Push({operands.result(), types.result, Owner::Temporary});
  }
  return result;
}

Expression ApplyUnary(ExpressionContext& c, Token op, Expression operand) {
  if (operand.IsEmpty()) c.Fail(Error::Syntax);
  if (operand.type == Type::String || IsComposite(operand.type)) c.Fail(Error::TypeMismatch);
  const std::optional<OperandTypes> types = c.copx.Find(op.operatorClass(), Type::None, operand.type);
  if (!types || types->operation == Type::None) c.Fail(Error::TypeMismatch, kOperandTypesRefused);
  const Type operation = types->operation;
  LoadAs(c, operand, operation);

  const Keyword keyword = op.keyword();
  const bool isTruth = keyword == Keyword::Bang || keyword == Keyword::DoubleBang;
  if (isTruth && IsFloating(operation)) {
    // Compared with zero on the x87 stack; the outcome is left in the flags.
    c.stack.ReleaseAccumulator();
    c.out.Code(Ins::Fldz, "i908");
    c.out.Code(Ins::Fcompp, "i908a");
    const bool saveEax = c.stack.Holds(Reg::Eax);
    if (saveEax) c.out.Code(Ins::Push, Reg::Eax, "i908b");
    c.out.Code(Ins::Fstsw, Reg::Ax, "i908c");
    c.out.Code(Ins::Sahf, "i908d");
    if (saveEax) c.out.Code(Ins::Pop, Reg::Eax, "i908e");
    c.stack.AllocAccumulator(Type::KLong);
    return {.type = Type::KLong, .condition = keyword == Keyword::Bang ? Condition::Equal : Condition::NotEqual};
  }
  Uop(c, keyword, c.stack.Top().reg, operation);
  c.stack.RetypeTop(types->result);
  return {.type = types->result};
}

// "(" expression ")"
Expression ParseBracket(ExpressionContext& c, Token bracket) {
  if (bracket != Keyword::OpenParen) c.Fail(Error::Syntax);
  Expression inner = ParseLevel(c, 0);
  if (inner.IsEmpty() || inner.next != Keyword::CloseParen) c.Fail(Error::Syntax);
  return inner;
}

// Reads one operand, and gives it with the token that follows it.
Expression ParseOperand(ExpressionContext& c, Token token) {
  while (token == Keyword::Plus) token = c.tokens.NextToken();
  Expression e;
  switch (token.kind()) {
    case TokenKind::Variable:
    case TokenKind::Literal:
    case TokenKind::LocalConstant:
    case TokenKind::CharLiteral:
    case TokenKind::SharedConstant: {
      e.type = OperandType(c, token);
      e.operand = token;
      const Symbol& symbol = c.symbols[token];
      if (token.IsConstant() && symbol.r_addr.empty()) c.Fail(Error::Undefined);
      EnsureStorage(c, token);
      const Token after = c.tokens.PeekToken();
      if (after.IsComponent()) {
        if (!IsComposite(e.type) || token.kind() != TokenKind::Variable) {
          // Reported at the component, which names what is not there.
          c.tokens.NextToken();
          c.Fail(Error::Component);
        }
        const Reference reference = Composite(c, token);
        LoadComponent(c, reference);
        e.operand = {};
        e.type = c.stack.Top().type;
        break;
      }
      break;
    }
    case TokenKind::OpeningBracket:
      e = ParseBracket(c, token);
      break;
    case TokenKind::BinaryOperator:
      if (token == Keyword::Minus) {
        return ApplyUnaryAfter(
            c, Token::OfKeyword(TokenKind::UnaryOperator, static_cast<int>(OperatorClass::Sign) << 4 | 11,
                                Keyword::UnaryMinus));
      }
      if (token.IsAnyOf(Keyword::Ampersand, Keyword::LogicalAnd)) {
        e = ParseAddress(c, token == Keyword::LogicalAnd);
        break;
      }
      c.Fail(Error::Syntax);
    case TokenKind::UnaryOperator:
      return ApplyUnaryAfter(c, token);
    case TokenKind::Function:
      ExpressCall(c, token);
      e.type = c.stack.Top().type;
      break;
    case TokenKind::Intrinsic:
    case TokenKind::TypeKeyword:
      e = ExpressIntrinsic(c, token);
      break;
    case TokenKind::Array: {
      if (AcceptEmptyBrackets(c)) {
        // The array itself, as its pointer.
        EnsureStorage(c, token);
        e.type = Type::KLong;
        e.operand = Token(TokenKind::Variable, Type::KLong, token.scope(), token.index());
        break;
      }
      const Element element = ExpressArray(c, token, Access::Value);
      e.type = IsComposite(element.type) ? element.type : Widened(element.type);
      if (IsComposite(element.type) && !element.isNode && c.tokens.PeekToken().IsComponent()) {
        LoadComponent(c, ComponentsOfTop(c, element.type));
        e.type = c.stack.Top().type;
      }
      break;
    }
    case TokenKind::Special:
      if (token == Keyword::At) {
        ExpressIndirectCall(c);
        e.type = c.stack.Top().type;
        break;
      }
      c.Fail(Error::Syntax);
    case TokenKind::AddressOperator:
      if (!token.IsAnyOf(Keyword::AddressOf, Keyword::HandleOf)) c.Fail(Error::Compiler, "expresso61a");
      e = ParseAddress(c, token == Keyword::HandleOf);
      break;
    default:
      if (IsTerminator(token) || token.kind() == TokenKind::Statement) {
        e.next = token;
        return e;
      }
      c.Fail(Error::Syntax);
  }
  if (c.tokens.PeekToken().IsAnyOf(Keyword::OpenBrace, Keyword::OpenDoubleBrace)) {
    if (e.type == Type::String) {
      // string "{" index "}": a byte of the string.
      if (c.tokens.PeekToken() == Keyword::OpenDoubleBrace) c.Fail(Error::Syntax);
      MakeValue(c, e);
      ExpressStringByte(c, e.operand, Access::Value);
      e = {.type = Type::SLong};
    } else {
      e = ParseBitField(c, e);
    }
  }
  e.next = c.tokens.NextToken();
  return e;
}

Expression ParseLevel(ExpressionContext& c, int precedence) {
  const NestingGuard guard(c);
  Expression left = ParseOperand(c, c.tokens.NextToken());
  while (!left.IsEmpty() && left.next.kind() == TokenKind::BinaryOperator && left.next.precedence() > precedence) {
    const Token op = left.next;
    // The right operand's code would change the flags.
    MakeValue(c, left);
    Expression right = ParseLevel(c, op.precedence());
    const Token next = right.next;
    left = ApplyBinary(c, op, left, right, TakesOverTarget(c, op, left, next, precedence));
    left.next = next;
  }
  if (left.IsEmpty() && precedence > 0) c.Fail(Error::Syntax);
  return left;
}

}  // namespace

// A unary operator binds tighter than every binary one, so its operand is a single operand.
Expression ApplyUnaryAfter(ExpressionContext& c, Token op) {
  Expression operand = ParseLevel(c, op.precedence());
  const Token next = operand.next;
  if (op == Keyword::UnaryPlus) {
    if (operand.IsEmpty()) c.Fail(Error::Syntax);
    return operand;
  }
  Expression result = ApplyUnary(c, op, operand);
  result.next = next;
  return result;
}

Expression ExpressCondition(ExpressionContext& c) {
  Expression e = ParseLevel(c, 0);
  if (e.IsEmpty() || e.operand || e.condition != Condition::None || IsFloating(e.type)) return e;
  // A value that ended in ebx, as a member read through a computed subscript may, is tested from eax.
  if (c.stack.TopAccumulator() == Reg::Ebx && !c.stack.Holds(Reg::Eax)) {
    Value value = c.stack.ReleaseAccumulator();
    c.out.Code(Ins::Mov, Reg::Eax, Reg::Ebx, "i466a");
    if (value.type == Type::Giant) c.out.Code(Ins::Mov, Reg::Edx, Reg::Ecx, "i466b");
    value.reg = Reg::Eax;
    c.stack.Push(value);
  }
  return e;
}

Expression Expresso(ExpressionContext& c) {
  Expression e = ParseLevel(c, 0);
  MakeValue(c, e);
  return e;
}

Expression Eval(ExpressionContext& c) {
  Expression e = Expresso(c);
  if (e.IsEmpty()) return e;
  Load(c, e);
  if (e.type == Type::String) OwnTopString(c, "i429");
  return e;
}

Value& Load(ExpressionContext& c, Expression& expression) {
  if (expression.IsEmpty()) c.Fail(Error::Syntax);
  LoadAs(c, expression, Type::None);
  return c.stack.Top();
}

void OwnTopString(ExpressionContext& c, Tag tag) {
  Value& top = c.stack.Top();
  if (top.type != Type::String || top.owner == Owner::Temporary) return;
  c.out.Call(top.reg == Reg::Eax ? "%_clone.a0" : "%_clone.a1", tag);
  top.owner = Owner::Temporary;
}

Type DeclaredType(ExpressionContext& c, Token name) {
  const Symbol& symbol = c.symbols[name];
  if (name.type() != Type::None) return name.type();
  if (symbol.type != Type::None) return symbol.type;
  if (c.explicitTypes) c.Fail(Error::NotExplicitlyDefined);
  const Type type = c.TokenType(name);
  return type == Type::None ? Type::KLong : type;
}

}  // namespace kova
