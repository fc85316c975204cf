#include "editor/text/indentation.h"

#include <algorithm>

#include "base/ascii.h"
#include "editor/text/source_line.h"

namespace quade {
namespace {

int IndentationWidth(std::string_view line, int tabWidth) {
  int width = 0;
  for (const char c : line.substr(0, line.find_first_not_of(" \t"))) width += c == '\t' ? tabWidth : 1;
  return width;
}

bool IsStatement(std::string_view code, std::string_view keyword) { return code.substr(0, code.find(' ')) == keyword; }

bool OpensBlock(std::string_view code) {
  return (code.starts_with("IF ") && code.ends_with(" THEN")) || code.starts_with("SELECT ") ||
         code.starts_with("CASE ") || code.starts_with("FOR ") || IsStatement(code, "DO");
}

bool ClosesBlock(std::string_view code) {
  return code.starts_with("END ") || IsStatement(code, "ENDIF") || IsStatement(code, "NEXT") ||
         IsStatement(code, "LOOP");
}

}  // namespace

AutoIndent IndentAfter(std::string_view line, int tabWidth, int step) {
  const int width = IndentationWidth(line, tabWidth);
  const std::string_view code = base::Trim(StripComment(line).code);
  if (OpensBlock(code)) return {width + step, false};
  if (ClosesBlock(code)) return {std::max(width - step, 0), true};
  return {width, code.starts_with("ELSE")};
}

std::string BlanksAsTabs(std::string_view text, int tabWidth) {
  return tabWidth < 1 ? std::string(text) : base::ReplaceAll(text, std::string(tabWidth, ' '), "\t");
}

std::string TabsAsBlanks(std::string_view text, int tabWidth) {
  return tabWidth < 1 ? std::string(text) : base::ReplaceAll(text, "\t", std::string(tabWidth, ' '));
}

}  // namespace quade
