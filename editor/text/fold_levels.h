// Fold levels of Kova source. Functions, SUB and SELECT blocks and loops fold, and they nest by counting alone.

#pragma once

#include <string_view>
#include <vector>

#include "editor/text/lexer.h"

namespace quade {

// A level is the line's depth, these flags, and in its upper half the depth of the next line.
inline constexpr int kFoldBase = 0x400;
inline constexpr int kFoldWhite = 0x1000;
inline constexpr int kFoldHeader = 0x2000;

// One level for each line of the text. A text that starts further down a source starts at the depth that the
// line above it left, with the style that ended that line (which tells whether a literal is still open).
std::vector<int> FoldLevels(std::string_view text, int depth = kFoldBase);
std::vector<int> FoldLevels(std::string_view text, int depth, LexerStyle before);

// The depth that a line of this level leaves to the next one.
constexpr int DepthAfter(int level) { return level >> 16 & 0xFFFF; }

}  // namespace quade
