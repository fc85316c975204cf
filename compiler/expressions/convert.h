// Converts between the numeric types, with a range check where the target is narrower.

#pragma once

#include "compiler/expressions/context.h"

namespace kova {

// Converts the value in a register, in its pair or on the x87 stack, and leaves it there. A narrow target is checked
// through esi. A pair of types that does not convert is Error::TypeMismatch. The expression stack is not changed.
void Conv(Generator& g, Reg reg, Type to, Type from);

// Converts the top value of the expression stack where it lies, and gives its accumulator.
Reg ConvertTop(ExpressionContext& c, Type to);

}  // namespace kova
