// The statements at the head of a source: PROGRAM, VERSION, MAKEFILE, EXPORT, and IMPORT (also spelt LIBRARY),
// which reads a library's declaration file and writes the code that loads the library when the program starts.

#pragma once

#include "compiler/statements/compilation.h"

namespace kova {

// These take the position after their keyword and look at nothing after their literal.
Token CompileProgramName(Compilation& c, Token first);
Token CompileVersion(Compilation& c, Token first);
Token CompileMakefile(Compilation& c, Token first);
Token CompileExport(Compilation& c, Token first);
Token CompileImport(Compilation& c, Token first);

}  // namespace kova
