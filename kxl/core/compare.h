// The order of strings: by unsigned bytes, and on request without case or with numbers taken by their value.

#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

namespace kxl {

struct CompareOptions {
  bool ignoreCase = false;  // small letters count as capitals
  bool numbers = false;     // "file9" comes before "file10"

  static CompareOptions FromFlags(int32_t flags) { return {(flags & 2) != 0, (flags & 4) != 0}; }
};

// With `numbers` this is not transitive, because a tie goes to the longer text: a001b < a1bcde < a1bd < a001b.
// Sort such strings with QuickSortStrings, never with std::sort.
std::strong_ordering CompareStrings(std::string_view a, std::string_view b, CompareOptions options = {});

}  // namespace kxl
