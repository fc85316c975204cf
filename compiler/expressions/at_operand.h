// The operand of SBYTEAT to LONGDOUBLEAT:
//   "(" address ["," (offset | "[" index "]")] ")"
// The keyword has been read. The place is good until other code is written; Emitter::Load and Store take it as it is.

#pragma once

#include "compiler/expressions/context.h"

namespace kova {

// Leaves the expression stack as deep as it was.
Memory ParseAtOperand(ExpressionContext& c, Type type);

struct AtStore {
  Memory place;
  Reg value;
};

// The value to store is the top of the expression stack, converted already. It is popped, and is in an accumulator.
AtStore ParseAtOperandForStore(ExpressionContext& c, Type type);

}  // namespace kova
