// Format Text: respaces whole lines of Kova source and indents them with tabs by their block keywords.

#pragma once

#include <string>
#include <string_view>

namespace quade {

// The first line starts at the left margin. Each line keeps the line end it had, so a file's own line ends
// survive, and so does a final one.
std::string FormatText(std::string_view text);

}  // namespace quade
