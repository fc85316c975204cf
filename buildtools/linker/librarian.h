// Library mode: archives of objects, and import libraries from module definitions or from a DLL just linked.

#pragma once

#include <string>
#include <utility>
#include <vector>

#include "buildtools/linker/linker.h"
#include "buildtools/object/imports.h"

namespace linker {

Outcome MakeLibrary(const Options& options);

// An archive of short imports, one member per entry.
std::string WriteImportLibrary(const std::vector<std::pair<object::ImportEntry, object::ImportNameType>>& entries);

}  // namespace linker
