// The address operators and the bit fields after an operand, two arms of the expression compiler.

#pragma once

#include "compiler/expressions/expression.h"

namespace kova {

// ("&" | "&&") (variable | array "[" subscripts "]" | array "[" "]" | composite component | "text" | function "(" ")")
// The operator has been read. Pushes the address as a KLONG, or a function's as a FUNCADDR.
Expression ParseAddress(ExpressionContext& c, bool handle);

// operand ("{" | "{{") (field | width "," offset) ("}" | "}" "}")
// The "{" or "{{" is next. Pushes the field's value as a KLONG.
Expression ParseBitField(ExpressionContext& c, Expression source);

}  // namespace kova
