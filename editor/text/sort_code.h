// Sorts a program's declarations and functions by name. The first declared function is the entry and stays first.

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quade {

// The sorted program with CR LF line ends. Nothing unless it is laid out as a prolog with one single-line
// declaration for each function, at least two functions, and END PROGRAM.
std::optional<std::string> SortCode(std::string_view text);

}  // namespace quade
