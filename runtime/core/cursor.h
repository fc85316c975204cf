// A position in the text that a scanner reads.

#pragma once

#include <string_view>

#include "base/ascii.h"

namespace kvr {

struct Cursor {
  std::string_view text;
  size_t index;

  // A zero byte at the end, which belongs to no number.
  char Peek() const { return index < text.size() ? text[index] : '\0'; }

  bool Take(char c) {
    if (Peek() != c) return false;
    ++index;
    return true;
  }

  bool TakeEitherCase(char lower) { return Take(lower) || Take(base::ToUpper(lower)); }

  std::string_view TakeDigits() {
    const size_t first = index;
    while (base::IsDigit(Peek())) ++index;
    return index == first ? std::string_view() : text.substr(first, index - first);
  }
};

}  // namespace kvr
