// Exact search that skips most of a long text.

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace kxl {

// The offsets of the matches in rising order, overlapping ones included. The pattern is not empty.
std::vector<int32_t> BMSearch(std::string_view pattern, std::string_view text, bool firstOnly);

}  // namespace kxl
