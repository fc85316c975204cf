// The whole state of one compile.

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "compiler/expressions/context.h"
#include "compiler/frontend/export_files.h"
#include "compiler/statements/blocks.h"

namespace kova {

// What the statements at the head of a source have said.
struct Header {
  std::optional<std::string> programName;
  std::string makefile;
  bool console = false;
  bool closed = false;  // an EXPORT, IMPORT or TYPE has come, so it is too late for PROGRAM and VERSION
};

// The TYPE whose member lines are being compiled.
struct OpenType {
  Type type;
  bool packed;
  std::vector<Member> members;
  int size = 0;
  int alignment = 0;

  struct UnionStart {
    size_t member;
    int offset;
  };
  std::optional<UnionStart> openUnion;
};

struct Compilation : ExpressionContext {
  using ExpressionContext::ExpressionContext;

  void DeclareFromLibrary(Token function) override;

  // One slip in the nesting puts every later block out of step, so only a function's first is reported.
  [[noreturn]] void FailNesting();

  // How far the source has come.
  bool entryDeclared = false;      // the first function declaration has been seen
  bool prologOpen = false;         // the routine that runs the prolog's imports and dimensions has been begun
  bool inFunctionSection = false;  // the first function definition has been seen
  bool inFunction = false;         // between a definition line and its END FUNCTION
  bool statementsBegun = false;    // too late for the function's declarations
  bool declarationsMade = false;   // a declaration has been compiled in the current scope
  bool programEnded = false;

  // The function being compiled.
  FunctionKind functionKind = FunctionKind::Function;
  Token compositeReturn;  // its hidden ".compositeReturnValue", if it returns a composite
  int subNumber = 0;      // SUBs closed so far in it

  std::string shareName;  // of the SHARED or EXTERNAL statement being compiled

  Header header;
  Exports exports;
  bool inExportBlock = false;
  std::optional<OpenType> openType;

  bool compilingLibraryLine = false;  // a line of a declaration file: no source comment, no echo

  bool inCodeBlock = false;
  int codeLines = 0;

  Nesting nesting;
  int constructCounter = 0;
  bool lineHasIf = false;

  std::vector<Token> dataItems;
  bool readsData = false;
};

}  // namespace kova
