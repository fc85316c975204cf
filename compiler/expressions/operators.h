// The code of the binary and unary operators, for operands that are loaded and converted already.

#pragma once

#include <optional>

#include "compiler/expressions/condition.h"
#include "compiler/expressions/context.h"

namespace kova {

// The operands have left the expression stack. Without an immediate they are in the two accumulators, which no other
// value holds, and the result goes to eax; floating operands are on the x87 stack instead. With an immediate the
// result replaces the left operand.
struct Operands {
  Type type;  // in which the operation is done
  Value left;
  Value right;
  std::optional<int32_t> immediate;  // the right operand, only for the 32-bit types
  bool leftOnTop = false;            // of the x87 stack

  Reg result() const { return immediate ? left.reg : Reg::Eax; }
};

// Gives the condition if the result is left in the flags. Temporary strings are freed; a joined one is a temporary.
Condition Op(ExpressionContext& c, Keyword binaryOperator, const Operands& operands);

// Works in place. The operand has left the expression stack.
void Uop(ExpressionContext& c, Keyword unaryOperator, Reg reg, Type type);

// For CASE: pops the top value, which has the type of `variable`, and sets the zero flag if the two are equal.
void CompareWithVariable(ExpressionContext& c, Token variable);

}  // namespace kova
