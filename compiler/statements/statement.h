// Compiles one statement of the current line, and the handlers that the dispatcher chooses among.
//
// A handler is called with the statement's first token read, reads the rest through the token stream and returns
// the token that follows the statement. An error is thrown (Unit::Fail) and ends the whole line.

#pragma once

#include "compiler/statements/compilation.h"

namespace kova {

using Handler = Token (*)(Compilation& c, Token first);

// Gives the token after the statement.
Token CompileStatement(Compilation& c, Token first);

// Declarations and constants.
Token CompileConstantDefinition(Compilation& c, Token first);
Token CompileDeclaration(Compilation& c, Token first);
Token CompileTypedDeclaration(Compilation& c, Token first);
Token CompileDeclare(Compilation& c, Token first);
Token CompileDim(Compilation& c, Token first);
Token DumpSymbols(Compilation& c, Token first);
// Opens the routine that runs the prolog's statements, if no statement has yet.
void OpenProlog(Compilation& c);
// The routine that the system's entry calls: the library's own, or the application's.
std::string StartRoutineLabel(const Compilation& c);
// Jumps past the prolog's routine to the start routine, and labels the prolog's routine, which is then open.
void BeginPrologRoutine(Compilation& c, Tag libraryTag, Tag applicationTag);

// The signature of a FUNCADDR variable or TYPE member, after the word FUNCADDR:
//   [FUNCTION | SFUNCTION | CFUNCTION] [type] name ["[" [count] "]"] "(" [argument {"," argument}] ")"
// where an argument is a type or ANY, with "[" "]" for an array. The line must end after it.
struct TypeSpec {
  Token name;
  int elements = 0;  // of a member written with a count: the count + 1; otherwise 0
  Signature signature;
};
TypeSpec ParseTypeSpec(Compilation& c);

// A parameter of a function may be a FUNCADDR with the signature of the functions that it takes:
//   FUNCADDR [FUNCTION | SFUNCTION | CFUNCTION] [type] [name] "(" [argument {"," argument}] ")"
// With `token` the first token after FUNCADDR, tells whether that form follows.
bool IsPrototypeAhead(Compilation& c, Token token);
// Reads it from `token` on, which becomes the name, or the "(" when there is none. The ")" is the last token read.
Signature ParsePrototype(Compilation& c, Token& token);

// Functions, SUBs and the END forms.
Token CompileFunction(Compilation& c, Token first);
Token CompileEnd(Compilation& c, Token first);
Token CompileReturn(Compilation& c, Token first);
Token CompileSub(Compilation& c, Token first);
Token CompileEndProgram(Compilation& c);

// TYPE blocks.
Token CompileType(Compilation& c, Token first);
Token CompileTypeMember(Compilation& c, Token first);

// Structured statements.
Token CompileIf(Compilation& c, Token first);
Token CompileElse(Compilation& c, Token first);
Token CompileEndIf(Compilation& c, Token first);
Token CompileDo(Compilation& c, Token first);
Token CompileLoop(Compilation& c, Token first);
Token CompileFor(Compilation& c, Token first);
Token CompileNext(Compilation& c, Token first);
Token CompileExit(Compilation& c, Token first);
Token CompileSelect(Compilation& c, Token first);
Token CompileCase(Compilation& c, Token first);
Token CompileEndSelect(Compilation& c, Token first);

// Jumps and small statements.
Token CompileGoto(Compilation& c, Token first);
Token CompileGosub(Compilation& c, Token first);
Token CompileIncDec(Compilation& c, Token first);
Token CompileStop(Compilation& c, Token first);
Token CompileIntrinsicStatement(Compilation& c, Token first);

// Stores.
Token CompileAssignment(Compilation& c, Token first);
Token CompileArrayAssignment(Compilation& c, Token first);
Token CompileAddressAssignment(Compilation& c, Token first);
Token CompileAtStore(Compilation& c, Token first);
Token CompileLabelDefinition(Compilation& c, Token first);
Token CompileCallStatement(Compilation& c, Token first);
Token CompileSwap(Compilation& c, Token first);

// Input and output.
Token CompilePrint(Compilation& c, Token first);
Token CompileRead(Compilation& c, Token first);
Token CompileWrite(Compilation& c, Token first);
Token CompileData(Compilation& c, Token first);

}  // namespace kova
