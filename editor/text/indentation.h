// Indentation while typing, and the conversions between tabs and blanks. Widths are in columns.

#pragma once

#include <string>
#include <string_view>

namespace quade {

struct AutoIndent {
  int width;      // of the new line
  bool outdents;  // whether the finished line moves one step to the left
};

// What happens when Enter has finished the line.
AutoIndent IndentAfter(std::string_view line, int tabWidth, int step);

// These convert everywhere, in literals too, and know no tab stops. A width below 1 changes nothing.
std::string BlanksAsTabs(std::string_view text, int tabWidth);
std::string TabsAsBlanks(std::string_view text, int tabWidth);

}  // namespace quade
