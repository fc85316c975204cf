// An editor's find and replace in a list of lines. A find text with line feeds matches across line ends.

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "kxl/core/lines.h"

namespace kxl {

struct FindOptions {
  bool backwards = false;
  bool ignoreCase = false;
  bool wholeWords = false;  // letters, digits, "$" and "#" make words

  static FindOptions FromFlags(int32_t flags) { return {(flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0}; }
};

// Searches from `place`, which is first brought inside its line, and moves it to the start of the match.
bool FindArray(Lines lines, std::string_view find, FindOptions options, Place& place);

// Finds in the same way, and gives the change that puts the replacement in place of the match.
std::optional<Splice> ReplaceArray(Lines lines, std::string_view find, std::string_view replacement,
                                   FindOptions options, Place& place);

}  // namespace kxl
