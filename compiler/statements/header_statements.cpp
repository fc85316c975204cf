// A declaration file is Kova source. Importing one compiles its TYPE blocks, its "$$" constants and its own
// IMPORT lines at once, and keeps the rest: an EXTERNAL FUNCTION line is compiled only when the program first calls
// that function, as if it had been declared at the head of the program.

#include "compiler/statements/header_statements.h"

#include <utility>

#include "base/ascii.h"
#include "base/path.h"
#include "compiler/emit/storage.h"
#include "compiler/expressions/move.h"
#include "compiler/frontend/declaration_files.h"
#include "compiler/frontend/report.h"
#include "compiler/frontend/tokenizer.h"
#include "compiler/statements/compile_line.h"
#include "compiler/statements/statement.h"

namespace kova {
namespace {

// The text of the string literal that follows a header keyword, without its quotes and trimmed.
std::string HeaderLiteral(Compilation& c, Token& literal) {
  literal = c.tokens.NextToken();
  if (literal == SymbolTable::kEmptyString) return {};
  if (literal.kind() != TokenKind::Literal) c.Fail(Error::Syntax);
  if (literal.type() != Type::String) c.Fail(Error::TypeMismatch);
  AllocateStorage(c, literal);
  return std::string(Trim(Unquoted(c.symbols[literal].name)));
}

// PROGRAM and VERSION must come before anything that the program's name or version could matter to.
void RequireEarlyHeader(const Compilation& c) {
  if (c.entryDeclared || c.header.closed || c.inFunctionSection) c.Fail(Error::TooLate);
}

// Loads the library when the program starts and, unless it is a system library, calls its start entry, which
// initialises it once however many modules import it. A library that is missing or has no such entry is passed
// over without a word.
// The start entry is named after the library, as its program name is: an IMPORT may name the library's file with
// its folder and its extension "dll".
Token StartEntryName(Compilation& c, Token literal, const Import& import) {
  const std::string_view library = base::FileNameOf(import.name);
  if (Trim(Unquoted(c.symbols[literal].name)) == library) return literal;
  const Token name = c.symbols.AddSymbol(Text('"', library, '"'), literal, 0);
  AllocateStorage(c, name);
  return name;
}

void WriteLoadCode(Compilation& c, Token literal, const Import& import, bool systemLibrary) {
  const bool go = c.options.goLink;
  Emitter& out = c.out;
  Move(c, Reg::Eax, literal, Type::String);
  out.Code(Ins::Push, Reg::Eax, "i40a");
  out.Call(LinkName(c, "_KrtKstLoadLibrary@4"), go ? "i40b -golink decoration" : "i40b");
  if (systemLibrary) return;

  const LocalLabel called = out.NewLabel(), notLoaded = out.NewLabel();
  out.Code(Ins::Test, Reg::Eax, Reg::Eax, "i40c");
  out.Jump(Ins::Jz, notLoaded, "i40d");
  out.Code(Ins::Push, Reg::Eax, "i40e");
  // The entry's name is built at run time.
  Move(c, Reg::Ebx, StartEntryName(c, literal, import), Type::String);
  out.Code(Ins::Push, Text("addr @_string.StartLibrary.", c.progLabel), "i41");
  out.Code(Ins::Push, Reg::Ebx, "i41a");
  out.Code(Ins::Push, Operand(0), "i41b");
  out.Call("main.concat", "i41c");
  out.Code(Ins::Add, Reg::Esp, Operand(12), "i41d");
  out.Code(Ins::Pop, Reg::Ebx, "i41e");
  out.Code(Ins::Push, Reg::Eax, "i41f");
  out.Code(Ins::Push, Reg::Eax, "i41g");
  out.Code(Ins::Push, Reg::Ebx, "i41h");
  out.Call(LinkName(c, "_GetProcAddress@8"), go ? "i41i -golink decoration" : "i41i");
  out.Code(Ins::Test, Reg::Eax, Reg::Eax, "i41j");
  out.Jump(Ins::Jz, called, "i41k");
  out.Code(Ins::Call, Reg::Eax, "i41l");
  out.EmitLabel(called);
  out.Code(Ins::Pop, Reg::Esi, "i41m");
  out.Call("%____free", "i41n");
  out.EmitLabel(notLoaded);
}

void CompileForeignLine(Compilation& c, ForeignLines& foreign, const Import& import, size_t index) {
  foreign.Start(Trim(import.lines[index]), {.file = import.path, .line = static_cast<int>(index) + 1, .folder = {}});
  CompileLine(c);
}

// Gives the index of the block's last line. A fault in a library's types leaves nothing sound to compile against,
// so it ends the compile.
size_t CompileTypeBlock(Compilation& c, ForeignLines& foreign, const Import& import, size_t first) {
  const int errorsBefore = c.errorCount;
  size_t last = first;
  CompileForeignLine(c, foreign, import, last);
  while (c.openType && c.errorCount == errorsBefore && last + 1 < import.lines.size()) {
    CompileForeignLine(c, foreign, import, ++last);
  }
  if (c.openType && c.errorCount == errorsBefore) {
    c.tokens.Seek(0);
    PrintError(c, Error::Syntax);
  }
  if (c.errorCount == errorsBefore) return last;
  c.openType.reset();
  if (!c.options.consoleOff) c.PrintLine("Error : Syntax error in TYPE block, see: ", import.path);
  c.stopped = true;
  return last;
}

void CompileDeclarations(Compilation& c, const Import& import) {
  ForeignLines foreign(c);
  const bool outerLibraryLine = std::exchange(c.compilingLibraryLine, true);
  for (size_t i = 0; i < import.lines.size() && !c.stopped; ++i) {
    const std::string_view text = Trim(import.lines[i]);
    if (OpensTypeBlock(text)) {
      i = CompileTypeBlock(c, foreign, import, i);
    } else if (text.starts_with("$$") || IsImportLine(text)) {
      CompileForeignLine(c, foreign, import, i);
    }
  }
  c.compilingLibraryLine = outerLibraryLine;
}

// A library is imported once, however often and by whatever road it is named, so that an import cycle ends.
void KrtLoadLibrary(Compilation& c, Token literal) {
  const std::string_view written = c.symbols[literal].name;
  Import& import = FindImport(c, written);
  if (import.compiled) return;
  import.compiled = true;

  // The run-time library is loaded by every program anyway.
  const std::string name = base::ToLower(import.name);
  if (name != "kst" && name != "klib") {
    OpenProlog(c);
    if (import.kind == ImportKind::Dll) WriteLoadCode(c, literal, import, KrtLibraryAPI(c, written));
    c.stack.Clear();
  }
  CompileDeclarations(c, import);
}

}  // namespace

// PROGRAM "name"
Token CompileProgramName(Compilation& c, Token) {
  if (c.header.programName) c.Fail(Error::DuplicateDefinition);
  RequireEarlyHeader(c);
  Token literal;
  std::string name = HeaderLiteral(c, literal);
  if (name.empty()) c.Fail(Error::ProgramNotNamed);
  c.programNameLiteral = literal;
  c.header.programName = std::move(name);
  if (*c.header.programName != c.progName) c.Fail(Error::ProgramNameMismatch);
  return kEndOfLine;
}

// VERSION "text"
Token CompileVersion(Compilation& c, Token) {
  if (!c.exports.version.empty()) c.Fail(Error::DuplicateDefinition);
  RequireEarlyHeader(c);
  Token literal;
  c.exports.version = HeaderLiteral(c, literal);
  c.versionLiteral = literal;
  return kEndOfLine;
}

// MAKEFILE "template"
Token CompileMakefile(Compilation& c, Token) {
  if (!c.header.makefile.empty()) c.Fail(Error::DuplicateDefinition);
  if (c.inFunctionSection) c.Fail(Error::TooLate);
  Token literal;
  c.header.makefile = HeaderLiteral(c, literal);
  return kEndOfLine;
}

// EXPORT, up to END EXPORT, which the line compiler sees
Token CompileExport(Compilation& c, Token) {
  if (c.inExportBlock) c.Fail(Error::Nesting);
  if (!c.header.programName) c.Fail(Error::ProgramNotNamed);
  if (*c.header.programName != c.progName) c.Fail(Error::ProgramNameMismatch);
  c.inExportBlock = true;
  c.header.closed = true;
  return kEndOfLine;
}

// IMPORT "library[.dll | .dec | .lib | .o | .obj]", or LIBRARY "..."
Token CompileImport(Compilation& c, Token) {
  if (c.entryDeclared) c.Fail(Error::TooLate);
  const Token literal = c.tokens.NextToken();
  const bool isString = literal.kind() == TokenKind::Literal && literal.type() == Type::String;
  if (!isString && literal != SymbolTable::kEmptyString) c.Fail(Error::Syntax);
  if (isString) AllocateStorage(c, literal);
  KrtLoadLibrary(c, literal);
  c.header.closed = true;
  return kEndOfLine;
}

// The first EXTERNAL FUNCTION line of the imported libraries that declares the function is compiled in the middle of
// the statement that calls it, as a declaration at program level.
void Compilation::DeclareFromLibrary(Token function) {
  const std::optional<DeclarationLine> declaration = FindDeclaration(*this, functions[function].name);
  if (!declaration) return;

  const StatementState outerStatement = statement;
  const bool outerIf = lineHasIf, outerSection = inFunctionSection, outerFunction = inFunction,
             outerBegun = statementsBegun, outerLibraryLine = compilingLibraryLine;
  {
    ForeignLines foreign(*this);
    inFunctionSection = inFunction = statementsBegun = false;
    compilingLibraryLine = true;
    foreign.Start(declaration->text, declaration->origin);
    CompileLine(*this);
  }
  statement = outerStatement;
  lineHasIf = outerIf;
  inFunctionSection = outerSection;
  inFunction = outerFunction;
  statementsBegun = outerBegun;
  compilingLibraryLine = outerLibraryLine;
}

}  // namespace kova
