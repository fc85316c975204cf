// The spacing half of Format Text: one blank around operators, none inside brackets.

#pragma once

#include <string>
#include <string_view>

namespace quade {

// Respaces one line's code, which holds no comment, and spells negated comparisons the plain way.
std::string SpaceOperators(std::string_view code);

}  // namespace quade
