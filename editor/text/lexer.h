// Colouring of Kova source: one pass over a text that gives every byte a style.

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace quade {

// The numbers are the style numbers of a view, and appear in exported pages.
enum class LexerStyle : unsigned char {
  Default = 0,
  Comment = 1,
  Number = 2,
  Keyword = 3,
  String = 4,
  Operator = 6,
  Constant = 13,
  Assembly = 14,
  Character = 16,
  Function = 17,
};

using Styles = std::vector<LexerStyle>;

struct NameHash : std::hash<std::string_view> {
  using is_transparent = void;
};
using NameSet = std::unordered_set<std::string, NameHash, std::equal_to<>>;

// Whether the character ends a constant's name: a space or an operator.
bool EndsConstant(char c);

// The text begins at the start of a line. `before` is the style of the line end ahead of it, which tells
// whether a literal is still open.
Styles LexText(std::string_view text, LexerStyle before, const NameSet& functionNames);

}  // namespace quade
