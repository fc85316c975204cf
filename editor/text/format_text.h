// Format Text: respaces whole lines of Kova source and indents them with tabs by their block keywords.

#pragma once

#include <string>
#include <string_view>

namespace quade {

// The first line starts at the left margin. Lines are joined with CR LF, and a final line end is dropped.
std::string FormatText(std::string_view text);

}  // namespace quade
