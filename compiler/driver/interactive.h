// The -user mode, for trying single lines: their code goes straight to the console.

#pragma once

#include "compiler/statements/compilation.h"

namespace kova {

// Ends at "q", at the end of the input, or after END PROGRAM.
void RunInteractiveMode(Compilation& c);

}  // namespace kova
