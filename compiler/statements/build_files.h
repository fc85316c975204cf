// The files around the listing that build the program: the makefile, the batch file and the resource script.

#pragma once

#include "compiler/statements/compilation.h"

namespace kova {

// The makefile is written every time; the batch file and the resource script only when there is none.
void WriteBuildFiles(Compilation& c);

}  // namespace kova
