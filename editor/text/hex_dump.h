// A file's bytes as text: the offset, sixteen bytes in hexadecimal and the same as characters on each line.

#pragma once

#include <string>
#include <string_view>

namespace quade {

std::string HexDump(std::string_view bytes);

// Appends the low `digits` hexadecimal digits of the value, in upper case.
void AppendHex(std::string& text, size_t value, int digits);

}  // namespace quade
