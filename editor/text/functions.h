// Finding the functions of a Kova source by their FUNCTION and END FUNCTION lines.

#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace quade {

// The word in front of the line's first "(". Empty when the line has none, or only one word before it.
std::string_view NameBeforeBracket(std::string_view line);

// The name on a FUNCTION or CFUNCTION line; empty for every other line.
std::string_view ParseFunctionName(std::string_view line);
bool IsEndFunction(std::string_view line);

struct FunctionBounds {
  std::string_view name;
  size_t begin;  // of the FUNCTION line
  size_t end;    // behind the END FUNCTION line and its line end
};

// The function whose lines hold the position. Only the lines between it and the bounds are read.
std::optional<FunctionBounds> FindFunctionBounds(std::string_view text, size_t position);

struct OutlineEntry {
  std::string_view name;
  int line;
  bool isSub;
};

// The functions and SUB blocks in the order of the text.
std::vector<OutlineEntry> OutlineOf(std::string_view text);

}  // namespace quade
