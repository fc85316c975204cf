// The values of numeric literals and constants, read from their value texts by the run-time's own scanner so that a
// number in the source and the same text at run time agree bit for bit. Nothing here traps.

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "compiler/frontend/type.h"

namespace kova {

// `type` is the literal's own: it tells whether a pattern such as 0x80000000 is negative. A text without a number is 0.
long double LiteralValue(std::string_view text, Type type);

// That value rounded to the nearest integer. One beyond 64 bits is Error::Overflow.
int64_t LiteralInteger(std::string_view text, Type type);

// A text that reads back as the negated value.
std::string NegatedLiteralText(std::string_view text, Type type);

// The value as the type `wanted` holds it, least significant word first. One that does not fit is Error::Overflow.
using LiteralWords = std::array<int32_t, 3>;
LiteralWords ConvertLiteral(std::string_view text, Type type, Type wanted);

}  // namespace kova
