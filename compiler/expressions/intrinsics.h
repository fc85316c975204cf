// The intrinsic functions, and the type names used as conversions: SLONG(x), DOUBLE(x) and so on.

#pragma once

#include "compiler/expressions/expression.h"

namespace kova {

// intrinsic ["(" [argument {"," argument}] ")"]
// The keyword has been read. Pushes the result, or leaves it in the flags.
Expression ExpressIntrinsic(ExpressionContext& c, Token intrinsic);

// Applies a unary operator to the operand that follows it in the token stream.
Expression ApplyUnaryAfter(ExpressionContext& c, Token op);

}  // namespace kova
