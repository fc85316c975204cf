// Converts between the numeric types, with a range check where the target is narrower.

#pragma once

#include "compiler/expressions/context.h"

namespace kova {

// Converts the value in a register, in its pair or on the x87 stack, and leaves it there. A narrow target is checked
// through esi. A pair of types that does not convert is Error::TypeMismatch. The expression stack is not changed.
void Conv(Generator& g, Reg reg, Type to, Type from);

// Converts the top value of the expression stack where it lies, and gives its accumulator. `to` is the type of the
// place where the value lands, a narrow one included: a variable, an element, a member, a parameter or a result.
Reg ConvertTop(ExpressionContext& c, Type to);

// Whether a value of type `from` needs code to land in a place of type `to`. A KLONG is a bit pattern to the other
// 32-bit types, but it must fit a narrow place like any other number.
bool NeedsConversion(Type to, Type from);

}  // namespace kova
