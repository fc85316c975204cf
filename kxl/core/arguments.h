// The arguments of a command line, as Kova programs see them.

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kxl {

// Blanks and TABs separate, except between double quotes. Quotes vanish wherever they stand, so an empty pair is no
// argument; a backslash is an ordinary byte; any other control byte ends the line.
std::vector<std::string> SplitCommandLine(std::string_view line);

}  // namespace kxl
