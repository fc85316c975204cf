// Compiles an expression from the token stream. This is where a statement begins with the expression compiler.

#pragma once

#include "compiler/expressions/condition.h"
#include "compiler/expressions/context.h"

namespace kova {

// What an expression has come to. It is one of:
//   empty        there was no expression
//   an operand   a single variable, literal or constant, allocated but not loaded; nothing has been pushed
//   a value      the top of the expression stack
//   a condition  in the flags; it too has an entry on the stack, of type KLONG, which the caller pops
struct Expression {
  Type type = Type::None;  // never a narrow one
  Token operand;           // "a[]" comes as a KLONG variable
  Condition condition = Condition::None;
  Token next;  // the token that ended the expression; it has been read

  bool IsEmpty() const { return type == Type::None; }
};

// Never gives a condition.
Expression Expresso(ExpressionContext& c);
// Leaves a final comparison in the flags, for a caller that jumps on it; a value that it has worked out lies in eax
// (eax:edx) or on the x87 stack.
Expression ExpressCondition(ExpressionContext& c);
// Unless the expression is empty, gives a value. A string is then always a temporary.
Expression Eval(ExpressionContext& c);

// Makes a value of an operand or a condition, and gives the top of the stack. An empty expression is Error::Syntax.
Value& Load(ExpressionContext& c, Expression& expression);

// If the top value is a variable's string, replaces it with a copy.
void OwnTopString(ExpressionContext& c, Tag tag);

// The type of a variable or an array's elements, not widened. Under EXPLICIT it must have been declared.
Type DeclaredType(ExpressionContext& c, Token name);

}  // namespace kova
