// Compiles one source line: inline assembly, or statements.

#pragma once

#include "compiler/statements/compilation.h"

namespace kova {

// Compiles the token stream's current line. An error is reported and counted here, and ends the line.
void CompileLine(Compilation& c);

}  // namespace kova
