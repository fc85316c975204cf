/*
 * Steps through a line literal by literal, so that quotes and apostrophes inside literals are not
 * misread. LiteralLength is the base of the other scans, which advance by its result or by one
 * character.
 */
#include "editor/text/source_line.h"

#include <algorithm>

#include "base/ascii.h"
#include "base/path.h"
#include "editor/text/lines.h"

namespace quade {

size_t LiteralLength(std::string_view text) {
  if (text.starts_with('"')) {
    size_t at = 1;
    while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
    // A backslash as the last character steps past the end, hence the limit.
    return std::min(at + 1, text.size());
  }
  if (!text.starts_with('\'')) return 0;
  const size_t length = text.starts_with("'\\") ? 4 : 3;
  // Without the closing apostrophe in its exact place there is no literal, and StripComment takes
  // the apostrophe for a comment.
  return length <= text.size() && text[length - 1] == '\'' ? length : 0;
}

CodeAndComment StripComment(std::string_view line) {
  // In the first column an apostrophe begins a comment even if it could open a character literal.
  if (line.starts_with('\'')) return {{}, line};
  size_t at = 0;
  while (at < line.size()) {
    const size_t literal = LiteralLength(line.substr(at));
    if (literal == 0 && line[at] == '\'') break;
    at += std::max<size_t>(literal, 1);
  }
  return {line.substr(0, at), line.substr(at)};
}

std::string StripStrings(std::string_view text) {
  std::string stripped(text);
  for (size_t at = 0; at < text.size();) {
    const size_t literal = LiteralLength(text.substr(at));
    // The length is kept, so positions in the result are valid in the text too.
    if (text[at] == '"') stripped.replace(at, literal, literal, ' ');
    at += std::max<size_t>(literal, 1);
  }
  return stripped;
}

bool IsContinued(std::string_view line) {
  const std::string_view code = base::TrimRight(StripComment(line).code);
  return code.ends_with(" _") || code.ends_with("\t_");
}

bool IsKovaSource(std::string_view path) {
  return IsOneOf(base::ToLower(base::ExtensionOf(path)), {".k", ".kl", ".kvr"});
}

}  // namespace quade
