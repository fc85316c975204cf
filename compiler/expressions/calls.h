// Calls of functions, and the value that a function returns.

#pragma once

#include "compiler/expressions/context.h"

namespace kova {

// A function with a composite result keeps in this hidden KLONG variable the address that its caller passed in ebx.
inline constexpr std::string_view kCompositeReturnValue = ".compositeReturnValue";

// Compiles the value of RETURN or END FUNCTION, or a zero if there is none, into the place where the caller of the
// current function expects it. Gives the token that ended the expression, and leaves the expression stack empty.
Token ReturnValueCode(ExpressionContext& c);

// function "(" [argument {"," argument}] ")"
// The name has been read. Pushes the result.
void ExpressCall(ExpressionContext& c, Token function);

// "@" (variable | element | component) "(" [argument {"," argument}] ")"
// The "@" has been read. Pushes the result, which is zero if the address is.
void ExpressIndirectCall(ExpressionContext& c);

// function "(" ")"
// The name has been read. Pushes the function's address.
void ExpressFunctionAddress(ExpressionContext& c, Token function);

}  // namespace kova
