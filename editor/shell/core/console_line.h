// The place in a file that a console line names: a compiler or assembler message, an m4 trace line or a
// find-in-files result.

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quade {

struct ConsolePlace {
  std::string file;
  int line = 0;    // 1-based; -1 when column holds a character position
  int column = 0;  // 1-based column, or the 0-based character position when line is -1
  bool operator==(const ConsolePlace&) const = default;
};

std::optional<ConsolePlace> ParseConsoleLine(std::string_view text);

}  // namespace quade
