// One-byte text to UTF-16 and back. No code page is involved: unit and byte have the same value.

#pragma once

#include <string>
#include <string_view>

namespace kxl {

// The units, low byte first, and one zero byte: with the string's own closing zero it makes the closing unit.
std::string AnsiToUnicode(std::string_view text);

// `units` is null or ends with a zero unit, and need not be aligned.
size_t UnicodeLen(const char* units);

// Empty when a unit does not fit into a byte.
std::string UnicodeToAnsi(const char* units);

}  // namespace kxl
