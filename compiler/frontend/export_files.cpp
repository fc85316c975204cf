#include "compiler/frontend/export_files.h"

#include <algorithm>

#include "compiler/frontend/report.h"

namespace kova {
namespace {

std::string DeclarationFile(const Exports& exports) {
  std::string text;
  for (const std::string& line : exports.declarations) Append(text, line, '\n');
  return text;
}

// Importers ask for the start entry by the library's name as written, while its label has "_" for each character
// that no label may hold. Where the two differ, the export names the label it stands for, as both linkers read it.
std::string ExportEntry(const Unit& unit, const std::string& name) {
  const std::string label = Text("%_StartLibrary_", unit.progLabel);
  if (name != Text("%_StartLibrary_", unit.progName) || name == label) return name;
  return Text('"', name, "\"=", label);
}

std::string DefinitionFile(const Unit& unit, const Exports& exports) {
  std::vector<std::string> names;
  for (const std::string& name : exports.names) {
    // The start entry ends in the program's name, where no character is a type suffix.
    names.push_back(name.starts_with('%') ? name : CanonicalSuffixName(name));
  }
  std::ranges::sort(names);

  std::string text;
  if (unit.options.goLink) {
    for (const std::string& name : names) Append(text, text.empty() ? "" : "\n", "/EXPORT ", ExportEntry(unit, name));
  } else {
    Append(text, "VERSION  ", exports.version.empty() ? "0.0000" : exports.version, "\nEXPORTS\n");
    for (const std::string& name : names) Append(text, ExportEntry(unit, name), '\n');
  }
  return text;
}

}  // namespace

void WriteExportFiles(Unit& unit, const Exports& exports) {
  const std::string base = unit.srcBase.empty() ? "NoName" : unit.srcBase;
  if (unit.options.library && !exports.declarations.empty()) {
    WriteProduct(unit, base + ".dec", DeclarationFile(exports));
  }
  if (!exports.names.empty()) WriteProduct(unit, base + ".def", DefinitionFile(unit, exports));
}

}  // namespace kova
