// Library mode: archives of objects, and import libraries from module definitions or from a DLL just linked.

#pragma once

#include <string>
#include <vector>

#include "buildtools/linker/linker.h"
#include "buildtools/object/imports.h"

namespace linker {

Outcome MakeLibrary(const Options& options);

// An import library for the entries, which all name one DLL.
std::string WriteImportLibrary(const std::vector<object::ImportEntry>& entries);

}  // namespace linker
