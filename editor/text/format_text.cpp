#include "editor/text/format_text.h"

#include <algorithm>
#include <utility>

#include "base/ascii.h"
#include "editor/text/lines.h"
#include "editor/text/source_line.h"
#include "editor/text/space_operators.h"

namespace quade {
namespace {

using base::Concat;
using base::Contains;

// The compiler takes the first three characters of a line that begins with a digit for its number.
constexpr size_t kLineNumberWidth = 3;

bool HasLineNumber(std::string_view line) {
  return !line.empty() && base::IsDigit(line[0]) && line.find_first_not_of("0123456789 ") >= kLineNumberWidth;
}

int LevelsClosedBy(std::string_view code) {
  const LeadingWords words = LeadingWordsOf(code);
  if (words == LeadingWords{"END", "SELECT"}) return 2;
  return IsOneOf(words.first, {"CASE", "ELSE", "END", "LOOP", "NEXT", "ENDIF", "SUB"}) ? 1 : 0;
}

int LevelsOpenedBy(std::string_view code) {
  const std::string_view first = LeadingWordsOf(code).first;
  const auto holds = [&](std::string_view part) { return Contains(code, part); };
  const bool opens = IsOneOf(first, {"CASE", "ELSE", "SUB", "UNION", "FUNCTION", "CFUNCTION"}) ||
                     (first == "TYPE" && !holds("=")) || (first == "FOR" && !holds("NEXT ")) ||
                     (first == "DO" && !holds(" LOOP") && !holds(" DO") && !holds(" NEXT") && !holds(" FOR"));
  return (first == "SELECT" ? 2 : opens) + (LastWordOf(code) == "THEN");
}

class Formatter {
 public:
  std::string FormatLine(std::string_view line) {
    const bool continues = std::exchange(continued_, IsContinued(line));
    const std::string_view trimmed = base::Trim(line);
    if (trimmed.empty()) return std::string(line);
    if (!continues && HasLineNumber(line)) {
      IndentByKeywords(StripComment(line.substr(std::min(line.size(), kLineNumberWidth))).code, {});
      return std::string(line);
    }
    // In the middle of a statement, an indented line may begin with a character literal.
    const auto [code, comment] = StripComment(continues ? base::TrimRight(line) : trimmed);
    const std::string spaced = SpaceOperators(code);
    const std::string formatted = IndentByKeywords(spaced, comment);
    const bool needsIndentation = spaced.starts_with('\'') || (spaced == "_" && continued_);
    return needsIndentation && formatted[0] != '\t' ? Concat('\t', formatted) : formatted;
  }

 private:
  std::string IndentByKeywords(std::string_view code, std::string_view comment) {
    level_ = std::max(level_ - LevelsClosedBy(code), 0);
    const bool isLabel = LeadingWordsOf(code).first.ends_with(':');
    const std::string tabs(isLabel ? 0 : level_, '\t');
    level_ += LevelsOpenedBy(code);
    if (comment.empty()) return Concat(tabs, code);
    if (code.empty()) return Concat(tabs, "' ", base::TrimLeft(comment.substr(1)));
    return Concat(tabs, code, "\t\t", comment);
  }

  int level_ = 0;
  bool continued_ = false;
};

}  // namespace

std::string FormatText(std::string_view text) {
  Formatter formatter;
  std::string formatted;
  for (const Line& line : LinesOf(text)) {
    const size_t lineEnd = line.begin + line.text.size();
    formatted += formatter.FormatLine(line.text);
    formatted += text.substr(lineEnd, line.end - lineEnd);
  }
  return formatted;
}

}  // namespace quade
