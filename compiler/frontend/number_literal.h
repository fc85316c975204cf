// The extent and the type of a numeric literal. The run-time's own scanner reads it, so that a literal and the same
// text converted by a running program agree.

#pragma once

#include <cstdint>
#include <string_view>

#include "compiler/frontend/type.h"

namespace kova {

struct NumberLiteral {
  size_t length;  // with its suffix
  Type type;
};

// The text must begin with a digit, or with a point and a digit.
NumberLiteral ScanNumberLiteral(std::string_view text);

// The narrowest literal type that holds the value: USHORT, SSHORT, SLONG or GIANT.
Type IntegerLiteralType(int64_t value);

}  // namespace kova
