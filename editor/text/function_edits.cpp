#include "editor/text/function_edits.h"

#include <algorithm>

#include "base/ascii.h"
#include "editor/text/source_line.h"

namespace quade {
namespace {

using base::Concat;

bool IsReturnType(std::string_view word) {
  return IsOneOf(word, {"KLONG", "ULONG", "USHORT", "SSHORT", "SLONG", "UBYTE", "SBYTE", "STRING", "SINGLE", "DOUBLE",
                        "LONGDOUBLE", "GIANT", "VOID"});
}

bool IsNameCharacter(char c) {
  const bool isLatin1Letter = static_cast<unsigned char>(c) >= 0xC0 && c != '\xD7' && c != '\xF7';
  return base::IsLetterOrDigit(c) || c == '_' || isLatin1Letter;
}

bool IsDeclaration(std::string_view line) {
  const auto [first, second] = LeadingWordsOf(line);
  return IsOneOf(first, {"DECLARE", "INTERNAL", "EXTERNAL"}) && IsOneOf(second, {"FUNCTION", "CFUNCTION"});
}

// The line together with the lines that continue it.
Line WholeStatement(std::string_view text, const Line& first) {
  Line last = first;
  while (last.hasLineEnd() && IsContinued(last.text)) last = LineAt(text, last.end);
  return {text.substr(first.begin, last.begin + last.text.size() - first.begin), first.begin, last.end};
}

std::optional<Line> FindDeclaration(std::string_view text, std::string_view name) {
  for (const Line& line : LinesOf(text)) {
    if (IsDeclaration(line.text) && NameBeforeBracket(line.text) == name) return WholeStatement(text, line);
  }
  return std::nullopt;
}

// Trims the text, which begins with a declaration or a FUNCTION line, and ends it with a line end.
std::string Renamed(std::string_view text, std::string_view newName) {
  text = base::Trim(text);
  const std::string_view name = NameBeforeBracket(text);
  const size_t at = name.data() - text.data();
  return Concat(text.substr(0, at), newName, text.substr(at + name.size()), kLineEnd);
}

std::string WithOurLineEnds(std::string_view text) {
  std::string result;
  for (const Line& line : LinesOf(text)) result.append(line.text).append(kLineEnd);
  return result;
}

struct InsertionPoints {
  size_t declaration, body;
};

InsertionPoints FindInsertionPoints(std::string_view text) {
  std::optional<size_t> afterDeclarations, firstFunction, afterFunctions;
  const std::vector<Line> lines = LinesOf(text);
  for (const Line& line : lines) {
    if (IsDeclaration(line.text)) afterDeclarations = WholeStatement(text, line).end;
    if (!firstFunction && !ParseFunctionName(line.text).empty()) firstFunction = line.begin;
    if (IsEndFunction(line.text)) afterFunctions = line.end;
  }
  const size_t declaration = afterDeclarations.value_or(firstFunction.value_or(lines.back().begin));
  return {declaration, afterFunctions.value_or(declaration)};
}

}  // namespace

CheckedName CheckFunctionName(std::string_view entered, bool allowReturnType) {
  std::string_view name = entered;
  const size_t blank = entered.find(' ');
  if (allowReturnType && blank != entered.npos && IsReturnType(entered.substr(0, blank))) name.remove_prefix(blank + 1);
  if (!name.empty() && base::IsDigit(name[0])) return {name, " Function name cannot begin with a digit.\t "};
  const std::string_view stem = name.substr(0, name.size() - name.ends_with('$'));
  if (stem.empty() || !std::ranges::all_of(stem, IsNameCharacter)) {
    return {name, " Function name contains an invalid character.\t "};
  }
  return {name, {}};
}

FunctionText EmptyFunction(std::string_view typeAndName) {
  return {Concat("DECLARE FUNCTION ", typeAndName, " ()\r\n"),
          Concat("FUNCTION ", typeAndName, " ()\r\n\r\nEND FUNCTION\r\n")};
}

FunctionText ClonedFunction(std::string_view text, const FunctionBounds& function, std::string_view newName) {
  const std::optional<Line> declaration = FindDeclaration(text, function.name);
  return {declaration ? Renamed(declaration->text, newName) : std::string(kLineEnd),
          Renamed(text.substr(function.begin, function.end - function.begin), newName)};
}

FunctionText ImportedFunction(std::string_view source, std::string_view name) {
  FunctionText found;
  std::optional<size_t> begin;
  for (const Line& line : LinesOf(source)) {
    const bool isOwnDeclaration = IsDeclaration(line.text) && LeadingWordsOf(line.text).first != "EXTERNAL";
    if (isOwnDeclaration && NameBeforeBracket(line.text) == name) {
      found.declaration = WithOurLineEnds(WholeStatement(source, line).text);
    } else if (ParseFunctionName(line.text) == name) {
      begin = line.begin;
    } else if (begin && IsEndFunction(line.text)) {
      found.body = WithOurLineEnds(source.substr(*begin, line.begin + line.text.size() - *begin));
      break;
    }
  }
  return found;
}

std::string FunctionHeader(std::string_view name) {
  const std::string title = Concat("#####  ", name, "  #####");
  const std::string rule(title.size(), '#');
  return Concat("'\r\n' ", rule, "\r\n' ", title, "\r\n' ", rule, "\r\n'\r\n'\r\n'\r\n");
}

FunctionInsertion PlaceFunction(std::string_view text, const FunctionText& function, std::string_view header) {
  const InsertionPoints at = FindInsertionPoints(text);
  const auto lineBreakAt = [&](size_t point) { return point > 0 && !IsLineEnd(text[point - 1]) ? kLineEnd : ""; };
  const std::string_view bodyBreak = at.body == at.declaration ? "" : lineBreakAt(at.body);
  const TextEdit declaration = {at.declaration, at.declaration,
                                Concat(lineBreakAt(at.declaration), function.declaration)};
  const TextEdit body = {at.body, at.body, Concat(bodyBreak, header, function.body)};
  const size_t caret = at.body + bodyBreak.size() + header.size();
  if (at.body < at.declaration) return {{declaration, body}, caret};
  return {{body, declaration}, caret + declaration.text.size()};
}

std::vector<TextEdit> RemoveFunction(std::string_view text, const FunctionBounds& function) {
  const TextEdit body = {function.begin, function.end};
  const std::optional<Line> line = FindDeclaration(text, function.name);
  if (line && line->end <= body.begin) return {body, {line->begin, line->end}};
  if (line && line->begin >= body.end) return {{line->begin, line->end}, body};
  return {body};
}

}  // namespace quade
