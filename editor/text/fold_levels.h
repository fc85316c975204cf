// Fold levels of Kova source. Functions, SUB and SELECT blocks and loops fold, and they nest by counting alone.

#pragma once

#include <string_view>
#include <vector>

namespace quade {

// A level is the line's depth, these flags, and in its upper half the depth of the next line.
inline constexpr int kFoldBase = 0x400;
inline constexpr int kFoldWhite = 0x1000;
inline constexpr int kFoldHeader = 0x2000;

// One level for each line of the whole text.
std::vector<int> FoldLevels(std::string_view text);

}  // namespace quade
