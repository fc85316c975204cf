// The operand texts of numeric and character literals.

#pragma once

#include "compiler/frontend/unit.h"

namespace kova {

// Sets the literal's value text and its value class.
void SetLiteralValue(const Unit& unit, Symbol& literal);

}  // namespace kova
