// A tokenized line. It keeps its spacing and its comment, so that its text can be rebuilt.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/frontend/token.h"

namespace kova {

struct Lexeme {
  Token token;
  uint32_t column;  // where it begins in the line's text, from 0
};

struct Line {
  // The source text as the compiler understood it: without the bytes that it passed over, with literals closed.
  // This is the text of listings, error reports and declaration files.
  std::string text;
  std::vector<Lexeme> lexemes;  // no comment and no white space among them
};

// Where a line came from, as an error report names it.
struct Origin {
  std::string_view file;
  int line = 0;
  std::string_view folder;  // where to look for a file that is named without one; ends in a separator
};

}  // namespace kova
