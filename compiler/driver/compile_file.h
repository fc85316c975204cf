// Compiles one source file into its listing.

#pragma once

#include "compiler/statements/compilation.h"

namespace kova {

// Compiles c.srcPath. The outcome is in the files written and in c.errorCount.
void CompileFile(Compilation& c);

}  // namespace kova
