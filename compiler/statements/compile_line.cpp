// A line is inline assembly, a line of the EXPORT block, or statements. Assembly goes to the listing as it stands;
// statements are first written there as a comment, so that a reader of the listing finds the source of its code.

#include "compiler/statements/compile_line.h"

#include <algorithm>

#include "compiler/frontend/keyword_table.h"
#include "compiler/frontend/report.h"
#include "compiler/statements/statement.h"

namespace kova {
namespace {

// The line without the word ASM, however far it is indented, and without the blanks around what is left.
std::string_view WithoutAsmWord(std::string_view text) {
  const std::string_view rest = LTrim(text);
  if (!rest.starts_with("ASM")) return text;
  const std::string_view after = rest.substr(3);
  if (!after.empty() && IsIdentifierChar(after.front())) return text;
  return Trim(after);
}

std::string ForConsole(std::string_view text) {
  std::string shown;
  for (const char ch : text) {
    if (ch == '\t') {
      shown += "  ";
    } else {
      shown += ch;
    }
  }
  return shown;
}

// The assembler takes a CR alone for the end of a line and a NUL for the end of the text, and a source line may
// hold either in a comment or a literal. In the listing they become blanks.
// The text is copied into `copy` only where it needs a change.
std::string_view ForListing(std::string_view text, std::string& copy) {
  const auto isBreaker = [](char ch) { return ch == '\r' || ch == '\0'; };
  if (std::ranges::none_of(text, isBreaker)) return text;
  copy = text;
  std::ranges::replace_if(copy, isBreaker, ' ');
  return copy;
}

bool QuietLine(const Compilation& c) { return c.options.noSourceComments || c.compilingLibraryLine; }

void PassAsmLine(Compilation& c, std::string_view text) {
  const std::string_view code = WithoutAsmWord(text);
  if (!QuietLine(c)) c.PrintLine("> ASM: Line ", c.currentLine, '.', ForConsole(code));
  std::string copy;
  c.out.EmitAsm(ForListing(code, copy));
}

void CompileCodeLine(Compilation& c, std::string_view text) {
  const std::string_view code = WithoutAsmWord(text);
  if (Trim(code).empty()) return;
  std::string copy;
  c.out.EmitAsm(ForListing(code, copy));
  ++c.codeLines;
  if (!c.options.noSourceComments) c.PrintLine("> CODE: Line ", c.currentLine, '.', ForConsole(code));
}

void OpenCodeBlock(Compilation& c) {
  if (c.inCodeBlock) c.PrintLine("> Extraneous CODE keyword; ignored.");
  c.inCodeBlock = true;
  c.codeLines = 0;
  if (!c.options.noSourceComments) c.out.EmitAsm(";\r\n; [", c.currentLine, "] CODE");
}

void CloseCodeBlock(Compilation& c) {
  if (!c.inCodeBlock) c.PrintLine("> Extraneous END CODE; ignored.");
  c.inCodeBlock = false;
  if (c.codeLines < 1) c.PrintLine("> No assembly code between [CODE, END CODE]");
  c.codeLines = 0;
  if (!c.options.noSourceComments) c.out.EmitAsm(";\r\n; [", c.currentLine, "] END CODE");
}

// Keeps what an importer of the library must see. Gives whether the line is to be compiled.
bool CollectExport(Compilation& c, Token first, Token second, const std::string& text) {
  if (first == Keyword::End && second == Keyword::Export) {
    c.inExportBlock = false;
    return false;
  }
  if (first == Keyword::Export || first == Keyword::Internal) return first != Keyword::Export;
  if (first == Keyword::Declare) {
    if (IsFunctionKeyword(second)) {
      const size_t at = text.find("DECLARE");
      c.exports.declarations.push_back(
          Text(std::string_view(text).substr(0, at), "EXTERNAL", std::string_view(text).substr(at + 7)));
    }
    return true;
  }
  c.exports.declarations.push_back(text);
  return true;
}

void CompileStatements(Compilation& c, Token first) {
  Token next = first;
  do {
    next = CompileStatement(c, next);
  } while (!next.IsEndOfLine());
}

void CompileThisLine(Compilation& c) {
  c.lineHasIf = false;
  const Token first = c.tokens.NextToken();
  const int afterFirst = c.tokens.position();
  const Token second = c.tokens.PeekToken();
  const std::string& text = c.tokens.line().text;

  if (first == Keyword::Code) OpenCodeBlock(c);
  if (first == Keyword::End && second == Keyword::Code) return CloseCodeBlock(c);
  if (c.inCodeBlock && first != Keyword::Code) return CompileCodeLine(c, text);

  if (c.inExportBlock && !c.compilingLibraryLine && !CollectExport(c, first, second, text)) return;
  if (first == Keyword::Asm) return PassAsmLine(c, text);
  if (first.IsEndOfLine()) return;
  std::string copy;
  if (!QuietLine(c)) c.out.EmitAsm(";\r\n; [", c.currentLine, "] ", ForListing(LTrim(text), copy));
  c.tokens.Seek(afterFirst);
  CompileStatements(c, first);
}

}  // namespace

void Compilation::FailNesting() {
  if (nesting.errorReported) throw LineSkipped{};
  nesting.errorReported = true;
  Fail(Error::Nesting);
}

void CompileLine(Compilation& c) {
  try {
    CompileThisLine(c);
  } catch (const CompileError& failure) {
    c.statement = StatementState();
    c.stack.Clear();
    PrintError(c, failure.error);
  } catch (const LineSkipped&) {
    c.stack.Clear();
  }
}

}  // namespace kova
