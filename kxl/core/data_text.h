// Reading the text of numeric arrays: one pair of braces for each array level, commas between values and between
// sub-arrays. What is read is a tree of number texts; turning them into numbers is the library's part.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kxl {

// One array level as read: an upper level holds its sub-levels, a data level the texts of its values.
struct DataLevel {
  bool upper = false;
  std::vector<DataLevel> levels;
  std::vector<std::string_view> items;
};

// The text that the tree reader takes: the source without its blanks, TABs, CRs and LFs.
std::string TreeText(std::string_view source);

// The levels of a tree text, whose items view into it. The outermost pair of braces may be left out of a
// one-level text. A text that ends inside a data list, or has more than kMaxDataDepth levels, gives nothing.
constexpr int kMaxDataDepth = 64;
std::optional<DataLevel> ReadDataTree(std::string_view text);

// The text read as one flat list of values: every brace, CR and LF is dropped, blanks are kept.
std::string FlatText(std::string_view source);
std::vector<std::string_view> FlatItems(std::string_view flatText);

}  // namespace kxl
