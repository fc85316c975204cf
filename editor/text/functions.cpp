#include "editor/text/functions.h"

#include "base/ascii.h"
#include "editor/text/lines.h"
#include "editor/text/source_line.h"

namespace quade {
namespace {

bool IsFunctionLine(std::string_view line) { return !ParseFunctionName(line).empty(); }

std::string_view ParseSubName(std::string_view line) {
  line = base::Trim(line);
  return line.starts_with("SUB ") ? LastWordOf(StripComment(line).code) : std::string_view();
}

}  // namespace

std::string_view NameBeforeBracket(std::string_view line) {
  const size_t bracket = line.find('(');
  if (bracket == line.npos) return {};
  const std::string_view head = base::Trim(line.substr(0, bracket));
  const std::string_view name = LastWordOf(head);
  return name.size() < head.size() ? name : std::string_view();
}

std::string_view ParseFunctionName(std::string_view line) {
  std::string_view rest = line;
  return IsOneOf(TakeWord(rest), {"FUNCTION", "CFUNCTION"}) ? NameBeforeBracket(line) : std::string_view();
}

bool IsEndFunction(std::string_view line) {
  // A result in brackets, or a comment, may follow without a blank.
  return LeadingWordsOf(line.substr(0, line.find_first_of("('"))) == LeadingWords{"END", "FUNCTION"};
}

std::optional<FunctionBounds> FindFunctionBounds(std::string_view text, size_t position) {
  const Line here = LineAt(text, position);
  Line first = here;
  while (!IsFunctionLine(first.text)) {
    if (first.begin == 0) return std::nullopt;
    first = LineAt(text, first.begin - 1);
    if (IsEndFunction(first.text)) return std::nullopt;
  }
  Line last = here;
  while (!IsEndFunction(last.text)) {
    if (!last.hasLineEnd()) return std::nullopt;
    last = LineAt(text, last.end);
    if (IsFunctionLine(last.text)) return std::nullopt;
  }
  return FunctionBounds{ParseFunctionName(first.text), first.begin, last.end};
}

std::vector<OutlineEntry> OutlineOf(std::string_view text) {
  std::vector<OutlineEntry> outline;
  int number = 0;
  for (const Line& line : LinesOf(text)) {
    if (const auto name = ParseFunctionName(line.text); !name.empty()) outline.push_back({name, number, false});
    if (const auto name = ParseSubName(line.text); !name.empty()) outline.push_back({name, number, true});
    ++number;
  }
  return outline;
}

}  // namespace quade
