/*
 * Walks a text line by line, cuts each into code and comment, and hands whole statements on
 * together with the place they came from. ForEachSourceLine does the work, carrying an origin and
 * the pending part of a continued statement from line to line; SplitSource merely collects what it
 * gives. WithoutLineMarks uses the same ParseLineMark, so both agree on what counts as a mark.
 */
#include "compiler/frontend/source_text.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "base/ascii.h"
#include "compiler/frontend/text.h"
#include "compiler/frontend/tokenizer.h"

namespace kova {
namespace {

// Where the comment begins, or the line's length.
size_t FindCommentStart(std::string_view line) {
  for (size_t at = 0; at < line.size(); ++at) {
    if (line[at] == '"') {
      // Steps over the character after a backslash, so that \" does not end the string. An
      // unclosed string runs to the end of the line, which then has no comment.
      for (++at; at < line.size() && line[at] != '"'; ++at) at += line[at] == '\\';
    } else if (line[at] == '\'') {
      const size_t length = CharLiteralLength(line.substr(at));
      // An apostrophe opens a comment unless a character literal starts there; in the first column
      // it is a comment even then.
      if (at == 0 || length == 0) return at;
      at += length - 1;
    }
  }
  return line.size();
}

// Expects code without its comment and trailing blanks. The blank before "_" is required, so a
// name such as "total_" does not continue a line.
bool IsContinued(std::string_view code) { return code.ends_with(" _") || code.ends_with("\t_"); }

struct LineMark {
  int number = 0;
  std::string_view file;  // empty for the same file as before
};

// #line number ["file"]
std::optional<LineMark> ParseLineMark(std::string_view line) {
  constexpr std::string_view kLead = "#line ";
  if (!line.starts_with(kLead)) return std::nullopt;
  LineMark mark;
  uint32_t number = 0;
  const auto [end, error] = std::from_chars(line.data() + kLead.size(), line.data() + line.size(), number);
  // The limit keeps the number within an int. A mark that is refused here or below is passed on as
  // an ordinary line.
  if (error != std::errc() || number > 1'000'000'000) return std::nullopt;
  mark.number = static_cast<int>(number);

  const std::string_view name = base::Trim(line.substr(end - line.data()));
  if (name.empty()) return mark;
  // The length test refuses a lone quote, which both starts and ends with '"' and would make
  // Unquoted's length wrap around.
  if (name.size() < 2 || !name.starts_with('"') || !name.ends_with('"')) return std::nullopt;
  mark.file = Unquoted(name);
  return mark;
}

}  // namespace

void ForEachSourceLine(std::string_view text, Origin start, bool fromM4,
                       const std::function<void(std::string_view text, const Origin& origin)>& take) {
  Origin origin = start;
  std::string pending, joined;
  for (const std::string_view line : base::SplitLines(text)) {
    if (const auto mark = fromM4 ? ParseLineMark(line) : std::nullopt) {
      origin.line = mark->number - 1;
      if (!mark->file.empty()) origin.file = mark->file;
      continue;
    }
    ++origin.line;
    const std::string_view comment = line.substr(FindCommentStart(line));
    const std::string_view code = RTrim(line.substr(0, line.size() - comment.size()));
    if (IsContinued(code)) {
      // Drops the "_" but keeps the blank before it. From "x = 1 + _" and "2" come the comment "'
      // x = 1 + _" and then, with the second line's origin, "x = 1 + 2".
      pending += code.substr(0, code.size() - 1);
      joined.clear();
      Append(joined, "' ", code, comment);
      take(joined, origin);
    } else if (pending.empty() && code.size() + comment.size() == line.size()) {
      take(line, origin);  // most lines, which lose no blanks
    } else {
      joined.clear();
      Append(joined, pending, code, comment);
      take(joined, origin);
      pending.clear();
    }
  }
  // A statement that the text ends in the middle of counts as its last line's, like any continued one.
  if (!pending.empty()) take(pending, origin);
}

std::vector<SourceLine> SplitSource(std::string_view text, Origin start, bool fromM4) {
  std::vector<SourceLine> lines;
  ForEachSourceLine(text, start, fromM4, [&](std::string_view line, const Origin& origin) {
    // The text must be copied, since it may lie in a buffer that the next line overwrites.
    lines.push_back({std::string(line), origin});
  });
  return lines;
}

std::string WithoutLineMarks(std::string_view text) {
  std::string copy = "' does not need the m4 preprocessor\r\n";
  for (const std::string_view line : base::SplitLines(text)) {
    if (!ParseLineMark(line)) Append(copy, line, "\r\n");
  }
  return copy;
}

}  // namespace kova
