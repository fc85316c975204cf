// Back strings, in which a byte that cannot stand in a quoted literal is written as a backslash escape.

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kxl {

// Nothing is refused: an escape without a meaning stands for the byte after its backslash.
std::string BackStringToBinString(std::string_view text);

// Escapes the control bytes, the double quote and the backslash.
std::string BinStringToBackString(std::string_view bytes);

// The same, but line feeds stay.
std::string BinStringToBackStringNL(std::string_view bytes);

// A byte that has an entry in `marks` is escaped exactly when that entry is not 0; the others follow the usual rule.
std::string BinStringToBackStringThese(std::string_view bytes, std::span<const int32_t> marks);

}  // namespace kxl
