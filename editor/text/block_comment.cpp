#include "editor/text/block_comment.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/path.h"

namespace quade {

char CommentMarkFor(std::string_view path) {
  return IsOneOf(base::ToLower(base::ExtensionOf(path)), {".s", ".asm"}) ? ';' : '\'';
}

std::vector<TextEdit> CommentLines(std::string_view lines, char mark) {
  std::vector<TextEdit> edits;
  for (const Line& line : LinesOf(lines)) {
    if (!base::TrimLeft(line.text).empty()) edits.push_back({line.begin, line.begin, {mark}});
  }
  std::ranges::reverse(edits);
  return edits;
}

std::vector<TextEdit> UncommentLines(std::string_view lines, char mark) {
  std::vector<TextEdit> edits;
  for (const Line& line : LinesOf(lines)) {
    const std::string_view rest = base::TrimLeft(line.text);
    const size_t at = line.begin + line.text.size() - rest.size();
    if (rest.starts_with(mark)) edits.push_back({at, at + 1});
  }
  std::ranges::reverse(edits);
  return edits;
}

}  // namespace quade
