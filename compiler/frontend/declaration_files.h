// Finds and reads the declaration files of imported libraries.

#pragma once

#include <optional>
#include <string_view>

#include "compiler/frontend/unit.h"

namespace kova {

// The path of a file in the install's templates folder.
std::string TemplatePath(const Unit& unit, std::string_view name);

// For an IMPORT line while the source is tokenized: reads the library's declaration file, and those that it imports,
// and enters their type names, since the lines that follow need them. A failure is left for the statement to report.
void KrtParseLibrary(Unit& unit, std::string_view literal);

// For an IMPORT statement: the library that the literal, quotes included, names. Fails if it has no declarations.
Import& FindImport(Unit& unit, std::string_view literal);

// The kinds of line in a declaration file that are compiled when it is imported. The lines must be trimmed.
bool OpensTypeBlock(std::string_view line);
bool IsImportLine(std::string_view line);

// Whether the install lists the name as a system library, which has no start entry.
bool KrtLibraryAPI(Unit& unit, std::string_view name);

// The first EXTERNAL FUNCTION line of the imported libraries that declares the function.
std::optional<DeclarationLine> FindDeclaration(const Unit& unit, std::string_view functionName);

}  // namespace kova
