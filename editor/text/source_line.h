// What the compiler makes of a source line before it reads any statement: literals, the comment, continuation.

#pragma once

#include <string>
#include <string_view>

namespace quade {

// The length of the string or character literal at the front of the text, or 0 when none begins there.
// A string that is never closed takes the whole text.
size_t LiteralLength(std::string_view text);

struct CodeAndComment {
  std::string_view code;
  std::string_view comment;  // from its apostrophe on
};
CodeAndComment StripComment(std::string_view line);

// The text with every string literal turned into as many blanks.
std::string StripStrings(std::string_view text);

// Whether the line's code ends in a blank and "_", which joins the next line to it.
bool IsContinued(std::string_view line);

// Whether the path ends in .k, .kl or .kvr, in any case.
bool IsKovaSource(std::string_view path);

}  // namespace quade
