// Block Comment and Block Uncomment.

#pragma once

#include <string_view>
#include <vector>

#include "editor/text/lines.h"

namespace quade {

// ";" in assembly files, an apostrophe in all others.
char CommentMarkFor(std::string_view path);

// Each gives one edit for every line that changes, the last line first.
std::vector<TextEdit> CommentLines(std::string_view lines, char mark);
std::vector<TextEdit> UncommentLines(std::string_view lines, char mark);

}  // namespace quade
