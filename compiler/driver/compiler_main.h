// The compiler as a program: its install folder, its command line, and its last words.

#pragma once

#include <string>
#include <vector>

#include "compiler/frontend/host.h"

namespace kova {

// The arguments do not include the program's own name. Gives the exit code, which is the number of errors.
int CompilerMain(Host& host, const std::vector<std::string>& arguments);

}  // namespace kova
