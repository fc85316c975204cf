#include "editor/text/fold_levels.h"

#include <algorithm>

#include "base/ascii.h"
#include "editor/text/lexer.h"
#include "editor/text/lines.h"

namespace quade {
namespace {

constexpr int kDeepest = 0xFFF;

// Whether a FOR line holds its own NEXT. Only the keyword counts: a NEXT in a comment, a string or a longer name
// would leave the loop unopened, and its NEXT line would then take every line below a level too far out.
bool HasNextKeyword(const Line& line, const Styles& styles) {
  for (size_t at = line.text.find("NEXT"); at != line.text.npos; at = line.text.find("NEXT", at + 1)) {
    if (styles[line.begin + at] == LexerStyle::Keyword) return true;
  }
  return false;
}

// 1 for a line that opens a block, -1 for one that closes a block.
int DepthChange(const Line& line, const Styles& styles) {
  std::string_view rest = line.text;
  const bool hasLabel = TakeWord(rest).ends_with(':');
  const auto [first, second] = LeadingWordsOf(hasLabel ? rest : line.text);
  if (IsOneOf(first, {"FUNCTION", "CFUNCTION", "SUB", "SELECT"})) return 1;
  if (first == "FOR") return HasNextKeyword(line, styles) ? 0 : 1;
  if (first == "DO") return IsOneOf(second, {"DO", "LOOP", "FOR", "NEXT"}) ? 0 : 1;
  if (first == "END") return IsOneOf(second, {"FUNCTION", "SELECT", "SUB"}) ? -1 : 0;
  return first == "LOOP" || first == "NEXT" ? -1 : 0;
}

// Block words inside a string that was left open have no keyword style, and do not count.
bool HasBlockKeyword(const Line& line, const Styles& styles) {
  for (size_t at = 0; at < line.text.size(); ++at) {
    if (styles[line.begin + at] == LexerStyle::Keyword &&
        IsOneOf(line.text.substr(at, 2), {"FU", "CF", "FO", "EN", "DO", "LO", "NE", "SU", "SE"})) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::vector<int> FoldLevels(std::string_view text, int depth) { return FoldLevels(text, depth, LexerStyle::Default); }

std::vector<int> FoldLevels(std::string_view text, int depth, LexerStyle before) {
  const Styles styles = LexText(text, before, {});
  std::vector<int> levels;
  for (const Line& line : LinesOf(text)) {
    // The words decide first: only the few lines that hold a block word need their styles looked at.
    int change = DepthChange(line, styles);
    if (change != 0 && !HasBlockKeyword(line, styles)) change = 0;
    const int next = std::clamp(depth + change, 0, kDeepest);
    const int flags = (base::TrimLeft(line.text).empty() ? kFoldWhite : 0) | (next > depth ? kFoldHeader : 0);
    levels.push_back(depth | flags | next << 16);
    depth = next;
  }
  return levels;
}

}  // namespace quade
