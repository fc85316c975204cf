// What can be wrong with a source line.

#pragma once

#include <cstdint>
#include <string_view>

namespace kova {

enum class Error : uint8_t {
  AfterCaseElse = 1,
  BadCaseAll,
  BadGosubType = 4,
  BadGotoType,
  BadSymbol,
  BadBitfield,
  BadPassByReference,
  BadPassByValue,
  Compiler,
  Component,
  CrossedFunctions,
  DeclareAfterShared,
  DeclareTooLate,
  DuplicateDeclaration,
  DuplicateDefinition,
  DuplicateLabel,
  DuplicateType,
  CaseElseInCaseAll,
  EntryFunction,
  ExpectAssignment,
  NotExplicitlyDefined,
  Expression,
  FileNotFound,
  InternalExternal,
  KindMismatch,
  Literal,
  NeedExcessComma,
  NeedSubscript,
  NegativeULong,
  Nesting,
  NodeDataMismatch,
  Open,
  OutsideFunctions,
  Overflow,
  ProgramNotNamed,
  ProgramNameMismatch,
  RegisterAddress,
  DuplicateTypeSpec,
  ScopeMismatch,
  Sharename,
  Syntax,
  TooFewArguments,
  TooLate,
  TooManyArguments,
  TypeMismatch,
  Undeclared,
  Undefined,
  Unimplemented,
  Void = 51,
  WithinFunction,
};

std::string_view ErrorName(Error error);

// An error abandons the rest of its line, however deep in the line's statements and expressions it is found. So it
// is thrown, and caught once for each line. It lies at the token that was read last.
struct CompileError {
  Error error;
};

}  // namespace kova
