#include "compiler/expressions/at_operand.h"

namespace kova {

// Typed memory reads are not compiled yet, and are refused plainly.
Memory ParseAtOperand(ExpressionContext& c, Type) { c.Fail(Error::Unimplemented); }
AtStore ParseAtOperandForStore(ExpressionContext& c, Type) { c.Fail(Error::Unimplemented); }

}  // namespace kova
